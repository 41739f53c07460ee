#include "game/customers/CustomerHooks.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

bool CustomerHooks::PointerOverUI(Engine::World& world) {
    (void)world;
    return false;
}

bool CustomerHooks::CameraCountsTap() { return true; }

void CustomerHooks::PlayLightVibration() {}

void CustomerHooks::OpenOrderMachinePanel() {}

void CustomerHooks::ShowFloatingText(Engine::World& world, std::string_view pool, Engine::Vector3 position, const std::string& text) {
    (void)world;
    (void)position;
    (void)pool;
    (void)text;
}

void CustomerHooks::ReleaseToPool(int poolType, Engine::GameObject& object) {
    (void)poolType;
    // Until the pools exist a returned item only leaves play.
    object.transform().SetParent(nullptr);
    object.SetActive(false);
}

void CustomerHooks::OpenVipCustomerRvPopup(Customer& customer) {
    (void)customer;
    Engine::Log::Info("VIP offer not available yet");
}

bool CustomerHooks::MachineUnlockTutorialTakes(CustomerMover& mover) {
    (void)mover;
    return false;
}

void CustomerHooks::CheckForFTUETrigger() {}

bool CustomerHooks::SfxOn() { return true; }

void CustomerHooks::KillTweens(Engine::World& world, const Engine::Object& target) {
    if (auto* tweens = world.FindSystem<Engine::TweenSystem>()) tweens->KillTarget(&target);
}

}  // namespace Game
