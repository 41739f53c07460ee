/*
 * Captures main-thread log messages into a bounded list and shows that list, its filtered copy or
 * a replayed file through one virtualised list view. Setup subscribes to the engine log and the
 * frame update; HandleLog then stores, filters and records a message but only flags a refresh,
 * which OnUpdate turns into a fill. The flags liveFeed and filtersEnabled pick one of four lists,
 * and SetListView points the view at it. Header controls and the visibility handler may outlive
 * the panel, so they reach it through weak pointers that the destructor leaves empty.
 */
#include "framework/modules/tester_gui/output_panel/OutputPanel.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Toggle.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/StringUtil.h"
#include "engine/text/Utf16.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"
#include "framework/modules/tester_gui/output_panel/ConsoleFoldout.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLogFileReader.h"
#include "framework/modules/tester_gui/styles/UIStyles.h"

namespace Lumora::TesterGUI::Output {

using Engine::DocUi::Length;
using Styles::UIStyles;

namespace {

// The node's buffer sizes, held sane: the node can be patched remotely.
struct OutputPanelBufferSizes {
    std::int32_t length;
    // Oldest lines dropped together: with 3000 and 100, the 3,101st line removes the first 100 and
    // leaves 3,001.
    std::int32_t chunk;
};

OutputPanelBufferSizes ReadOutputPanelBufferSizes(const Configuration::ConsoleConfiguration& console) {
    OutputPanelBufferSizes sizes{console.bufferLength, console.bufferRemoveChunk};
    if (sizes.length < 1 || sizes.length > OutputPanel::MaxBufferLength) {
        Log::Warning("[TesterGUI] console bufferLength " + std::to_string(sizes.length) + " is outside 1-" +
                     std::to_string(OutputPanel::MaxBufferLength) + "; using " +
                     std::to_string(OutputPanel::DefaultBufferLength));
        sizes.length = OutputPanel::DefaultBufferLength;
    }
    if (sizes.chunk < 1 || sizes.chunk > sizes.length) {
        Log::Warning("[TesterGUI] console bufferRemoveChunk " + std::to_string(sizes.chunk) + " is outside 1-" +
                     std::to_string(sizes.length) + "; using " + std::to_string(OutputPanel::DefaultRemoveChunk));
        // The default chunk may be more than a short list holds: for a length of 50 this gives 50.
        sizes.chunk = std::min(OutputPanel::DefaultRemoveChunk, sizes.length);
    }
    return sizes;
}

// Prefers the running service's node and falls back to the current one when there is no service.
// Callers dereference the result at once, so it must not be null.
std::shared_ptr<Configuration::TesterGUIConfigNode> OutputPanelNode() {
    if (auto service = ::Core::GetService<TesterGUIService>()) return service->ConfigNode();
    return Configuration::TesterGUIConfigNode::Current();
}

// "Log 24-03-05 14-07-09.log", or with " (2)", " (3)" when taken: no recording is emptied.
std::filesystem::path FreeRecordingPath(const std::string& stem) {
    const std::filesystem::path folder = Host::Application::PersistentDataPath();
    std::filesystem::path path = folder / (stem + ".log");
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    // An error leaves the status unknown, which ends the loop with the path tried last.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ec)); ++n)
        path = folder / (stem + " (" + std::to_string(n) + ").log");
    return path;
}

}  // namespace

OutputPanel::OutputPanel(std::shared_ptr<IElementFactory> elementFactory)
    : allMessages(0, 0),
      lineConfig(std::make_shared<ConsoleLineHandlerConfiguration>()),
      lineHandler(lineConfig),
      content(std::make_shared<Engine::DocUi::VisualElement>()),
      factory(std::move(elementFactory)),
      filteredMessages(0, 0),
      visibilityTarget(std::make_shared<OutputPanel*>(this)),
      lifeline(std::make_shared<OutputPanel*>(this)) {
    const auto node = OutputPanelNode();
    lineConfig->settings = node->console;
    lineConfig->maxMessageLen = node->console.maxMessageLen;
    const OutputPanelBufferSizes sizes = ReadOutputPanelBufferSizes(node->console);
    // Assigned in place, so the member keeps its address. The spares are made afterwards, because
    // copying a list need not carry over the capacity reserved in its strings.
    allMessages = MessageList(sizes.length, sizes.chunk);
    // The lines' storage is made once here: a log line each few seconds would
    // otherwise take memory in play for hours, until the list is full.
    allMessages.MakeSpares([](ConsoleMessage& line) { line.message.reserve(KeptLineBytes); });
    filteredMessages = MessageList(sizes.length, sizes.chunk);
    // The panel fills the console column. The header row lies over the list's
    // top padding, so the list's height is known in one layout pass and its row
    // count does not change between the passes of a frame (each change re-fills).
    content->style.height = Length::Percent(100.0f);
    BuildHeaderRow();
    listView = std::make_shared<Engine::DocUi::ListView>();
    SetListView(allMessages);
    listView->style.height = Length::Percent(100.0f);
    listView->dynamicItemHeight = true;
    listView->style.flexGrow = 1.0f;
    listView->style.paddingTop = Length::Pixels(OutputPanel::HeaderHeight);
    // Below the header row in the child order, so the header draws and takes taps above it.
    content->Insert(0, listView);
    listView->AddToClassList(UIStyles::outputPanel);
}

// The header controls and the visibility handler find a null pointer from here on. The list view
// needs its own reset, since its lambdas capture the panel directly.
OutputPanel::~OutputPanel() {
    *visibilityTarget = nullptr;
    *lifeline = nullptr;
    // The document may hold the list a while longer: it must not reach into a gone panel.
    listView->makeItem = [] { return std::make_shared<Engine::DocUi::Label>(); };
    listView->bindItem = nullptr;
    listView->SetItemsSource([] { return 0; });
    content->RemoveFromHierarchy();
}

void OutputPanel::BuildHeaderRow() {
    auto row = std::make_shared<Engine::DocUi::VisualElement>();
    row->style.flexDirection = Engine::DocUi::FlexDirection::Row;
    row->style.height = Length::Pixels(HeaderHeight);
    row->style.position = Engine::DocUi::Position::Absolute;
    row->style.top = Length::Pixels(0.0f);
    row->style.left = Length::Pixels(0.0f);
    row->style.right = Length::Pixels(0.0f);
    row->style.overflow = Engine::DocUi::Overflow::Hidden;
    if (OutputPanelNode()->displayConfiguration.showAutoScrollOnMain) {
        auto toggle = std::make_shared<Engine::DocUi::Toggle>("Auto Scroll");
        toggle->SetValueWithoutNotify(true);
        toggle->valueChanged().Add([alive = std::weak_ptr<OutputPanel*>(lifeline)](bool value) {
            if (auto panel = alive.lock(); panel && *panel) (*panel)->autoScroll = value;
        });
        toggle->style.position = Engine::DocUi::Position::Absolute;
        toggle->style.right = Length::Pixels(93.6f);  // (margin 2 + button 50) x 2 x 0.9
        toggle->style.width = Length::Pixels(180.0f);
        toggle->style.marginTop = Length::Pixels(2.0f);
        toggle->style.SetPaddings(Length::Pixels(2.0f));
        toggle->style.opacity = 0.7f;
        toggle->style.backgroundColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.4f};
        toggle->style.scale = 0.7f;
        row->Add(toggle);
    }
    std::weak_ptr<OutputPanel*> alive = lifeline;
    // The buttons sit at the right end in the row's flow: their style class gives
    // them a left margin, which would pin an absolutely placed element to the left.
    auto spacer = std::make_shared<Engine::DocUi::VisualElement>();
    spacer->style.flexGrow = 1.0f;
    // The spacer stretches over the toggle and comes later in the child order; ignoring picks lets
    // taps through to it.
    spacer->pickingMode = Engine::DocUi::PickingMode::Ignore;
    row->Add(spacer);
    // The click handler copies alive and action, since the locals of this method are gone by the
    // time of a tap.
    auto addButton = [&](const char* label, float rightMargin, void (OutputPanel::*action)()) {
        auto button = factory->GetButton(label, [alive, action] {
            if (auto panel = alive.lock(); panel && *panel) ((*panel)->*action)();
        });
        button->style.marginRight = Length::Pixels(rightMargin);
        button->style.width = Length::Pixels(50.0f);
        button->AddToClassList(UIStyles::valueCopyClass);
        row->Add(button);
    };
    addButton("More", 0.0f, &OutputPanel::ToggleConsoleTop);
    addButton("Clear", 2.0f, &OutputPanel::Clear);
    content->Add(row);
}

