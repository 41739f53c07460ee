/*
 * Connects customer upgrades and serving counts to missions, the save and a shared upgrade effect.
 * Raising the eating speed changes the saved level, triggers a save, then pushes mission progress
 * and plays the effect; the other mission checks change no saved value here and expect it to be up
 * to date already. Save access goes through a manager found in Start, and until it is there the
 * upgrade does nothing and the queries return 0.
 */
#include "game/customers/CustomerDataManager.h"

#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/save/StoredCount.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>

namespace Game {

void CustomerDataManager::Awake() {
    if (customerDataManager == nullptr) customerDataManager = this;
}

void CustomerDataManager::OnDestroy() {
    if (customerDataManager == this) customerDataManager = nullptr;
}

void CustomerDataManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    // An effect already assigned is kept; the registry's one only fills an empty field.
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance(); registry != nullptr && !upgradeEffect) {
        upgradeEffect = registry->upgradeEffect;
    }
}

// Takes no payment; it only applies the level. At the highest level the level stays put, but the
// save, mission push and effect still happen.
void CustomerDataManager::UpgradeCustomerEatingTime() {
    if (!saveDatasManager) return;
    UpgradeDatas& eating = saveDatasManager->allSaveDatas.customerEatingSpeedData.eatingSpeedUpgradeDatas;
    // With a maximum of 5, level 3 becomes 4 and level 5 stays 5. The upper bound is held at 0 or
    // more because std::clamp needs its low bound not to exceed its high one.
    eating.level = std::clamp(eating.level + 1, 0, std::max(0, eating.maxLevel));
    saveDatasManager->TriggerSaveData();
    UpdateMissionProgress(customerEatingTimeUpgradeMissions);
    PlayUpgradeEffect();
}

double CustomerDataManager::GetEatingTimeUpgradeCostValue() const {
    if (!saveDatasManager) return 0.0;
    return ValuesCalculator::CalculateCostWithPercentage(saveDatasManager->allSaveDatas.customerEatingSpeedData.eatingSpeedUpgradeDatas);
}

// For an upgrade applied elsewhere: pushes the missions and plays the effect without touching a
// level.
void CustomerDataManager::CheckForEarningUpgradeMissions() {
    UpdateMissionProgress(customerEarningUpgradeMissions);
    PlayUpgradeEffect();
}

// UpgradeCustomerEatingTime already does both of these steps itself, so calling this after it
// would push the missions and play the effect twice.
void CustomerDataManager::CheckForEatingTimeUpgradeMissions() {
    UpdateMissionProgress(customerEatingTimeUpgradeMissions);
    PlayUpgradeEffect();
}

void CustomerDataManager::CheckForReachCustomersMissions() { UpdateMissionProgress(reachCustomersMissions); }
void CustomerDataManager::CheckForServeCustomerMissions() { UpdateMissionProgress(serveCustomersMissions); }
void CustomerDataManager::CheckServeVipCustomersMissions() { UpdateMissionProgress(serveVIPCustomersMissions); }

// Adds the four saved counters for dining, VIP, drive-through and drone customers; a new kind of
// customer has to be added here to count in the total.
std::int32_t CustomerDataManager::GetTotalCountOfCustomersServed() const {
    if (!saveDatasManager) return 0;
    const AllSaveDatas& save = saveDatasManager->allSaveDatas;
    return StoredCount::Sum(save.diningcustomersServed, save.vipCustomersServed, save.drivethruCustomersServed,
                            save.droneCustomersServed);
}

void CustomerDataManager::PlayUpgradeEffect() { PlayEffectAt(upgradeEffect, effectTransform); }

// One effect object is moved to wherever it is needed, taking the target's position, rotation and
// local scale before it plays. Without a target it plays where it last stood.
void CustomerDataManager::PlayEffectAt(const Engine::Ref<Engine::ParticleSystem>& effect, const Engine::Ref<Engine::GameObject>& at) {
    if (!effect) return;
    if (at) {
        effect->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
        effect->transform().SetLocalScale(at->transform().localScale());
    }
    effect->Play();
}

// The mission checks above all pass through here, each with its own list, so a change here affects
// them all.
void CustomerDataManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

}  // namespace Game
