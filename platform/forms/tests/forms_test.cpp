/*
 * Checks the form library through its public handles and the testing functions: scaling, clicks,
 * closing, message boxes and what is done to a form before it shows. The fixture creates two forms
 * for a test and shows only Main, so Dense starts out hidden and a test shows it when it needs it.
 * Message boxes are read back from the fixture's messages.
 */
#include "forms.h"
#include "forms_testing.h"
#include "widget_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A main form of the course's classic density, and a second one laid out at 120 pixels per inch.
class MainForm : public forms::Form {
public:
    MainForm() : Form("Main", {100, 100, 208, 127}, {96, 11}) { }
    int clicks = 0;
    // Counts before it throws, so that a test can tell that the work done up to the exception is
    // kept.
    forms::Button Throwing {*this, "Throw", {10, 10, 80, 25}, [this] {
                                ++clicks;
                                throw std::runtime_error("handler failed");
                            }};
    forms::Button Next {*this, "Next", {100, 10, 80, 25}};
};

class DenseForm : public forms::Form {
public:
    DenseForm() : Form("Dense", {300, 100, 208, 137}, {120, 14}) { }
    int clicks = 0;
    forms::Edit Field {*this, {20, 20, 150, 20}, [this] { ++clicks; }};
    forms::Label Title {*this, "Title", {20, 60, 100, 20}, 17};
};

MainForm* Main = nullptr;
DenseForm* Dense = nullptr;

class FormsTest : public forms::testing::WidgetTest {
protected:
    FormsTest() : WidgetTest("forms_test") { }
    void SetUp() override
    {
        WidgetTest::SetUp();
        application->create_form(Main);
        application->create_form(Dense);
        Main->show();
    }
};

TEST_F(FormsTest, AnExceptionLeavingAHandlerGoesToTheErrorBoxAndWhatWasDoneStays)
{
    click(Main->Throwing);
    EXPECT_EQ(Main->clicks, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, forms::MessageKind::error);
    EXPECT_EQ(messages[0].second, "handler failed");
    EXPECT_TRUE(Main->visible());
}

using forms::testing::Rect;

// Drops the position, which for a client area depends on the frame drawn around it.
Rect size_of(Rect rect)
{
    return {0, 0, rect[2], rect[3]};
}

TEST_F(FormsTest, FormsAreScaledFromTheirDensityToTheScreens)
{
    // The test screen has 96 pixels per inch: the dense form shrinks by 96/120. The client
    // area is what the classic frame leaves of the outer size.
    Rect outer = forms::testing::outer_rect(*Dense);
    // The position is taken as given; only sizes and the places of controls are scaled.
    EXPECT_EQ(outer[0], 300);
    EXPECT_EQ(outer[1], 100);
    // The frame takes 8 and 27 pixels: 208 - 8 = 200 and 137 - 27 = 110, which times 96/120 give
    // 160 and 88.
    EXPECT_EQ(size_of(forms::testing::client_rect(*Dense)), (Rect {0, 0, 160, 88}));
    EXPECT_EQ(forms::testing::control_rect(Dense->Field), (Rect {16, 16, 120, 16}));
    // Heights round to the nearest pixel: 14 becomes 11.2 and so 11, the title's 17 becomes 13.6
    // and so 14.
    EXPECT_EQ(forms::testing::font_height(*Dense), 11);
    EXPECT_EQ(forms::testing::font_height(Dense->Title), 14);
    EXPECT_EQ(size_of(forms::testing::client_rect(*Main)), (Rect {0, 0, 200, 100}));
    EXPECT_EQ(forms::testing::control_rect(Main->Next), (Rect {100, 10, 80, 25}));
    EXPECT_EQ(Main->caption(), "Main");
    EXPECT_EQ(forms::testing::shown_text(Main->Next), "Next");
}

// A form may make its controls' widgets only when it is first shown: what was done to them
// before is on screen then.
TEST_F(FormsTest, WhatWasDoneToControlsBeforeTheirFormShowedIsOnScreen)
{
    Dense->Title.hide();
    Dense->Field.set_text("Тираж");
    EXPECT_FALSE(Dense->Title.visible());
    Dense->show();
    EXPECT_FALSE(Dense->Title.visible());
    EXPECT_TRUE(Dense->Field.visible());
    EXPECT_EQ(forms::testing::shown_text(Dense->Field), "Тираж");
    Dense->Title.show();
    EXPECT_TRUE(Dense->Title.visible());
}

TEST_F(FormsTest, EveryClickIntoAnEditCountsAlsoOneThatOnlyMovesTheCaret)
{
    Dense->show();
    Dense->Field.set_text("Тираж");
    // Both points lie inside the field, which is 120 by 16 pixels once scaled; the second click
    // finds the focus already there and must count too.
    click(Dense->Field, {2, 5});
    click(Dense->Field, {30, 5});
    EXPECT_EQ(Dense->clicks, 2);
    EXPECT_EQ(Dense->Field.text(), "Тираж");
}

TEST_F(FormsTest, ClosingTheLastShownFormBringsTheMainFormBack)
{
    Dense->show();
    // With Main hidden, closing Dense would leave no form on screen.
    Main->hide();
    forms::testing::press_close_box(*Dense);
    EXPECT_FALSE(Dense->visible());
    EXPECT_TRUE(Main->visible());
}

TEST_F(FormsTest, ClosingAFormWhileAnotherIsShownOnlyHidesIt)
{
    Dense->show();
    forms::testing::press_close_box(*Dense);
    EXPECT_FALSE(Dense->visible());
    EXPECT_TRUE(Main->visible());
    Main->hide();
    EXPECT_FALSE(Main->visible()); // hiding by the program itself is left alone
}

TEST_F(FormsTest, ClosingTheMainFormEndsTheMessageLoopWithZero)
{
    // The action runs inside the message loop. Under Qt the fixture ends a loop that goes on for
    // five seconds with 99, so a close that does not end it fails here instead of hanging.
    EXPECT_EQ(run_program([] { Main->close(); }), 0);
}

TEST_F(FormsTest, MessageBoxesOfBothKindsReachTheObserver)
{
    forms::show_message("Нет данных");
    forms::show_information("Поле");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], std::make_pair(forms::MessageKind::plain, std::string("Нет данных")));
    EXPECT_EQ(messages[1], std::make_pair(forms::MessageKind::information, std::string("Поле")));
}

} // namespace
