#include "forms.h"
#include "forms_testing.h"
#include "widget_test.h"

#include <gtest/gtest.h>

#include <QFont>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A main form of the course's classic density, and a second one laid out at 120 pixels per inch.
class MainForm : public forms::Form {
public:
    MainForm() : Form("Main", {100, 100, 208, 127}, {96, 11}) { }
    int clicks = 0;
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

TEST_F(FormsTest, FormsAreScaledFromTheirDensityToTheScreens)
{
    // The offscreen screen has 96 pixels per inch: the dense form shrinks by 96/120.
    QWidget* dense = forms::testing::window_of(*Dense);
    EXPECT_EQ(dense->size(), QSize(160, 88));
    EXPECT_EQ(dense->pos(), QPoint(300, 100));
    EXPECT_EQ(forms::testing::widget_of(Dense->Field)->geometry(), QRect(16, 16, 120, 16));
    EXPECT_EQ(dense->font().pixelSize(), 11);
    EXPECT_EQ(forms::testing::widget_of(Dense->Title)->font().pixelSize(), 14);
    QWidget* main = forms::testing::window_of(*Main);
    EXPECT_EQ(main->size(), QSize(200, 100));
    EXPECT_EQ(forms::testing::widget_of(Main->Next)->geometry(), QRect(100, 10, 80, 25));
    EXPECT_EQ(Main->caption(), "Main");
}

TEST_F(FormsTest, EveryClickIntoAnEditCountsAlsoOneThatOnlyMovesTheCaret)
{
    Dense->show();
    Dense->Field.set_text("Тираж");
    click(Dense->Field, {2, 5});
    click(Dense->Field, {30, 5});
    EXPECT_EQ(Dense->clicks, 2);
    EXPECT_EQ(Dense->Field.text(), "Тираж");
}

TEST_F(FormsTest, ClosingTheLastShownFormBringsTheMainFormBack)
{
    Dense->show();
    Main->hide();
    forms::testing::window_of(*Dense)->close();
    EXPECT_FALSE(Dense->visible());
    EXPECT_TRUE(Main->visible());
}

TEST_F(FormsTest, ClosingAFormWhileAnotherIsShownOnlyHidesIt)
{
    Dense->show();
    forms::testing::window_of(*Dense)->close();
    EXPECT_FALSE(Dense->visible());
    EXPECT_TRUE(Main->visible());
    Main->hide();
    EXPECT_FALSE(Main->visible()); // hiding by the program itself is left alone
}

TEST_F(FormsTest, ClosingTheMainFormEndsTheMessageLoopWithZero)
{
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
