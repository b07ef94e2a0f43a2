// The figure editor's window through its real widgets.

#include "Unit1.h"
#include "forms/forms_testing.h"
#include "forms/widget_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets a MainForm that is newly created and already shown.
class ShapeCanvasTest : public forms::testing::WidgetTest {
protected:
    ShapeCanvasTest() : WidgetTest("shape_canvas") { }
    void SetUp() override
    {
        WidgetTest::SetUp();
        // create_form sets the global MainForm, which Unit1.cpp starts as nullptr, so it must come
        // before show.
        application->create_form(MainForm);
        MainForm->show();
    }
};

TEST_F(ShapeCanvasTest, StartsWithTheWindowShownAndNoFigureChosen)
{
    EXPECT_TRUE(MainForm->visible());
    EXPECT_EQ(MainForm->caption(), "graph.red.");
    EXPECT_FALSE(MainForm->RadioButton1.checked());
    EXPECT_FALSE(MainForm->RadioButton2.checked());
    // These four numbers repeat the ones Unit1.h gives ExitButton, so moving the button means
    // changing both.
    EXPECT_EQ(forms::testing::control_rect(MainForm->ExitButton), (forms::testing::Rect {368, 280, 81, 33}));
    EXPECT_EQ(forms::testing::shown_text(MainForm->RadioGroup), "Figure type");
}

// Both radio buttons are created on the form, not on RadioGroup; the test holds them to excluding
// each other all the same.
TEST_F(ShapeCanvasTest, ChoosingLineAfterCircleLeavesOnlyLineChecked)
{
    click(MainForm->RadioButton1);
    EXPECT_TRUE(MainForm->RadioButton1.checked());
    click(MainForm->RadioButton2);
    EXPECT_FALSE(MainForm->RadioButton1.checked());
    EXPECT_TRUE(MainForm->RadioButton2.checked());
    EXPECT_TRUE(MainForm->visible());
}

TEST_F(ShapeCanvasTest, ClickingTheDrawingAreaChangesNothing)
{
    // The point lies inside Image, which starts at (40, 40) and measures 281 by 257.
    click(MainForm->Image, {100, 100});
    EXPECT_TRUE(MainForm->visible());
    EXPECT_FALSE(MainForm->RadioButton1.checked());
    EXPECT_FALSE(MainForm->RadioButton2.checked());
}

TEST_F(ShapeCanvasTest, TabGoesFromExitToTheGroupAndThroughTheRadioButtons)
{
    MainForm->ExitButton.set_focus();
    // Bevel and Image are offered too, so the test fails if Tab starts to stop at either.
    std::vector<const forms::Control*> controls {&MainForm->Bevel, &MainForm->Image, &MainForm->ExitButton,
        &MainForm->RadioGroup, &MainForm->RadioButton1, &MainForm->RadioButton2};
    EXPECT_EQ(forms::testing::tab_cycle(MainForm->ExitButton, controls),
        (std::vector<const forms::Control*> {
            &MainForm->ExitButton, &MainForm->RadioGroup, &MainForm->RadioButton1, &MainForm->RadioButton2}));
}

TEST_F(ShapeCanvasTest, ExitEndsTheProgramWithZero)
{
    // The click reaches ExitButtonClick, whose close ends the run.
    EXPECT_EQ(run_program([] { click(MainForm->ExitButton); }), 0);
    EXPECT_FALSE(MainForm->visible());
}

} // namespace
