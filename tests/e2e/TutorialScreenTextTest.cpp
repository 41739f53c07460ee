// The tutorial follower reads back the lines `screen` prints: whatever it
// decides on must survive the print.
#include <gtest/gtest.h>

#include <string>

#include "app/TutorialScreen.h"

namespace {

using App::TutorialScreen;

TutorialScreen Sample(TutorialScreen::BoxState state) {
    TutorialScreen screen;
    // A quote inside the text and a blank inside an id are read back whole.
    screen.narrator = TutorialScreen::Narrator{"Tap the \"burger\" machine!", state, "Narrator/Box/Continue Panel", 12.25};
    screen.hands.push_back({"HUD/Upgrades Button", false, {540.0f, 1210.0f}, true});
    screen.hands.push_back({"Kitchen/MachineFries", true, {312.0f, 988.0f}, false});
    screen.highlight = "HUD/Upgrades Button";
    screen.clean = TutorialScreen::Clean{{100.0f, 200.0f}, {300.0f, 400.0f}};
    screen.choices = {"Choice/Option A", "Choice/Option B"};
    return screen;
}

TEST(TutorialScreenText, EveryLineReadsBackWhatWasPrinted) {
    for (const auto state : {TutorialScreen::BoxState::Typing, TutorialScreen::BoxState::TapToContinue,
                             TutorialScreen::BoxState::Waits}) {
        const TutorialScreen printed = Sample(state);
        const std::string text = printed.Text();
        SCOPED_TRACE(text);
        // Among the rest of the screen's lines, as `screen` prints it.
        const TutorialScreen read = TutorialScreen::Parse("button HUD/Cash \"1.2 k\"\nworld Kitchen/Kiosk tap 1 2\n" + text);
        ASSERT_TRUE(read.narrator.has_value());
        EXPECT_EQ(read.narrator->text, printed.narrator->text);
        EXPECT_EQ(read.narrator->state, state);
        const bool cue = state == TutorialScreen::BoxState::TapToContinue;
        // The continue button and the moment the text was complete come with the "tap to continue" cue only.
        EXPECT_EQ(read.narrator->continueId, cue ? printed.narrator->continueId : "");
        EXPECT_DOUBLE_EQ(read.narrator->completedAt, cue ? printed.narrator->completedAt : -1.0);
        ASSERT_EQ(read.hands.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(read.hands[i].id, printed.hands[i].id);
            EXPECT_EQ(read.hands[i].world, printed.hands[i].world);
            EXPECT_EQ(read.hands[i].step, printed.hands[i].step);
            EXPECT_FLOAT_EQ(read.hands[i].point.x, printed.hands[i].point.x);
            EXPECT_FLOAT_EQ(read.hands[i].point.y, printed.hands[i].point.y);
        }
        EXPECT_EQ(read.highlight, printed.highlight);
        ASSERT_TRUE(read.clean.has_value());
        EXPECT_FLOAT_EQ(read.clean->to.y, 400.0f);
        EXPECT_EQ(read.choices, printed.choices);
        EXPECT_TRUE(read.StepOnScreen());
    }
}

TEST(TutorialScreenText, OnlyAStepHoldsTheScreenNotAMachineHint) {
    TutorialScreen hint;
    hint.hands.push_back({"Kitchen/MachineFries", true, {1.0f, 2.0f}, false});
    EXPECT_FALSE(TutorialScreen::Parse(hint.Text()).StepOnScreen()) << hint.Text();
    EXPECT_FALSE(TutorialScreen::Parse("").StepOnScreen());
    // A line cut short or garbled is no step.
    for (const char* line : {"tutorial hand HUD/Button tap x y\n", "tutorial narrator \"unclosed\n",
                             "tutorial narrator \"text\" sings\n", "tutorial clean drag 1 2 3\n"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(TutorialScreen::Parse(line).StepOnScreen());
    }
}

}  // namespace
