// The figure editor's window through its real widgets on Qt's offscreen platform.

#include "Unit1.h"
#include "forms_testing.h"
#include "widget_test.h"

#include <gtest/gtest.h>

#include <QGroupBox>

#include <vector>

namespace {

class ShapeCanvasTest : public forms::testing::WidgetTest {
protected:
    ShapeCanvasTest() : WidgetTest("shape_canvas") { }
    void SetUp() override
    {
        WidgetTest::SetUp();
        application->create_form(MainForm);
        MainForm->show();
    }

    static QWidget* widget(const forms::Control& control) { return forms::testing::widget_of(control); }
};

TEST_F(ShapeCanvasTest, StartsWithTheWindowShownAndNoFigureChosen)
{
    EXPECT_TRUE(MainForm->visible());
    EXPECT_EQ(MainForm->caption(), "graph.red.");
    EXPECT_FALSE(MainForm->RadioButton1.checked());
    EXPECT_FALSE(MainForm->RadioButton2.checked());
    EXPECT_EQ(widget(MainForm->ExitButton)->geometry(), QRect(368, 280, 81, 33));
    EXPECT_EQ(static_cast<QGroupBox*>(widget(MainForm->RadioGroup))->title(), "Figure type");
}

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
    click(MainForm->Image, {100, 100});
    EXPECT_TRUE(MainForm->visible());
    EXPECT_FALSE(MainForm->RadioButton1.checked());
    EXPECT_FALSE(MainForm->RadioButton2.checked());
}

TEST_F(ShapeCanvasTest, TabGoesFromExitToTheGroupAndThroughTheRadioButtons)
{
    MainForm->ExitButton.set_focus();
    QWidget* window = forms::testing::window_of(*MainForm);
    // Walk the chain as Tab does: only widgets that take the focus by Tab count.
    std::vector<QWidget*> stops;
    for (QWidget* next = widget(MainForm->ExitButton); stops.size() < 4; next = next->nextInFocusChain())
        if (next != window && (next->focusPolicy() & Qt::TabFocus))
            stops.push_back(next);
    EXPECT_EQ(stops,
        (std::vector<QWidget*> {widget(MainForm->ExitButton), widget(MainForm->RadioGroup),
            widget(MainForm->RadioButton1), widget(MainForm->RadioButton2)}));
}

TEST_F(ShapeCanvasTest, ExitEndsTheProgramWithZero)
{
    EXPECT_EQ(run_program([] { click(MainForm->ExitButton); }), 0);
    EXPECT_FALSE(MainForm->visible());
}

} // namespace
