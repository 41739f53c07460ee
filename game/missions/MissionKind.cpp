/*
 * Takes a mission from activation to completion. Activation reads the player's standing and either
 * completes the saved row at once or puts the mission in its owner's list to wait for pushes. Each
 * push advances the row that the chain finds by id and copies the value into the mission's own
 * record. A row that reaches its target goes through CompleteRow to the chain, and the mission
 * then leaves its list. Saving and the UI refresh come last, so both see the finished state.
 */
#include "game/missions/MissionKind.h"

#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerDataManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionsManager.h"

#include <algorithm>
#include <vector>

namespace Game {

void MissionKind::Start() {
    if (!missionManager) missionManager = MissionsManager::Instance();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (missionManager) missionManager->RegisterMission(*this);
}

AllSaveDatas* MissionKind::Save() const {
    SaveDatasManager* save = SaveManager();
    return save != nullptr ? &save->allSaveDatas : nullptr;
}

void MissionKind::ActivateMission() {
    missionActive = true;
    // The standing is read before joining, so a mission whose target is already met completes here
    // and never waits for pushes.
    if (ReadStanding()) {
        MarkMissionAsCompleted();
        return;
    }
    if (!Join()) {
        Engine::Log::Info("Mission " + std::to_string(missionDatas.missionID) + ": nothing in this scene tracks it; it stays open",
                          name());
    }
}

void MissionKind::OnMissionStart() {
    OnMissionStartEvent.Invoke();
    Engine::Log::Info("Mission Start Called", name());
}

// The sum is held between 0 and the target: 8 plus a push of 5 against a target of 10 gives 10,
// not 13. The default Reached compares for equality, so it relies on this cap. The inner max keeps
// the upper bound from dropping below the lower one, which std::clamp requires.
float MissionKind::Advance(float current, std::int32_t valueToIncrease) const {
    return std::clamp(current + static_cast<float>(valueToIncrease), 0.0f, std::max(0.0f, missionDatas.toValue));
}

void MissionKind::CompleteRow(std::int32_t missionID) {
    MissionsManager* chain = Chain();
    if (chain == nullptr) return;
    MissionProgress* row = chain->FindRow(missionID);
    if (row == nullptr) return;
    // Set before the chain is told, because its exclamation mark check reads this flag. The chain
    // also runs hooks that may change the rows, so the row is looked up again afterwards.
    row->missionsCompleted = true;
    chain->MissionCompleted(*row);
    if (MissionProgress* again = chain->FindRow(missionID)) {
        const CustomerDataManager* customers = CustomerDataManager::Instance();
        again->customerCountWhenMissionCompleted = customers != nullptr ? customers->GetTotalCountOfCustomersServed() : 0;
    }
}

void MissionKind::UpdateMissionProgress(std::int32_t valueToIncrease) {
    const std::int32_t id = missionDatas.missionID;
    MissionsManager* chain = Chain();
    if (chain != nullptr) {
        MissionProgress* row = chain->FindRow(id);
        if (row != nullptr && !row->missionsCompleted) {
            row->missionDatas.currentValue = Advance(row->missionDatas.currentValue, valueToIncrease);
            missionDatas.currentValue = row->missionDatas.currentValue;
            // Decided before the HUD event fires, so the row pointer isn't needed once listeners
            // have run.
            const bool reached = Reached(row->missionDatas.currentValue, row->missionDatas.toValue);
            MissionHUD::updateHud.Invoke();
            if (reached) {
                CompleteRow(id);
                // This shrinks the owner list while a push may be going through it, which is why
                // PushMissionProgress walks a copy.
                Leave();
            }
        }
    }
    if (SaveDatasManager* save = SaveManager()) save->TriggerSaveData();
    if (chain != nullptr) chain->UpdateUI();
}

void MissionKind::MarkMissionAsCompleted() {
    const std::int32_t id = missionDatas.missionID;
    MissionsManager* chain = Chain();
    if (chain != nullptr) {
        if (MissionProgress* row = chain->FindRow(id)) {
            row->missionDatas.currentValue = row->missionDatas.toValue;
            missionDatas.currentValue = missionDatas.toValue;
            CompleteRow(id);
        }
    }
    if (SaveDatasManager* save = SaveManager()) save->TriggerSaveData();
    if (chain != nullptr) chain->UpdateUI();
}

bool MissionKind::Join() {
    MissionList* list = OwnerList();
    if (list == nullptr) return false;
    JoinList(*list, *this);
    return true;
}

bool MissionKind::LevelReached(std::int32_t level) {
    // Stored even when the target isn't met: level 3 against a target of 5 leaves 3 in the record
    // and returns false, and AddNewMission then copies that 3 into the new row.
    SetStanding(static_cast<float>(level));
    return static_cast<float>(level) >= missionDatas.toValue;
}

FoodProductionMachine* MissionKind::MachineOf(FoodType foodType) {
    FoodProductionManager* machines = FoodProductionManager::Instance();
    if (machines == nullptr) return nullptr;
    for (const Engine::Ref<FoodProductionMachine>& machine : machines->allMachines)
        if (machine && machine->foodMachineType == foodType) return machine.Get();
    return nullptr;
}

SaveDatasManager* MissionKind::SaveManager() const {
    // The fallback covers calls that arrive before Start has filled the reference.
    return saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
}

MissionsManager* MissionKind::Chain() const {
    return missionManager ? missionManager.Get() : MissionsManager::Instance();
}

void MissionKind::Leave() {
    if (MissionList* list = OwnerList()) LeaveList(*list, *this);
}

// A second entry for the same mission would make one action count twice, so joining again changes
// nothing.
void MissionKind::JoinList(MissionList& list, IMissions& mission) {
    for (const Engine::Ref<IMissions>& entry : list)
        if (entry.Get() == &mission) return;
    list.emplace_back(&mission);
}

void MissionKind::LeaveList(MissionList& list, const IMissions& mission) {
    std::erase_if(list, [&mission](const Engine::Ref<IMissions>& entry) { return entry.Get() == &mission; });
}

}  // namespace Game
