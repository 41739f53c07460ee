/*
 * Forwards calls from the customer code to services that a scene may lack. It keeps no state: a
 * hook looks up its service at the call, and a missing one turns into no action or a fixed answer.
 * Callers therefore need no null checks of their own, but they do have to respect the boolean
 * results.
 */
#include "game/customers/CustomerHooks.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/HapticManager.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/PointerOverUIChecker.h"
#include "game/core/effects/RewardCountTextEffect.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/upgrades/rv/RvManager.h"

namespace Game {

bool CustomerHooks::PointerOverUI() {
    PointerOverUIChecker* checker = PointerOverUIChecker::Instance();
    return checker != nullptr && checker->IsPointerOverUIElement();
}

bool CustomerHooks::CameraCountsTap() { return CameraMover::IsTap(false); }

void CustomerHooks::PlayLightVibration() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->PlayLightViberation();
}

void CustomerHooks::OpenOrderMachinePanel() {
    if (MissionInfoFocus* focus = MissionInfoFocus::Instance()) focus->OpenOrderMachinePanel();
}

void CustomerHooks::ShowFloatingText(std::string_view pool, Engine::Vector3 position, const std::string& text) {
    if (ObjectPooling::Instance == nullptr) return;
    Engine::GameObject* label = ObjectPooling::Instance->SpawnFromPool(pool, position, Engine::Quaternion::identity());
    if (label == nullptr) return;
    // The effect's own text field is preferred; a label without one gets the text in the first
    // text component found below it.
    if (auto* effect = label->GetComponent<RewardCountTextEffect>(); effect != nullptr && effect->rewardText) {
        effect->rewardText->SetText(text);
    } else if (auto* plain = label->GetComponentInChildren<Engine::Text>()) {
        plain->SetText(text);
    }
}

void CustomerHooks::ReleaseToPool(int poolType, Engine::GameObject& object) {
    if (GenericObjectPooling::instance != nullptr &&
        GenericObjectPooling::instance->ReleseObject(static_cast<PoolType>(poolType), object)) {
        return;
    }
    // Detached from its parent so that it no longer moves with or depends on the former holder,
    // then hidden. It is not destroyed here.
    object.transform().SetParent(nullptr);
    object.SetActive(false);
}

void CustomerHooks::OpenVipCustomerRvPopup(Customer& customer) {
    if (RvManager* rv = RvManager::Instance()) rv->OpenVipCustomerRvPopup(customer);
}

bool CustomerHooks::MachineUnlockTutorialTakes(CustomerMover& mover) {
    FTUEManager* ftue = FTUEManager::Instance();
    Customer* customer = mover.customer.Get();
    // One held customer at a time.
    if (ftue == nullptr || customer == nullptr || FTUEManager::customer) return false;
    // The check precedes the trigger because a true result makes CustomerMover::CheckCanOrder skip
    // its ordering routine; false has to mean that the customer was left alone.
    if (!ftue->CheckForMachineUnlockTargetCustomer()) return false;
    ftue->TriggerMachineUnlockFTUE(*customer);
    return true;
}

void CustomerHooks::CheckForFTUETrigger() {
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->CheckForFTUETrigger();
}

bool CustomerHooks::SfxOn() {
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager sound counts as on, so reward sounds still play.
    return audio == nullptr || audio->sfxOn;
}

// Writes `point` only on success. MakeCustomerMoveOut depends on this: it presets the customer's
// own position and keeps it when no exit is found.
bool CustomerHooks::RandomExitPoint(Engine::Vector3& point) {
    GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    if (registry == nullptr) return false;
    Engine::Ref<Engine::Transform> exit = registry->GetRandomExitPoints();
    if (!exit) return false;
    point = exit->position();
    return true;
}

void CustomerHooks::KillTweens(Engine::World& world, const Engine::Object& target) {
    // The target is matched by its address, so pass the very object the tweens were started on;
    // the grab collider passes the item's transform, not the item.
    if (auto* tweens = world.FindSystem<Engine::TweenSystem>()) tweens->KillTarget(&target);
}

}  // namespace Game
