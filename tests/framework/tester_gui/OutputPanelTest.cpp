/*
 * Tests the tester GUI's console: how log lines are captured and filled into the list, how a
 * single line becomes text and colour, and how the configuration and the header row act on it.
 * Lines logged on the main thread go into allMessages whether or not the overlay is visible. The
 * rows are filled later, once per frame and only while visible, with refreshRequested marking that
 * a fill is due. Fills are counted by wrapping the list's bindItem. Start-up work may still log
 * lines during a test, so the capture test allows for extra messages.
 */
#include "framework/modules/tester_gui/output_panel/OutputPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/docui/Label.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLineHandler.h"
#include "framework/modules/tester_gui/styles/UIStyles.h"
#include "tests/framework/tester_gui/ConsoleFixture.h"

namespace {

using Engine::Color;
using Lumora::TesterGUI::Output::ConsoleLineHandler;
using Lumora::TesterGUI::Output::ConsoleLineHandlerConfiguration;
using Lumora::TesterGUI::Output::ConsoleLogType;
using Lumora::TesterGUI::Output::ConsoleMessage;
using Lumora::TesterGUI::Output::MessageList;
using Lumora::TesterGUI::Styles::UIStyles;

class OutputPanelTest : public TesterGUITesting::ConsoleFixture {
protected:
    // Counts the rows the list fills from now on.
    int* CountBinds() {
        auto& list = Console()->ListView();
        // The old bindItem is copied before it is replaced, and the wrapper still calls it to fill
        // the row. The counter is shared by the fixture and the wrapper, so the raw pointer
        // returned stays valid while either holds it.
        auto bind = list.bindItem;
        auto count = std::make_shared<int>(0);
        binds = count;
        list.bindItem = [bind, count](Engine::DocUi::VisualElement& row, int index) {
            ++*count;
            bind(row, index);
        };
        return count.get();
    }
    std::shared_ptr<int> binds;
    static std::string Newest(const Lumora::TesterGUI::Output::OutputPanel& console) {
        // Needs at least one captured message, as the index is Count() - 1.
        return console.allMessages[console.allMessages.Count() - 1].message;
    }
    // One frame; a late answer of the start-up that logs after that frame's
    // fill is taken in by the next frame's (the fill count starts again).
    void StepUntilFilled(int* binds) {
        world.StepFrame();
        // A request still set after the frame means that a line came in after the fill. Resetting
        // the count before each further frame leaves it at the rows of the last fill alone, and
        // the limit of five keeps steady logging from looping forever.
        for (int late = 0; late < 5 && Console()->refreshRequested; ++late) {
            *binds = 0;
            world.StepFrame();
        }
    }
    // Lines captured after `sequence` that start with `prefix`: the start-up's
    // late answers (the cross-promotion's first query) log lines of their own
    // at frames of their workers' choosing.
    static int CountSince(const Lumora::TesterGUI::Output::OutputPanel& console, int sequence, const std::string& prefix) {
        int count = 0;
        for (int i = 0; i < console.allMessages.Count(); ++i) {
            const auto& entry = console.allMessages[i];
            // rfind with position 0 can only match at the very start, which makes this a prefix
            // test.
            if (entry.sequenceNumber > sequence && entry.message.rfind(prefix, 0) == 0) ++count;
        }
        return count;
    }
};

TEST_F(OutputPanelTest, CaptureNumbersFromOneAndRefillsOncePerFrameOnlyWhileVisible) {
    StartPackaged();
    auto console = Console();
    ASSERT_GT(console->allMessages.Count(), 0) << "the start-up is captured";
    EXPECT_EQ(console->allMessages[0].sequenceNumber, 1);
    ShowOverlay();
    // Wrapped after the overlay is shown, so rows filled by showing it are not counted.
    int* binds = CountBinds();

    // Visible: fifty messages in one frame are one re-fill, scrolled to the newest.
    LogLines(50);
    EXPECT_EQ(*binds, 0) << "nothing is filled before the frame";
    StepUntilFilled(binds);
    const std::vector<std::string> rows = Rows();
    ASSERT_FALSE(rows.empty());
    // Fifty separate re-fills would have bound these rows fifty times over.
    EXPECT_EQ(*binds, static_cast<int>(rows.size())) << "one fill";
    EXPECT_EQ(rows.back(), Newest(*console)) << "scrolled to the newest";
    EXPECT_NE(std::find(rows.begin(), rows.end(), "line 50"), rows.end());
    // A frame without messages fills nothing (a late answer of the start-up may still log one).
    const int sequence = console->messageSequenceNumber;
    world.StepFrame();
    // A late line would cause a proper fill of its own, so the count is compared only when the
    // sequence number has not moved.
    if (console->messageSequenceNumber == sequence) {
        EXPECT_EQ(*binds, static_cast<int>(rows.size()));
    }

    // Auto-scroll off: new messages are filled but the view stays.
    console->autoScroll = false;
    const int first = console->ListView().firstVisibleIndex();
    LogLines(5, "quiet ");
    world.StepFrame();
    EXPECT_EQ(console->ListView().firstVisibleIndex(), first);
    console->autoScroll = true;
    // A scroll request alone never scrolls; the next refilling frame does.
    console->scrollNeeded = true;
    // With the refill request cleared, the next frame has nothing to fill, and the pending scroll
    // has to wait.
    console->refreshRequested = false;
    world.StepFrame();
    // sequence was read before the five quiet lines, so exactly + 5 means that nothing else was
    // logged. Otherwise a late line may have refilled the list and scrolled it.
    if (console->messageSequenceNumber == sequence + 5) {
        EXPECT_EQ(console->ListView().firstVisibleIndex(), first);
    }
    Engine::Log::Info("newest");
    StepUntilFilled(binds);
    // Compared with the last captured line, not with the text "newest", because a late start-up
    // line may have followed it.
    EXPECT_EQ(Rows().back(), Newest(*console));
    EXPECT_NE(console->ListView().firstVisibleIndex(), first);

    // Hidden: captured, nothing filled.
    Service()->Hide();
    const int before = *binds;
    const int total = console->messageSequenceNumber;
    LogLines(5, "hidden ");
    world.StepFrame();
    EXPECT_EQ(*binds, before);
    EXPECT_EQ(CountSince(*console, total, "hidden "), 5);
    // The request stays set while the overlay is hidden, because no frame has filled the list.
    EXPECT_TRUE(console->refreshRequested);

    // A worker thread's message is not the console's.
    std::thread([] { Engine::Log::Info("from a worker"); }).join();
    // join has already returned, so the worker's message was logged before this check and the zero
    // is not a matter of timing.
    EXPECT_EQ(CountSince(*console, total, "from a worker"), 0);
}

// One row of the table below. set changes a default configuration, then text and type are bound to
// a label, which must end up with shown and color. what names the case when a check fails.
struct LineCase {
    const char* what;
    std::string text;
    ConsoleLogType type;
    std::function<void(ConsoleLineHandlerConfiguration&)> set;
    std::string shown;
    Color color;
};

TEST_F(OutputPanelTest, BindItemTrimsZoomsNumbersAndColoursEachLine) {
    StartPackaged();
    const std::string units300(300, 'a');
    const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600: two code units
    auto none = [](ConsoleLineHandlerConfiguration&) {};
    // The limit is 300 UTF-16 code units, not bytes or characters. 299 letters and a pair come to
    // 301, and a cut at 300 would split the pair, so it is dropped whole and 299 letters remain.
    // 298 letters and a pair make exactly 300 and stay. Only Error and Warning have their own
    // colours; Exception and Assert look like Log.
    const std::vector<LineCase> cases = {
        {"300 units whole", units300, ConsoleLogType::Log, none, units300, UIStyles::normalColor},
        {"301 units trimmed", units300 + "b", ConsoleLogType::Log, none, units300 + " (log trimmed)", UIStyles::normalColor},
        {"a pair across the cut goes whole", std::string(299, 'a') + pair + "z", ConsoleLogType::Log, none,
         std::string(299, 'a') + " (log trimmed)", UIStyles::normalColor},
        {"a pair inside the limit counts two", std::string(298, 'a') + pair, ConsoleLogType::Log, none,
         std::string(298, 'a') + pair, UIStyles::normalColor},
        {"never trim", units300 + "bbb", ConsoleLogType::Log, [](auto& c) { c.maxMessageLen = -1; }, units300 + "bbb",
         UIStyles::normalColor},
        {"zoom past the end", "0123456789", ConsoleLogType::Log, [](auto& c) { c.useMessageZoom = true; }, "〖   〗",
         UIStyles::normalColor},
        {"zoom window", "0123456789", ConsoleLogType::Log,
         [](auto& c) {
             // The window starts at index 2 and takes three characters, so "0123456789" shows 234.
             // When it starts past the end, as in the case before, the brackets remain with only
             // the padding spaces between them.
             c.useMessageZoom = true;
             c.zoomStart = 2;
             c.zoomLength = 3;
         },
         "〖  234 〗", UIStyles::normalColor},
        {"line numbers", "text", ConsoleLogType::Log, [](auto& c) { c.lineNumbers = true; }, "17 text", UIStyles::normalColor},
        {"error", "e", ConsoleLogType::Error, none, "e", UIStyles::errorColor},
        {"warning", "w", ConsoleLogType::Warning, none, "w", UIStyles::warningColor},
        {"exception", "x", ConsoleLogType::Exception, none, "x", UIStyles::normalColor},
        {"assert", "a", ConsoleLogType::Assert, none, "a", UIStyles::normalColor},
        {"an empty colour filter colours all", "anything", ConsoleLogType::Error,
         [](auto& c) {
             // With colour filtering on, the filter decides the colour instead of the log type:
             // this error takes the filter's green.
             c.enableColorFiltering = true;
             c.settings.colorFilters[0].enabled = true;
             c.settings.colorFilters[0].filterString = "";
         },
         "anything", Color{0.2f, 0.7f, 0.2f, 1.0f}},
        {"no match is dim", "anything", ConsoleLogType::Error,
         [](auto& c) {
             // A line that no filter matches is dimmed even when it is an error.
             c.enableColorFiltering = true;
             c.settings.colorFilters[0].enabled = true;
         },
         "anything", UIStyles::dimColor},
        {"case-insensitive colour match", "ORVEXSELECTOR here", ConsoleLogType::Log,
         [](auto& c) {
             c.enableColorFiltering = true;
             c.caseInsensitive = true;
             c.settings.colorFilters[0].enabled = true;
         },
         "ORVEXSELECTOR here", Color{0.2f, 0.7f, 0.2f, 1.0f}},
    };
    for (const auto& c : cases) {
        // A new configuration for each case keeps one case's settings from reaching the next.
        auto config = std::make_shared<ConsoleLineHandlerConfiguration>();
        c.set(*config);
        ConsoleLineHandler handler(config);
        MessageList list(0, 0);
        // 17 is the message's sequence number. The row index bound below is 0, so the line-number
        // case proves that the message's own number is shown, not its place in the list.
        list.Add({c.text, {}, c.type, 17});
        // The handler is given the list's address, so the list has to live through the BindItem
        // call.
        handler.SetBuffer(&list);
        Engine::DocUi::Label label;
        handler.BindItem(label, 0);
        EXPECT_EQ(label.text, c.shown) << c.what;
        // The colour is dereferenced on the next line, so an unset one has to stop the test here.
        ASSERT_TRUE(label.style.color) << c.what;
        EXPECT_EQ(*label.style.color, c.color) << c.what;
    }

    // Past the count: logged, the row stays as it was.
    auto config = std::make_shared<ConsoleLineHandlerConfiguration>();
    ConsoleLineHandler handler(config);
    MessageList list(std::vector<std::string>{"a", "b", "c"});
    handler.SetBuffer(&list);
    Engine::DocUi::Label label("kept");
    // The list has three entries, so index 5 must neither read past them nor clear the label.
    handler.BindItem(label, 5);
    EXPECT_EQ(label.text, "kept");
    EXPECT_TRUE(log.Contains("requested index 5 is larger than 3"));
}

TEST_F(OutputPanelTest, OutOfRangeBufferSizesFromTheNodeReadAsTheDefaults) {
    StartPackaged({}, [](nlohmann::json& config) {
        // A value out of range is replaced by the default, not by the nearest bound: 0 becomes
        // 3000 rather than 1, and the chunk of 5000 becomes 100 rather than 3000.
        config["TesterGUIConfigNode"]["console"]["bufferLength"] = 0;
        config["TesterGUIConfigNode"]["console"]["bufferRemoveChunk"] = 5000;
    });
    EXPECT_EQ(Console()->allMessages.capacity, 3000);
    EXPECT_EQ(Console()->allMessages.removeOverlap, 100);
    // The filtered list gets the same corrected capacity as the full one.
    EXPECT_EQ(Console()->filteredMessages.capacity, 3000);
    EXPECT_TRUE(log.Contains("[TesterGUI] console bufferLength 0 is outside 1-100000; using 3000"));
    EXPECT_TRUE(log.Contains("[TesterGUI] console bufferRemoveChunk 5000 is outside 1-3000; using 100"));
}

TEST_F(OutputPanelTest, TheHeaderRowClearsAndItsMoreOpensTheConsolePanelOrLogsWhyNot) {
    StartPackaged();
    auto console = Console();
    auto& content = *console->GetVisualElement();
    // Not shown yet: no console tool panel.
    Control<Engine::DocUi::Button>(content, "More").Click();
    // The failed lookup ends as a log line, and the click itself returns normally.
    EXPECT_TRUE(log.Contains("[ TesterGUI:GetConsoleTop] Exception no console tool panel"));

    ShowOverlay();
    auto& tool = Tool("Console");
    EXPECT_FALSE(tool.value());
    Control<Engine::DocUi::Button>(Named("OutputPanel"), "More").Click();
    EXPECT_TRUE(tool.value());
    EXPECT_EQ(console->ListView().firstVisibleIndex(), 1);
    Control<Engine::DocUi::Toggle>(Named("OutputPanel"), "Auto Scroll").SetValue(false);
    EXPECT_FALSE(console->autoScroll);
    Control<Engine::DocUi::Button>(Named("OutputPanel"), "Clear").Click();
    EXPECT_EQ(console->allMessages.Count(), 0);
    // Clear empties the buffer at once, but the rows are only checked after a frame, which is when
    // the list is filled again.
    world.StepFrame();
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
