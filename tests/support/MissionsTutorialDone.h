#pragma once
// A runner data folder whose player has done the onboarding and the missions tutorial: the first
// start opens the HUD and the supply systems at once, as that tutorial's end
// leaves them, for stories that are not about that tutorial.
#include <filesystem>

#include "engine/storage/Prefs.h"
#include "game/ftue/TutorialKeys.h"
#include "tests/support/ReturningPlayer.h"

namespace TestSupport {

inline void MarkMissionsTutorialDone(const std::filesystem::path& dataFolder) {
    MarkOnboardingDone(dataFolder);
    auto prefs = Engine::Prefs::OpenFile(dataFolder / "persistent" / "prefs.db");
    prefs->SetInt(Game::TutorialKeys::MissionFTUEDone, 1);
    prefs->Flush();
}

}  // namespace TestSupport
