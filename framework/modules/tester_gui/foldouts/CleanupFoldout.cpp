/*
 * Builds the cleanup panel and carries out its actions. FillContent only registers them and
 * deletes nothing itself; the work starts when an action is confirmed or pressed. Each callback
 * therefore looks up the world, the service or the factory at that moment and does nothing with
 * one that is gone. The two clearing helpers report their outcome as result lines in the panel.
 */
#include "framework/modules/tester_gui/foldouts/CleanupFoldout.h"

#include <filesystem>
#include <vector>

#include "engine/core/EngineInfo.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/FolderContents.h"
#include "engine/storage/Prefs.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIService.h"

namespace Lumora::TesterGUI {

namespace {

// Joins names for the result line: "a" and "b" give "a, b", and an empty list gives "nothing", so
// the sentence around it still reads.
std::string CleanupJoined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "nothing" : text;
}

}  // namespace

void CleanupFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    // The actions keep the panel's factory weakly: it owns the elements that hold them.
    std::weak_ptr<IElementFactory> kept = factory;
    factory->AddLabel(Host::Application::PersistentDataPath());
    factory->AddConfirmation("Clear Persistent Data Path", [kept] {
        if (auto f = kept.lock()) ClearPersistentDataPath(*f);
    });
    factory->AddConfirmation(std::string("Clear ") + Engine::EngineInfo::PrefsName, [kept] {
        if (auto f = kept.lock()) ClearPrefs(*f);
    });
    factory->AddConfirmation("CrashTest", [kept] {
        // The crash goes through the main looper of Android, which this platform has not.
        if (auto f = kept.lock()) f->LogResult(CrashTestLine);
    });
    factory->AddConfirmation("Quit", [] {
        if (Engine::World* world = ::Core::World()) world->Quit();
    });
    // A plain button, without the confirmation the entries above ask for. Initialize is handed to
    // Deinitialize as its callback, not called on the next line, so the shutdown decides when the
    // restart runs.
    factory->AddButton("Core Reinit", [] {
        Engine::Log::Info(ReinitLine);
        ::Core::Deinitialize([] { ::Core::Initialize(); });
    });
}

void CleanupFoldout::ClearPersistentDataPath(IElementFactory& factory) {
    const std::filesystem::path folder = Host::Application::PersistentDataPath();
    // Announced before any work, so the panel names the folder whatever the outcome.
    factory.LogResult("Deleting the contents of " + folder.string() + " recursively");
    // A recording writes into the folder: it stops first.
    if (auto service = ::Core::GetService<TesterGUIService>())
        if (const auto& console = service->Console(); console && console->IsRecording()) console->StopRecordingLog();
    // The open store's files stay: deleting them under it would corrupt it.
    std::vector<std::filesystem::path> keep;
    // Without a world, or with a store that has no file path, the keep list stays empty.
    if (Engine::World* world = ::Core::World(); world != nullptr && !world->prefs().FilePath().empty()) {
        const std::filesystem::path store = world->prefs().FilePath();
        // The suffixes are those SQLite gives the side files of a database. A store at
        // "data/prefs.db" thus keeps that file, "data/prefs.db-wal", "data/prefs.db-shm" and
        // "data/prefs.db-journal".
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) keep.push_back(store.string() + suffix);
    }
    const Engine::FolderContents::Removal removal = Engine::FolderContents::RemoveAll(folder, keep);
    std::string line = "Deleted " + CleanupJoined(removal.removed) + "; kept " + CleanupJoined(removal.kept) +
                       " (the open preference store). Restart the game to start clean.";
    // Added to the line, not put in its place: after a partial failure the tester still sees what
    // was deleted and what was kept.
    if (!removal.Ok()) line += " Not everything could be deleted: " + removal.error;
    factory.LogResult(line);
}

void CleanupFoldout::ClearPrefs(IElementFactory& factory) {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return;
    // PrefsParam objects that already exist hold their value in memory, so emptying the store does
    // not reset them.
    world->prefs().DeleteAll();
    world->prefs().Save();
    factory.LogResult(std::string("Deleted every ") + Engine::EngineInfo::PrefsName +
                      " entry. The running game writes its state again at its next save.");
}

}  // namespace Lumora::TesterGUI
