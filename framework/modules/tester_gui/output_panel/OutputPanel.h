#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/docui/ListView.h"
#include "engine/log/Log.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLineHandler.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLogRecording.h"
#include "framework/modules/tester_gui/output_panel/ConsoleMessageFilter.h"
#include "framework/modules/tester_gui/output_panel/IVisualElement.h"
#include "framework/modules/tester_gui/output_panel/MessageList.h"
#include "framework/modules/tester_gui_interface/IElementFactory.h"

namespace Lumora::TesterGUI {
class TesterGUIService;
}

namespace Lumora::TesterGUI::Output {

class ConsoleFoldout;

// The tester GUI's live log view: captures every main-thread engine log
// message from Setup on into a bounded list, shows all of them, the filtered
// ones or a replayed file in a virtualised list under a header row, re-fills
// the list at most once per frame while visible, and appends each message to
// an open recording. Main thread only.
class OutputPanel : public IVisualElement {
public:
    static constexpr std::int32_t MaxBufferLength = 100000;
    static constexpr std::int32_t DefaultBufferLength = 3000;
    static constexpr std::int32_t DefaultRemoveChunk = 100;
    // A captured text longer than this is kept cut (recordings get it whole).
    static constexpr std::size_t MaxKeptMessageBytes = 32 * 1024;
    // The storage a kept line grows to at least when it must grow.
    static constexpr std::size_t KeptLineBytes = 256;
    static constexpr std::int32_t ClearMostMinimum = 30;
    static constexpr float HeaderHeight = 40.0f;

    explicit OutputPanel(std::shared_ptr<IElementFactory> factory);
    ~OutputPanel() override;
    OutputPanel(const OutputPanel&) = delete;
    OutputPanel& operator=(const OutputPanel&) = delete;

    void Setup();
    void Teardown();
    std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() override { return content; }

    bool IsVisible() const;
    void SetIsVisible(bool visible);
    void SetConsoleContainer(const std::shared_ptr<Engine::DocUi::VisualElement>& element) { container = element; }
    std::shared_ptr<TesterGUIService> Service();

    void Refresh() { refreshRequested = true; }
    void RefreshItems();
    void Clear();
    bool ClearMost();
    void SetFrameVisible(bool visible);
    void SetFilters(const std::vector<std::string>& filters, bool inverted);
    void SetFilterEnabled(bool value);
    void StartLiveFeed();
    void OpenFile(const std::string& path);
    // Throws std::runtime_error when the file cannot be created; no recording is open then.
    void StartRecordingLog(bool previous);
    void StopRecordingLog();
    void Finish();
    bool IsRecording() const { return logWriter != nullptr; }
    const std::filesystem::path* RecordingPath() const { return logWriter ? &logWriter->path() : nullptr; }

    void HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogType type);
    void OnUpdate();
    void OnVisibilityChanged(bool visible) { isVisible = visible; }
    void DisplayStatusViaService(const std::string& message);

    // What the rows show now.
    const MessageList& ShownList() const;
    Engine::DocUi::ListView& ListView() const { return *listView; }
    bool LiveFeed() const { return liveFeed; }
    bool FiltersEnabled() const { return filtersEnabled; }

    MessageList allMessages;
    std::shared_ptr<ConsoleLineHandlerConfiguration> lineConfig;
    bool autoScroll = true;
    std::weak_ptr<ConsoleFoldout> consoleFoldout;
    ConsoleLineHandler lineHandler;
    std::shared_ptr<Engine::DocUi::VisualElement> content;
    std::shared_ptr<Engine::DocUi::ListView> listView;
    std::shared_ptr<IElementFactory> factory;
    ConsoleMessageFilter filter;
    MessageList filteredMessages;
    MessageList filteredFileMessages{0, 0};
    MessageList fileMessages{0, 0};
    bool scrollNeeded = false;
    bool filtersEnabled = false;
    bool refreshRequested = false;
    std::unique_ptr<ConsoleLogRecording> logWriter;
    bool liveFeed = true;
    std::int32_t messageSequenceNumber = 0;
    bool isVisible = true;

private:
    void SetListView(const MessageList& list);
    void FilterIncomingMessages();
    void FilterFileMessages();
    void BuildHeaderRow();
    void ToggleConsoleTop();

    std::weak_ptr<Engine::DocUi::VisualElement> container;
    std::weak_ptr<TesterGUIService> service;
    Engine::LogSubscription logSubscription;
    Engine::Subscription updateSubscription;
    Engine::Subscription quitSubscription;
    // Cleared at Teardown: the service's visibility handler then passes over this panel.
    std::shared_ptr<OutputPanel*> visibilityTarget;
    // What the header's controls reach the panel through; cleared when it goes.
    std::shared_ptr<OutputPanel*> lifeline;
};

}  // namespace Lumora::TesterGUI::Output
