#include "framework/garnisher/orvex_facade/Orvex.h"

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/log/Log.h"

namespace Lumora {
namespace {

// Marks a world whose facade was started.
class OrvexStarted final : public Engine::WorldSystem {
public:
    explicit OrvexStarted(Engine::World& world) : WorldSystem(world) {}
};

}  // namespace

bool Orvex::IsStarted(const Engine::World& world) { return world.FindSystem<OrvexStarted>() != nullptr; }

void Orvex::StartOrvex(Engine::World& world) {
    if (IsStarted(world)) return;
    world.GetSystem<OrvexStarted>();
    InitializationStartEvent.Invoke();
    Engine::GameObject& object = world.CreateGameObject(ObjectName);
    world.DontDestroyOnLoad(object);
    // The core hook joins here once the service host starts services.
}

bool Orvex::IsRewardedReady(std::string_view, bool) { return false; }

void Orvex::ShowRewarded(std::string_view placement) {
    Engine::Log::Warning("[Orvex] no rewarded ad controller; nothing shown for " + std::string(placement));
}

bool Orvex::IsInterstitialReady(std::string_view) { return false; }

void Orvex::ShowInterstitial(std::string_view placement) {
    Engine::Log::Warning("[Orvex] no interstitial controller; nothing shown for " + std::string(placement));
}

void Orvex::ShowBanner() {}

void Orvex::HideBanner() {}

}  // namespace Lumora