void OutputPanel::Setup() {
    // With the tester GUI disabled this subscribes to neither messages nor frame updates, yet the
    // visibility handler below is still installed.
    if (!OutputPanelNode()->generalConfiguration.disableTesterGUI) {
        logSubscription = Engine::Log::Subscribe([this](const Engine::LogMessage& entry) {
            // Before touching the panel: a worker's message is not the console's.
            if (!Utility::ThreadUtility::IsMainThread()) return;
            HandleLog(entry.message, entry.stackTrace, entry.type);
        });
        if (auto host = ::Core::GetService<Host::IEngineHostService>())
            updateSubscription = host->Update().Subscribe([this] { OnUpdate(); });
    }
    auto found = ::Core::GetService<TesterGUIService>();
    service = found;
    if (found) {
        // One handler slot: the panel chains behind what is there and drops out at Teardown.
        auto previous = found->OnVisibilityChanged();
        std::weak_ptr<OutputPanel*> target = visibilityTarget;
        // The earlier handler is held by value and called first, so this link passes the change on
        // even after its own panel is gone.
        found->SetOnVisibilityChanged([previous, target](bool visible) {
            if (previous) previous(visible);
            if (auto panel = target.lock(); panel && *panel) (*panel)->OnVisibilityChanged(visible);
        });
    }
}

