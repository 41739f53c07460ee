/*
 * Covers console filtering from the single message test up to the controls that drive it. A table
 * of cases runs the bare filter without a framework; the other tests start the packaged framework
 * and work on the live console or on filter elements built by hand. They follow a selected option
 * or custom text into the list of active filter strings, the shown messages, the row colours and
 * the stored preferences.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleMessageFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/docui/Label.h"
#include "framework/modules/tester_gui/ElementFactory.h"
#include "framework/modules/tester_gui/output_panel/filters/ColorSubFilter.h"
#include "framework/modules/tester_gui/output_panel/filters/StringFilter.h"
#include "framework/modules/tester_gui/styles/UIStyles.h"
#include "tests/framework/tester_gui/ConsoleFixture.h"

namespace {

using Lumora::TesterGUI::Output::ConsoleLogType;
using Lumora::TesterGUI::Output::ConsoleMessage;
using Lumora::TesterGUI::Output::ConsoleMessageFilter;

// One row of the table: filter strings and flags, a message text and whether it should pass. With
// ignoreCase set, the strings must already be in lower case.
struct FilterCase {
    std::vector<std::string> strings;
    bool invert;
    bool ignoreCase;
    std::string text;
    bool passes;
};

TEST(ConsoleFilterTest, AMessagePassesWhenItHoldsAStringOrWhenInvertedWhenItHoldsNone) {
    const std::vector<FilterCase> cases = {
        {{"error"}, false, false, "an error", true},
        {{"error"}, false, false, "ok", false},
        {{"error"}, true, false, "an error", false},
        {{"error"}, true, false, "ok", true},
        {{"error"}, false, true, "AN ERROR", true},  // strings arrive lowered, the text is lowered
        {{"error"}, false, false, "AN ERROR", false},
        {{"", ""}, false, false, "anything", false},  // no usable string: nothing passes
        {{"", ""}, true, false, "anything", true},
        {{"x", "grüße"}, false, true, "GRüßE", true},  // only ASCII is lowered, bytes compared
    };
    for (const auto& c : cases) {
        // A new filter for each case keeps strings and flags from leaking into the next.
        ConsoleMessageFilter filter;
        filter.SetFilters(c.strings, c.invert);
        filter.ignoreCase = c.ignoreCase;
        EXPECT_EQ(filter.ShouldDisplayMessage({c.text, {}, ConsoleLogType::Log, 1}), c.passes)
            << c.text << (c.invert ? " inverted" : "") << (c.ignoreCase ? " ignoring case" : "");
    }
}

class ConsolePanelFilterTest : public TesterGUITesting::ConsoleFixture {};

TEST_F(ConsolePanelFilterTest, EmptyStringsFilterEverythingCaseSensitiveAndNothingCaseInsensitive) {
    StartPackaged();
    auto console = Console();
    // In case-sensitive mode the two empty strings are kept and count as an active filter, yet no
    // message can match them, so the filtered list is empty.
    console->SetFilters({"", ""}, false);
    EXPECT_TRUE(console->FiltersEnabled());
    EXPECT_EQ(console->filteredMessages.Count(), 0);
    console->lineConfig->caseInsensitive = true;
    // In case-insensitive mode empty strings are dropped and the rest lowered, leaving just
    // "error". With two empty strings nothing remains, which switches filtering off.
    console->SetFilters({"", "ERROR"}, false);
    EXPECT_EQ(console->filter.filterStrings, std::vector<std::string>{"error"});
    console->SetFilters({"", ""}, false);
    EXPECT_FALSE(console->FiltersEnabled());
    // Compares addresses: with no filter the console shows the full list itself, not a copy of it.
    EXPECT_EQ(&console->ShownList(), &console->allMessages);
}

TEST_F(ConsolePanelFilterTest, ChangingTheCustomTextKeepsASelectedOptionThatSharesIt) {
    StartPackaged();
    auto factory = std::make_shared<Lumora::TesterGUI::ElementFactory>();
    auto text = std::make_shared<Lumora::TesterGUI::Output::StringFilter>(factory, Console()->lineConfig, "Text match");
    auto element = text->GetVisualElement();
    int changes = 0;
    text->onChanged.Add([&] { ++changes; });
    // The currentFilter field holds the selected options, five at first, while CurrentFilter()
    // returns nothing until the enable toggle is on.
    EXPECT_EQ(text->currentFilter.size(), 5u) << "options never stored start on";
    EXPECT_TRUE(text->CurrentFilter().empty()) << "disabled";
    text->enableToggle->SetValue(true);
    // Sets each option toggle so that just "error" stays selected.
    for (const auto& toggle : text->createdToggles) toggle->SetValue(toggle->label == "error");
    EXPECT_EQ(text->CurrentFilter(), std::vector<std::string>{"error"});
    // Typing a custom text also turns its toggle on. It equals the selected option, so the result
    // must list it once.
    text->customField->SetValue("error");
    EXPECT_TRUE(text->useCustomToggle->value());
    EXPECT_EQ(text->CurrentFilter(), std::vector<std::string>{"error"}) << "not twice";
    // Replacing the custom text withdraws the old "error", but the option with the same text is
    // still selected. Removing it purely by value would lose the option.
    text->customField->SetValue("fatal");
    EXPECT_EQ(text->CurrentFilter(), (std::vector<std::string>{"error", "fatal"})) << "the option stays";
    // Emptying the field turns the custom toggle off again and leaves the option alone.
    text->customField->SetValue("");
    EXPECT_FALSE(text->useCustomToggle->value());
    EXPECT_EQ(text->CurrentFilter(), std::vector<std::string>{"error"});
    EXPECT_GT(changes, 0);
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_Custom Filter"), "");
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_OrvexSelectorPreconfigured Filters"), "False");
}

TEST_F(ConsolePanelFilterTest, TurningAColourOptionOffRepaintsWithTheNewColoursAtOnce) {
    StartPackaged();
    ShowOverlay();
    auto& colours = Control<Engine::DocUi::Foldout>(Tool("Console"), "Custom colors");
    // Starts from an empty console, so the two messages below are easy to find; the frame that
    // follows gives them their rows.
    Console()->Clear();
    Engine::Log::Info("the first");
    Engine::Log::Info("plain");
    world.StepFrame();
    Control<Engine::DocUi::Toggle>(colours, "Enabled").SetValue(true);
    EXPECT_TRUE(Console()->lineConfig->enableColorFiltering);
    // Finds a row by its text in a fresh dump of the document, so the colour read is the one on
    // screen now. It throws if the row is missing, which keeps a lost row from passing as a wrong
    // colour.
    auto rowColour = [&](const std::string& text) {
        std::vector<Engine::DocUi::DocumentDump::Item> items;
        Engine::DocUi::DocumentDump::List(world, items);
        for (const auto& item : items)
            if (item.kind == Engine::DocUi::DocumentDump::Kind::Row && item.text == text)
                return *static_cast<Engine::DocUi::Label*>(item.element)->style.color;
        throw std::runtime_error("no row " + text);
    };
    // The option "the" occurs in "the first", which takes the preset's colour; "plain" matches no
    // option and is dimmed.
    EXPECT_EQ(rowColour("the first"), (Engine::Color{0.6f, 0.7f, 0.4f, 1.0f}));
    EXPECT_EQ(rowColour("plain"), Lumora::TesterGUI::Styles::UIStyles::dimColor);
    // No frame between: the repaint inside the change already sees the filter off.
    Control<Engine::DocUi::Toggle>(colours, "the").SetValue(false);
    EXPECT_EQ(rowColour("the first"), Lumora::TesterGUI::Styles::UIStyles::dimColor);
    // The key joins the prefix, the option's text and the group's title without separators, so
    // changing either text would give the option a new key.
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_theCustom colors"), "False");
}

TEST_F(ConsolePanelFilterTest, WithoutColourPresetsTheColourPanelExplainsAndCannotBeEnabled) {
    StartPackaged();
    auto factory = std::make_shared<Lumora::TesterGUI::ElementFactory>();
    auto config = std::make_shared<Lumora::TesterGUI::Output::ConsoleLineHandlerConfiguration>();
    // The presets must be gone before the element is built, since building it decides between the
    // options and the explanation.
    config->settings.colorFilters.clear();
    auto colours = std::make_shared<Lumora::TesterGUI::Output::ColorSubFilter>(factory, config);
    auto element = colours->GetVisualElement();
    const std::vector<std::string> texts = Texts(*element);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"No color filtering presets found.", "Please add color filters in config node"}));
    // The toggle is hidden, so colour filtering cannot be switched on with nothing to apply.
    EXPECT_EQ(colours->enableToggle->style.display, Engine::DocUi::Display::None);
    EXPECT_FALSE(config->enableColorFiltering);

    // Without a configuration the filter reports the problem in the log and offers no options
    // instead of failing.
    auto orphan = std::make_shared<Lumora::TesterGUI::Output::ColorSubFilter>(factory, nullptr);
    EXPECT_TRUE(orphan->GetFilterOptions().empty());
    EXPECT_TRUE(log.Contains("[TesterGUI] no config"));
}

}  // namespace
