/*
 * Drives the console's tool panel through its own toggles, sliders and buttons and checks what
 * follows in the output panel, the status text, the stored preferences and the rows on screen.
 * Each test starts the packaged framework and shows the overlay before it looks up a control,
 * because the lookups search the built panel. Messages go in through the engine log, and a frame
 * is stepped before rows are read back. One test also shuts the framework down and starts it
 * again, to tell settings that are restored from those that fall back to their defaults.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleFoldout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/framework/tester_gui/ConsoleFixture.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Foldout;
using Engine::DocUi::Slider;
using Engine::DocUi::Toggle;

class ConsoleFoldoutTest : public TesterGUITesting::ConsoleFixture {
protected:
    // Searched for again on each call, so it also finds the panel built after a restart; a
    // reference kept from before would belong to the old tree.
    Foldout& ConsoleTool() { return Tool("Console"); }
    Foldout& TextMatch() { return Control<Foldout>(ConsoleTool(), "Text match"); }
    Toggle& ConsoleToggle(const std::string& label) { return Control<Toggle>(ConsoleTool(), label); }
    // Text match on with only "error" among its options.
    void FilterErrorsOnly() {
        Control<Toggle>(TextMatch(), "Enabled").SetValue(true);
        // Turns off the four options besides "error", since a message passes when it matches a
        // selected one.
        for (const char* option : {"OrvexSelector", "Advertisements", "CrossPromotion", "Engine"})
            Control<Toggle>(TextMatch(), option).SetValue(false);
    }
    // The rows among the test's own lines: the start-up's late answers may still log.
    std::vector<std::string> OwnRows(const std::vector<std::string>& own) {
        // Keeps the order of the screen and drops foreign rows, so an own line that is missing or
        // out of place still fails a comparison.
        std::vector<std::string> rows;
        for (const auto& row : Rows())
            if (std::find(own.begin(), own.end(), row) != own.end()) rows.push_back(row);
        return rows;
    }
    // An unset width counts as 0 and so as no frame. One side stands for the width and another for
    // the colour.
    static bool Framed(const Engine::DocUi::ListView& list) {
        return list.style.borderTopWidth.value_or(0.0f) == 2.0f && list.style.borderLeftColor == Engine::Color{1, 0, 0, 1};
    }
};

// Two of the five lines contain "error", which gives "2 vs 5"; the inversion then leaves the other
// three in their logged order.
TEST_F(ConsoleFoldoutTest, TextMatchFramesAndCountsAndInvertShowsTheRest) {
    StartPackaged();
    ShowOverlay();
    auto console = Console();
    // Drops the start-up's lines, so that the total in the status text is exactly the five logged
    // below.
    console->Clear();
    const std::vector<std::string> own = {"an error here", "fine", "error again", "also fine", "quiet"};
    for (const auto& text : own) Engine::Log::Info(text);
    Control<Toggle>(TextMatch(), "Enabled").SetValue(true);
    EXPECT_TRUE(Framed(console->ListView())) << "every option is on by default";
    FilterErrorsOnly();
    world.StepFrame();
    EXPECT_TRUE(Framed(console->ListView()));
    EXPECT_EQ(StatusText(), "Filtered 2 vs 5 (error)");
    // All rows can be compared here, as a late line without "error" would be filtered out. Once
    // inverted such a line would show, hence OwnRows below.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"an error here", "error again"}));

    ConsoleToggle("Exclude (invert)").SetValue(true);
    world.StepFrame();
    EXPECT_EQ(OwnRows(own), (std::vector<std::string>{"fine", "also fine", "quiet"}));

    // Nothing selected: no frame, no filtering, whatever the inversion.
    Control<Toggle>(TextMatch(), "error").SetValue(false);
    world.StepFrame();
    EXPECT_FALSE(Framed(console->ListView()));
    // The "Enabled" toggle and the inversion are both still on; without a selected option they
    // have no effect.
    EXPECT_FALSE(console->FiltersEnabled());
    EXPECT_EQ(OwnRows(own), own);
}

// With 30 messages two thirds are 20, so 10 remain and the oldest is "error 21"; with 29 the click
// changes nothing.
TEST_F(ConsoleFoldoutTest, ClearingTwoThirdsNeedsThirtyMessagesAndKeepsTheFilteredListInside) {
    StartPackaged();
    ShowOverlay();
    auto console = Console();
    auto& clearMost = Control<Button>(ConsoleTool(), "Clear 2/3rd of messages");
    console->Clear();
    // Every line contains "error", so the filter set later holds all 30 and must shrink together
    // with the full list.
    LogLines(29, "error ");
    clearMost.Click();
    EXPECT_EQ(StatusText(), "Not enough messages");
    EXPECT_EQ(console->allMessages.Count(), 29);
    Engine::Log::Info("error 30");
    FilterErrorsOnly();
    // No frame is stepped before this count: changing the toggles fills the filtered list at once.
    ASSERT_EQ(console->filteredMessages.Count(), 30);
    clearMost.Click();
    EXPECT_EQ(StatusText(), "Cleared 2/3rd of messages");
    ASSERT_EQ(console->allMessages.Count(), 10);
    EXPECT_EQ(console->allMessages[0].message, "error 21");
    EXPECT_EQ(console->filteredMessages.Count(), 10) << "never more filtered than held";
    Control<Button>(ConsoleTool(), "Clear").Click();
    EXPECT_EQ(StatusText(), "Cleared console");
    EXPECT_EQ(console->allMessages.Count(), 0);
}

TEST_F(ConsoleFoldoutTest, TheZoomLengthSnapsToStartPlusTenAndIsStored) {
    StartPackaged();
    ShowOverlay();
    auto& zoom = Control<Foldout>(ConsoleTool(), "Substring zoom");
    // The lookup compares the whole label, so the brackets and the padding spaces belong to the
    // text.
    auto& start = Control<Slider>(zoom, "〖    Start");
    auto& length = Control<Slider>(zoom, "       Len    〗");
    EXPECT_FLOAT_EQ(start.value(), 20.0f);
    EXPECT_FLOAT_EQ(length.value(), 200.0f);
    start.SetValue(100.5f);
    EXPECT_EQ(Console()->lineConfig->zoomStart, 100);
    // 50 lies below start + 10, so the slider moves up to 100.5 + 10 = 110.5. The sliders and the
    // stored texts keep the half, the line configuration holds 100 and 110.
    length.SetValue(50.0f);
    EXPECT_FLOAT_EQ(length.value(), 110.5f);
    EXPECT_EQ(Console()->lineConfig->zoomLength, 110);
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_zoomTo"), "110.5");
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_zoomFrom"), "100.5");
    Control<Toggle>(zoom, "Enabled").SetValue(true);
    EXPECT_TRUE(Console()->lineConfig->useMessageZoom);
}

TEST_F(ConsoleFoldoutTest, StoredSettingsComeBackAtTheNextShowAndTheOthersStartAsListed) {
    StartPackaged();
    ShowOverlay();
    ConsoleToggle("Line numbers").SetValue(true);
    ConsoleToggle("Case insensitive").SetValue(true);
    ConsoleToggle("Auto scroll").SetValue(false);
    ConsoleToggle("Exclude (invert)").SetValue(true);
    Control<Toggle>(TextMatch(), "Enabled").SetValue(true);
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_Line numbers"), "True");
    // One toggle writes two keys, one with its label and one with the setting's name; both have to
    // hold the new value.
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_lineNumbers"), "True");
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_filterCase"), "True");
    Service()->Hide();
    world.prefs().Save();
    // The restart discards the panel's state, so what is still set afterwards came from the
    // preferences. Auto scroll and the inversion were changed too, and their return to on and off
    // shows that they are not restored.
    Core::Deinitialize();
    world.StepFrame();
    Core::Initialize();
    TestSupport::SettleFrameworkStart(world);
    ShowOverlay();
    // Read after the restart, as the console from before it is gone.
    auto config = Console()->lineConfig;
    EXPECT_TRUE(ConsoleToggle("Line numbers").value());
    EXPECT_TRUE(config->lineNumbers);
    EXPECT_TRUE(ConsoleToggle("Case insensitive").value());
    EXPECT_TRUE(config->caseInsensitive);
    EXPECT_TRUE(ConsoleToggle("Auto scroll").value());
    EXPECT_TRUE(Console()->autoScroll);
    EXPECT_FALSE(ConsoleToggle("Exclude (invert)").value());
    EXPECT_FALSE(config->invertFilter);
    EXPECT_FALSE(Control<Toggle>(TextMatch(), "Enabled").value());
    EXPECT_FALSE(Control<Toggle>(Control<Foldout>(ConsoleTool(), "Custom colors"), "Enabled").value());
    EXPECT_FALSE(Console()->FiltersEnabled());
    world.StepFrame();
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(std::regex_match(rows.back(), std::regex("\\d+ .*"))) << "numbered: " << rows.back();
}

}  // namespace
