#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/docui/Button.h"
#include "engine/docui/Foldout.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI {
class TesterGUIService;
}

namespace Lumora::TesterGUI::Output {

class OutputPanel;

// "Console Log Files": records the console to "Log "/"Partial " files in the
// persistent folder, places markers, lists the *.log files found there (at
// the fill) and replays a chosen one. Hidden unless the node shows it.
class ConsoleLogReplayFoldout : public ITesterGUIFoldout, public std::enable_shared_from_this<ConsoleLogReplayFoldout> {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.Output.ConsoleLogReplayFoldout";
    static constexpr const char* RecordAllButtonLabel = "Save current and record";
    static constexpr const char* RecordButtonLabel = "Record from now on";
    static constexpr const char* StopButtonLabel = "Stop and back to live";
    static constexpr const char* StartedWritingLog = "Started writing log";
    static constexpr const char* LogMarkerButtonLabel = "Log a marker";
    static constexpr const char* LiveButtonLabel = "Switch to live console";
    // Buttons listed at most; the count label stays exact.
    static constexpr std::size_t MaxListedFiles = 200;

    std::string Name() const override { return "Console Log Files"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;

private:
    void StartRecording(bool previous);
    void StopRecording();
    void SetRecordingState(bool recording);
    void AddLogFileList(IElementFactory& factory);

    std::weak_ptr<Engine::DocUi::Foldout> foldout_;
    std::weak_ptr<TesterGUIService> service_;
    std::weak_ptr<OutputPanel> console_;
    std::weak_ptr<Engine::DocUi::Button> recordAll_;
    std::weak_ptr<Engine::DocUi::Button> record_;
    std::weak_ptr<Engine::DocUi::Button> stop_;
    std::weak_ptr<Engine::DocUi::Button> marker_;
    std::weak_ptr<Engine::DocUi::Button> live_;
};

}  // namespace Lumora::TesterGUI::Output