void OutputPanel::Teardown() {
    // The subscriptions end first, so no captured message can land after the closing line that
    // Finish writes.
    logSubscription.Reset();
    updateSubscription.Reset();
    *visibilityTarget = nullptr;
    // A fresh pointer readies the panel for another Setup, while the handler installed before
    // still watches the old one.
    visibilityTarget = std::make_shared<OutputPanel*>(this);
    if (logWriter) Finish();
}

bool OutputPanel::IsVisible() const {
    auto shown = container.lock();
    // Reads the container's display, not the isVisible flag that OnVisibilityChanged sets, so the
    // two can differ. With no container set, or one already destroyed, the answer is true.
    return shown ? shown->style.display != Engine::DocUi::Display::None : true;
}

void OutputPanel::SetIsVisible(bool visible) {
    isVisible = visible;
    if (auto shown = container.lock())
        shown->style.display = visible ? Engine::DocUi::Display::Flex : Engine::DocUi::Display::None;
}

// Looks the service up again only when the cached weak pointer has expired or was never set. The
// result can still be null, so callers check it.
std::shared_ptr<TesterGUIService> OutputPanel::Service() {
    auto found = service.lock();
    if (!found) {
        found = ::Core::GetService<TesterGUIService>();
        service = found;
    }
    return found;
}

// Keeps a pointer to the list, not a copy, so the argument must be one of the panel's members and
// never a temporary. The count is read afresh through the lambda, so later additions need just a
// refresh, not another call.
void OutputPanel::SetListView(const MessageList& list) {
    lineHandler.SetBuffer(&list);
    listView->makeItem = [this] { return lineHandler.MakeItem(); };
    listView->bindItem = [this](Engine::DocUi::VisualElement& element, int index) { lineHandler.BindItem(element, index); };
    const MessageList* shown = &list;
    listView->SetItemsSource([shown] { return shown->Count(); });
    listView->selectionType = Engine::DocUi::SelectionType::None;
    refreshRequested = true;
}

const MessageList& OutputPanel::ShownList() const {
    if (liveFeed) return filtersEnabled ? filteredMessages : allMessages;
    return filtersEnabled ? filteredFileMessages : fileMessages;
}

void OutputPanel::HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
    (void)stackTrace;  // the console keeps none
    // Written into a shed line's storage: a steady stream of lines takes no memory.
    ConsoleMessage& entry = allMessages.Append();
    // A 40,000-byte text exceeds the limit of 32,768 and is stored as a prefix with the suffix
    // added; WriteLine below still gets the uncut message.
    if (message.size() > MaxKeptMessageBytes) {
        entry.message = Engine::Utf16::PrefixBytes(message, MaxKeptMessageBytes);
        entry.message += ConsoleLineHandler::TrimmedSuffix;
    } else {
        // A shed line too short for this one grows to a usual line's length at
        // once, so the ring stops growing its lines one by one.
        if (entry.message.capacity() < message.size()) entry.message.reserve(std::max(message.size(), KeptLineBytes));
        entry.message = message;
    }
    // The item may be a recycled one, so every field is written; a skipped field would show an
    // older line's value.
    entry.stackTrace.clear();
    entry.type = ConsoleMessage::TypeOf(type);
    // Counts on through Clear and shedding, so a later line does not take over the number of a
    // dropped one.
    entry.sequenceNumber = ++messageSequenceNumber;
    if (filtersEnabled && filter.ShouldDisplayMessage(entry)) filteredMessages.Add(entry);
    if (liveFeed) refreshRequested = true;
    if (autoScroll) scrollNeeded = true;
    if (logWriter && logWriter->AcceptsWrites()) logWriter->WriteLine(message);
}

