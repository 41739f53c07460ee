#include "game/ftue/OnboardingStandIn.h"

#include "engine/log/Log.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

void OnboardingStandIn::Awake() {
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->RunOnboardingStandIn();
    else Engine::Log::Error("Onboarding: no tutorial manager in the scene", name());
}

}  // namespace Game
