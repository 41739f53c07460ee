/*
 * Registers with the tutorial manager to fill a position, and when executed merely logs that
 * position, once per object.
 */
#include "game/ftue/TutorialStepStandIn.h"

#include "engine/log/Log.h"
#include "game/ftue/FTUEManager.h"

#include <string>

namespace Game {

void TutorialStepStandIn::Start() {
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->RegisterFTUE(*this);
}

void TutorialStepStandIn::Execute() {
    if (logged_) return;
    logged_ = true;
    Engine::Log::Info("Tutorial at position " + std::to_string(ftueIndex) + " is not built yet", name());
}

}  // namespace Game