void OutputPanel::OnUpdate() {
    // While hidden, both flags are left standing, so the first update after showing catches up
    // with one fill.
    if (!isVisible) return;
    const bool scroll = scrollNeeded && autoScroll && refreshRequested;
    // Dropped even when nothing is re-filled: a message captured during a replay sets scrollNeeded
    // alone, and must not make some later refresh jump to the end.
    scrollNeeded = false;
    if (!refreshRequested) return;
    // Cleared before the fill, so a request raised while filling survives to the next update.
    refreshRequested = false;
    // Scrolling re-fills the rows itself: one fill a frame either way.
    if (scroll) listView->ScrollToItem(-1);
    else listView->RefreshItems();
}

// Re-fills at once, even when hidden, and leaves refreshRequested as it is; Refresh waits for
// OnUpdate instead.
void OutputPanel::RefreshItems() { listView->RefreshItems(); }

// Empties the live lists only: a replayed file stays, as do the filter and the counter, so after
// 120 messages and a Clear the next one is number 121.
void OutputPanel::Clear() {
    allMessages.Clear();
    filteredMessages.Clear();
    refreshRequested = true;
}

bool OutputPanel::ClearMost() {
    const std::int32_t n = allMessages.Count();
    if (n < ClearMostMinimum) return false;
    // Integer division rounds the removed share down: 30 messages lose 20 and keep 10, 31 lose 20
    // and keep 11.
    allMessages.list.erase(allMessages.list.begin(), allMessages.list.begin() + (2 * n) / 3);
    // The filtered list follows, so it never holds more than the whole.
    if (filtersEnabled) FilterIncomingMessages();
    refreshRequested = true;
    return true;
}

