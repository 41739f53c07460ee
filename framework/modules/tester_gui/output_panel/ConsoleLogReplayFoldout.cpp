/*
 * Builds the panel for recording the console to a file and for replaying recorded files. The
 * buttons delegate to the output panel, which does the recording and loading; this class keeps
 * their enabled state in step with it. Buttons and panel are held weakly, so callbacks and state
 * changes skip those that are gone. Starting, stopping and refilling all end in the same method
 * that sets the recording buttons.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleLogReplayFoldout.h"

#include <exception>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/FileListing.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/Utf16.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/output_panel/OutputPanel.h"
#include "framework/modules/tester_gui/styles/UIStyles.h"

namespace Lumora::TesterGUI::Output {

using Styles::UIStyles;

void ConsoleLogReplayFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    auto foldout = std::dynamic_pointer_cast<Engine::DocUi::Foldout>(factory->Content());
    foldout_ = foldout;
    if (!foldout) return;
    auto service = ::Core::GetService<TesterGUIService>();
    service_ = service;
    console_ = service ? service->Console() : nullptr;
    std::weak_ptr<ConsoleLogReplayFoldout> self = weak_from_this();

    factory->AddLabel("Record control");
    auto recordAll = factory->GetButton(RecordAllButtonLabel, [self] {
        if (auto tool = self.lock()) tool->StartRecording(true);
    });
    recordAll->AddToClassList(UIStyles::confirmButton);
    auto record = factory->GetButton(RecordButtonLabel, [self] {
        if (auto tool = self.lock()) tool->StartRecording(false);
    });
    record->AddToClassList(UIStyles::confirmButton);
    auto stop = factory->GetButton(StopButtonLabel, [self] {
        if (auto tool = self.lock()) tool->StopRecording();
    });
    // The marker goes through the engine log, not straight into the recording. Without a world
    // there is no clock, and a default time is written.
    auto marker = factory->GetButton(LogMarkerButtonLabel, [] {
        Engine::World* world = ::Core::World();
        const Engine::DateTime now = world != nullptr ? world->clock().Now() : Engine::DateTime();
        Engine::Log::Info("[Manual log marker placed] " + Engine::TextFormat::FormatInvariant(now));
    });
    std::weak_ptr<OutputPanel> panel = console_;
    auto live = factory->GetButton(LiveButtonLabel, [panel] {
        if (auto shown = panel.lock()) shown->StartLiveFeed();
    });
    live->AddToClassList(UIStyles::cancelButton);
    for (const auto& button : {recordAll, record, stop, marker, live}) factory->Add(button);
    // The members must be set before SetRecordingState and AddLogFileList below: the first reaches
    // the buttons through them, and the second copies live_ into the file buttons' callbacks.
    recordAll_ = recordAll;
    record_ = record;
    stop_ = stop;
    marker_ = marker;
    live_ = live;
    // There is nothing to return from until a file has been opened; the file buttons enable it.
    live->SetEnabled(false);
    // A recording that runs on across shows keeps its buttons in the recording state.
    auto console = console_.lock();
    SetRecordingState(console && console->IsRecording());
    AddLogFileList(*factory);
}

// Creating the file can throw. The error is then shown as a status text and the buttons go back to
// the idle state, so another attempt is possible.
void ConsoleLogReplayFoldout::StartRecording(bool previous) {
    auto console = console_.lock();
    if (!console) return;
    try {
        console->StartRecordingLog(previous);
    } catch (const std::exception& error) {
        console->DisplayStatusViaService(std::string("Could not start recording: ") + error.what());
        SetRecordingState(false);
        return;
    }
    // Asks the console instead of assuming success, so the buttons show what it reports.
    SetRecordingState(console->IsRecording());
    Engine::Log::Info(StartedWritingLog);
}

// Ends the recording first and then puts the console back on the live feed. The buttons return to
// idle even if the console no longer exists.
void ConsoleLogReplayFoldout::StopRecording() {
    if (auto console = console_.lock()) {
        console->StopRecordingLog();
        console->StartLiveFeed();
    }
    SetRecordingState(false);
}

// Start and stop buttons are exact opposites, so a second recording cannot be started from here
// while one runs; the marker is offered just during a recording.
void ConsoleLogReplayFoldout::SetRecordingState(bool recording) {
    if (auto button = recordAll_.lock()) button->SetEnabled(!recording);
    if (auto button = record_.lock()) button->SetEnabled(!recording);
    if (auto button = stop_.lock()) button->SetEnabled(recording);
    if (auto button = marker_.lock()) button->SetEnabled(recording);
}

// Lists the *.log files of the persistent data folder as found at the time of the fill; files
// added later appear at the next one. MaxListedFiles limits the buttons, while the label at the
// end gives the full number found.
void ConsoleLogReplayFoldout::AddLogFileList(IElementFactory& factory) {
    auto list = factory.AddSubFoldout("Log files");
    list->Clear();
    const std::string folder = Host::Application::PersistentDataPath();
    const auto files = Engine::FileListing::MatchingFiles(folder, "*.log");
    std::weak_ptr<OutputPanel> panel = console_;
    std::weak_ptr<Engine::DocUi::Button> live = live_;
    for (std::size_t i = 0; i < files.value.size() && i < MaxListedFiles; ++i) {
        const std::string path = files.value[i].string();
        const std::string name = files.value[i].filename().string();
        // The path is captured by value because the file list is local and gone by the time of a
        // click.
        auto button = factory.GetButton(name, [panel, live, path] {
            auto shown = panel.lock();
            if (!shown) return;
            shown->DisplayStatusViaService("Loading " + path);
            shown->OpenFile(path);
            if (auto liveButton = live.lock()) liveButton->SetEnabled(true);
        });
        // Long names get a smaller font: 20 code units still use 11, while 21 use 9.
        button->style.fontSize = Engine::Utf16::Length(name) > 20 ? 9.0f : 11.0f;
        button->style.marginLeft = Engine::DocUi::Length::Pixels(-30.0f);
        list->Add(button);
    }
    list->Add(factory.GetLabel("Found " + std::to_string(files.value.size()) + " *.log files in " + folder));
    // Nine files give true and ten give false, so a long list starts folded; setting it this way
    // raises no change callback.
    list->SetValueWithoutNotify(files.value.size() < 10);
}

}  // namespace Lumora::TesterGUI::Output