void OutputPanel::SetFrameVisible(bool visible) {
    listView->style.SetBorderColors(Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    listView->style.SetBorderWidths(visible ? 2.0f : 0.0f);
    listView->style.marginTop = Length::Pixels(2.0f);
}

void OutputPanel::SetFilters(const std::vector<std::string>& filters, bool inverted) {
    std::vector<std::string> taken;
    // The filter lower-cases only the message text, so its strings must arrive lowered: {"Net",
    // ""} becomes {"net"}. An upper-case letter left in would never match.
    if (lineConfig->caseInsensitive) {
        for (const auto& text : filters)
            if (!text.empty()) taken.push_back(Engine::TextFormat::ToLowerInvariant(text));
    } else {
        taken = filters;
    }
    filter.SetFilters(taken, inverted);
    SetFilterEnabled(!taken.empty());
}

void OutputPanel::SetFilterEnabled(bool value) {
    filtersEnabled = value;
    filter.ignoreCase = lineConfig->caseInsensitive;
    if (!value) {
        DisplayStatusViaService("Filters disabled. ");
        SetListView(liveFeed ? allMessages : fileMessages);
        return;
    }
    if (liveFeed) {
        // Rebuilt from all kept messages, because HandleLog adds to the filtered list only while
        // filters are on.
        FilterIncomingMessages();
        SetListView(filteredMessages);
    } else {
        FilterFileMessages();
        SetListView(filteredFileMessages);
    }
    DisplayStatusViaService("Filtered " + std::to_string(filteredMessages.Count()) + " vs " +
                            std::to_string(allMessages.Count()) + " (" +
                            Engine::TextFormat::Join(", ", filter.filterStrings) + ")");
}

void OutputPanel::FilterIncomingMessages() {
    filteredMessages.Clear();
    for (const auto& message : allMessages.list)
        if (filter.ShouldDisplayMessage(message)) filteredMessages.Add(message);
}

void OutputPanel::FilterFileMessages() {
    filteredFileMessages.Clear();
    // filteredFileMessages has capacity 0 and sheds nothing. The copies keep their numbers, so
    // item 57 is still numbered 57 when the lines before it are filtered out.
    for (const auto& message : fileMessages.list)
        if (filter.ShouldDisplayMessage(message)) filteredFileMessages.Add(message);
}

void OutputPanel::StartLiveFeed() {
    liveFeed = true;
    // Capture went on during the replay, so allMessages already includes what was logged
    // meanwhile. fileMessages keeps the replayed lines until another file is opened.
    SetListView(filtersEnabled ? filteredMessages : allMessages);
    DisplayStatusViaService("Live feed started");
}

void OutputPanel::OpenFile(const std::string& path) {
    ConsoleLogFileReader::Result read = ConsoleLogFileReader::Read(path);
    // Returns before any list or flag changes, so a missing file leaves the view on the list it
    // had.
    if (!read.found) {
        Log::Error("File not found: " + path);
        return;
    }
    Log::Info("Opening file: " + path);
    if (!read.readError.empty()) Log::Error("[TesterGUI] Could not read all of " + path + ": " + read.readError);
    const std::size_t kept = read.lines.size();
    fileMessages = MessageList(std::move(read.lines));
    liveFeed = false;
    if (filtersEnabled) {
        FilterFileMessages();
        SetListView(filteredFileMessages);
    } else {
        SetListView(fileMessages);
    }
    if (read.cut)
        DisplayStatusViaService("Replaying " + std::to_string(kept) + " of " + std::to_string(read.linesSeen) + " lines");
}

void OutputPanel::StartRecordingLog(bool previous) {
    if (logWriter) {
        DisplayStatusViaService("Already in record");
        return;
    }
    Engine::World* world = ::Core::World();
    const Engine::DateTime now = world != nullptr ? world->clock().Now() : Engine::DateTime();
    const std::string stem = std::string(previous ? "Log " : "Partial ") + Engine::TextFormat::FormatDateTime(now, "yy-MM-dd HH-mm-ss");
    // If this throws, logWriter is still null, so IsRecording stays false and another start is
    // possible.
    logWriter = std::make_unique<ConsoleLogRecording>(FreeRecordingPath(stem));
    if (auto* handler = TesterGUIDocumentHandler::Instance())
        quitSubscription = handler->OnApplicationQuitEvent.Subscribe([this] { Finish(); });
    int written = 0;
    if (previous) {
        // Reads allMessages, so an active filter leaves nothing out, but messages already shed or
        // cleared are missing and long ones are in their cut form.
        for (const auto& message : allMessages.list) {
            logWriter->WriteLine(message.message);
            ++written;
        }
    }
    if (Service())
        DisplayStatusViaService("Wrote " + std::to_string(written) + " messages to " +
                                logWriter->path().filename().string() + ", will carry on writing");
}

void OutputPanel::StopRecordingLog() {
    if (!logWriter) {
        DisplayStatusViaService("Was stopped already.");
        return;
    }
    // Closes without the final line that Finish writes, so the two endings can be told apart in
    // the file.
    logWriter.reset();
    quitSubscription.Reset();
    DisplayStatusViaService("Stopped recording log.");
}

void OutputPanel::Finish() {
    // Both Teardown and the quit event lead here; whichever comes second finds no writer and
    // returns.
    if (!logWriter) return;
    logWriter->WriteLine("Log closed normally");
    logWriter.reset();
    quitSubscription.Reset();
}

void OutputPanel::DisplayStatusViaService(const std::string& message) {
    if (auto found = Service()) found->DisplayStatus(message);
}

void OutputPanel::ToggleConsoleTop() {
    // Each missing piece throws to the single catch below, which logs it. These checks come before
    // SetValue, so a failed one toggles nothing.
    try {
        auto found = Service();
        if (!found) throw std::runtime_error("no TesterGUIService");
        auto tool = found->Console() ? found->Console()->consoleFoldout.lock() : nullptr;
        if (!tool) throw std::runtime_error("no console tool panel");
        auto foldout = tool->foldout();
        if (!foldout) throw std::runtime_error("the console tool panel has no foldout");
        foldout->SetValue(!foldout->value());
        for (auto* up = foldout->parent(); up != nullptr; up = up->parent()) {
            if (auto* scroll = Engine::DocUi::ElementAs<Engine::DocUi::ScrollView>(up)) {
                scroll->ScrollTo(*foldout);
                break;
            }
        }
        listView->ScrollToItemById(1);
    } catch (const std::exception& error) {
        Log::Error(std::string("[ TesterGUI:GetConsoleTop] Exception ") + error.what());
    }
}

}  // namespace Lumora::TesterGUI::Output
