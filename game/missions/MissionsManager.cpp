/*
 * Runs the chain of missions over the rows kept in the saved game. Missions register themselves,
 * and after a short wait the start-up routine repairs the loaded state, fills an empty list and
 * activates the open rows. From there a row is revealed by the timed check, completed by its
 * mission or by a skip, then claimed, which erases it and gives the next one. Callbacks along the
 * way may add or erase rows, so methods carry a mission id across them and look the row up again.
 */
#include "game/missions/MissionsManager.h"

#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineWaits.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerDataManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/missions/MissionsUIManager.h"

#include <algorithm>
#include <limits>

namespace Game {

void MissionsManager::Awake() {
    // The first instance keeps the slot; a later one doesn't replace it, and OnDestroy clears it
    // only for the instance that holds it.
    if (missionsManager == nullptr) missionsManager = this;
}

void MissionsManager::OnDestroy() {
    if (missionsManager == this) missionsManager = nullptr;
}

void MissionsManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!missionsUIManager) missionsUIManager = MissionsUIManager::Instance();
    // Until this pref is 1, Start leaves the chain alone and no mission is given or activated from
    // here.
    if (world().prefs().GetInt(FTUEManager::MissionFTUEDone, 0) == 1) {
        StartInitializeMissions();
        CheckToShowExclamationMark();
    }
}

std::vector<MissionProgress>* MissionsManager::Rows() {
    SaveDatasManager* save = saveDatasManager.Get();
    if (save == nullptr) save = SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas.missionsProgresses : nullptr;
}

// The pointer leads into the saved vector, so adding or erasing a row can invalidate it. Don't
// keep it across a callback; search again by id. The first match is returned.
MissionProgress* MissionsManager::FindRow(std::int32_t missionID) {
    std::vector<MissionProgress>* rows = Rows();
    if (rows == nullptr) return nullptr;
    for (MissionProgress& row : *rows)
        if (row.missionDatas.missionID == missionID) return &row;
    return nullptr;
}

void MissionsManager::RegisterMission(IMissions& mission) { missionDataContainers.emplace_back(&mission); }

// Returns the first registered mission with this id and passes over empty references, so callers
// must handle null for a row whose mission isn't in the scene.
IMissions* MissionsManager::GetMissionWithID(std::int32_t missionID) const {
    for (const Engine::Ref<IMissions>& kind : missionDataContainers) {
        IMissions* mission = kind.Get();
        if (mission != nullptr && mission->GetMissionDatas() != nullptr && mission->GetMissionDatas()->missionID == missionID)
            return mission;
    }
    return nullptr;
}

void MissionsManager::RepairLoadedState() {
    // Runs once per manager. Without a save manager the flag stays unset, so a later call can
    // still do the repair.
    if (repaired_ || !saveDatasManager) return;
    repaired_ = true;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    if (save.currentPrestigeLevel < 1) {
        Engine::Log::Warning("Saved chapter " + std::to_string(save.currentPrestigeLevel) + " is below 1; reading 1", name());
        save.currentPrestigeLevel = 1;
    }
    if (save.missionIndex < 0) {
        Engine::Log::Warning("Saved next mission " + std::to_string(save.missionIndex) + " is below 0; reading 0", name());
        save.missionIndex = 0;
    }
    // Keeps the first of each id in order: 4, 7, 4 becomes 4, 7. The size of this list drives the
    // bonus rule and the end-of-chapter test in UpdateUI, so a duplicate would shift both.
    std::vector<std::int32_t> unique;
    for (std::int32_t id : save.completedMissionsIndices)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    if (unique.size() != save.completedMissionsIndices.size()) {
        Engine::Log::Warning("Saved completed missions list some twice; each counted once", name());
        save.completedMissionsIndices = std::move(unique);
    }
    for (MissionProgress& row : save.missionsProgresses) {
        // Progress is clamped to 0 or more, so it could never equal a negative target and the
        // mission would stay open for good.
        if (row.missionDatas.toValue < 0.0f) {
            Engine::Log::Warning("Saved mission " + std::to_string(row.missionDatas.missionID) + " has a target below 0; reading 0",
                                 name());
            row.missionDatas.toValue = 0.0f;
        }
    }
}

void MissionsManager::StartInitializeMissions() { StartRoutine(InitializeMissions()); }

Engine::Routine MissionsManager::InitializeMissions() {
    if (missionsInitialized) co_return;
    // Set before the wait, so a second call during it returns at once and the rows aren't
    // activated twice.
    missionsInitialized = true;
    co_await Engine::Seconds(StartUpWait);
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!saveDatasManager) {
        Engine::Log::Error("Missions: no save state; the chain stays idle", name());
        co_return;
    }
    RepairLoadedState();
    std::vector<MissionProgress>& rows = saveDatasManager->allSaveDatas.missionsProgresses;
    // Each call gives the mission at the saved index and moves the index on, so the loop yields
    // consecutive ids. It gives fewer rows when a mission is absent or the chapter ends.
    if (rows.empty())
        for (std::int32_t i = 0; i < RowsOnEmptyStart; ++i) AddNewMission();
    // A snapshot of ids: activation may complete rows and run their callbacks.
    std::vector<std::int32_t> open;
    for (const MissionProgress& row : rows)
        if (!row.missionsCompleted) open.push_back(row.missionDatas.missionID);
    for (std::int32_t id : open) {
        bool found = false;
        // Walks a copy, so a mission that registers during activation can't invalidate the loop.
        for (const Engine::Ref<IMissions>& ref : std::vector<Engine::Ref<IMissions>>(missionDataContainers)) {
            IMissions* kind = ref.Get();
            if (kind == nullptr || kind->GetMissionDatas() == nullptr || kind->GetMissionDatas()->missionID != id) continue;
            found = true;
            // AddNewMission has already activated the rows it gave above; activating them again
            // would repeat their start event.
            if (kind->CheckMissionActive()) continue;
            kind->ActivateMission();
            kind->OnMissionStart();
        }
        if (!found) Engine::Log::Warning("Saved mission " + std::to_string(id) + " has no mission in this scene; left as it is", name());
    }
    saveDatasManager->TriggerSaveData();
    UpdateUI();
    Engine::Log::Info("------------Missions Initialized------------", name());
}

// Gives the mission at the saved index. When there is no such mission in the scene or the chapter
// has no more, it returns with the index unchanged, so a later call tries the same id again.
void MissionsManager::AddNewMission() {
    if (!saveDatasManager) return;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    const std::int32_t id = save.missionIndex;
    IMissions* kind = GetMissionWithID(id);
    if (kind == nullptr) return;
    if (id >= GetTotalMissionCountInCurrentPrestige()) return;
    MissionProgress row;
    // Ids below the limit are visible at once; the rest stay hidden until RevealCheck or the
    // card's own countdown reveals them.
    row.missionRevealed = id < RevealedOnGiveBelowId;
    row.missionGivenDateTime = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    row.missionDatas = *kind->GetMissionDatas();
    // The row must be in the list before activation, because a mission whose target is already met
    // completes right there and finds its row by id.
    save.missionsProgresses.push_back(row);
    // The id came from the save; it never wraps.
    if (save.missionIndex < std::numeric_limits<std::int32_t>::max()) ++save.missionIndex;
    if (!kind->CheckMissionActive()) {
        kind->ActivateMission();
        // A row given now shows the standing its kind read at activation.
        if (MissionProgress* given = FindRow(id); given != nullptr && !given->missionsCompleted)
            given->missionDatas.currentValue = kind->GetMissionDatas()->currentValue;
        // A row given hidden gets its start event when it is revealed instead.
        if (MissionProgress* given = FindRow(id); given != nullptr && given->missionRevealed) kind->OnMissionStart();
    }
    saveDatasManager->TriggerSaveData();
}

// With no earlier completions the record keeps its own rewards. After that only multiples of
// BonusEvery earn the bonus: if it were 5, the counts 5 and 10 would pay and 1 to 4 would set gems
// and hats to 0.
void MissionsManager::ApplyRewardRule(MissionDatas& record, std::size_t completedBefore) {
    if (completedBefore == 0) return;
    if (completedBefore % BonusEvery == 0) {
        record.gemsRewardCount = BonusGems;
        record.chefsHatRewardCount = BonusChefsHats;
    } else {
        record.gemsRewardCount = 0;
        record.chefsHatRewardCount = 0;
    }
}

// The caller must have set missionsCompleted already, since the exclamation mark check reads it.
// The id is copied first because the hook may change the rows and leave the reference dangling.
void MissionsManager::MissionCompleted(MissionProgress& completed) {
    const std::int32_t id = completed.missionDatas.missionID;
    CheckToShowExclamationMark();
    Engine::InvokeOnce(AfterCompletingMissionFTUE);
    if (!saveDatasManager) return;
    std::vector<std::int32_t>& done = saveDatasManager->allSaveDatas.completedMissionsIndices;
    // The hook may have changed the rows; the row is found again by id.
    if (MissionProgress* row = FindRow(id)) ApplyRewardRule(row->missionDatas, done.size());
    // Added after the reward rule has run, so the rule counts only earlier completions: a size of
    // 5 there means this is the sixth. An id already listed isn't added again.
    if (std::find(done.begin(), done.end(), id) == done.end()) done.push_back(id);
    GameAnalyticsController::NewDesignEvent(world(), "missions:mission_" + std::to_string(static_cast<std::int64_t>(id) + 1));
    if (MissionInfoFocus* focus = MissionInfoFocus::Instance()) focus->StopTweeningImage();
    UpdateUI();
}

// The total stored here is what the claim later multiplies into cash, so customers served after
// completion don't raise the reward. Without a customer manager it is 0.
void MissionsManager::CountCustomersAtCompletion(std::int32_t missionID) {
    MissionProgress* row = FindRow(missionID);
    if (row == nullptr) return;
    const CustomerDataManager* customers = CustomerDataManager::Instance();
    row->customerCountWhenMissionCompleted = customers != nullptr ? customers->GetTotalCountOfCustomersServed() : 0;
}

// Completes the row directly, without going through its mission. Later pushes from that mission
// find the row completed and leave its value alone.
void MissionsManager::SkipMissionButtonClicked(MissionProgress& skipped) {
    const std::int32_t id = skipped.missionDatas.missionID;
    skipped.missionDatas.currentValue = skipped.missionDatas.toValue;
    skipped.missionsCompleted = true;
    MissionCompleted(skipped);
    // Uses the id, since the reference may no longer be valid after MissionCompleted has run its
    // hooks.
    CountCustomersAtCompletion(id);
    if (saveDatasManager) saveDatasManager->TriggerSaveData();
    UpdateUI();
}

// Pays, erases the row, then gives the next mission. The id is read first, because both the wallet
// and the erase can invalidate the reference passed in.
void MissionsManager::ClaimReward1x(MissionProgress& asked) {
    const std::int32_t id = asked.missionDatas.missionID;
    // Only a live, completed row pays; a claimed one is gone from the list.
    MissionProgress* liveRow = FindRow(id);
    if (liveRow == nullptr || !liveRow->missionsCompleted) {
        Engine::Log::Warning("Mission " + std::to_string(id) + " is not a completed live row; nothing claimed", name());
        return;
    }
    // Copies: the wallet's notifications may change the rows.
    const MissionDatas record = liveRow->missionDatas;
    const std::int32_t customers = liveRow->customerCountWhenMissionCompleted;
    if (economyManager) {
        // A 64-bit product: claim multipliers can push it past 32 bits.
        const std::int64_t cash = static_cast<std::int64_t>(customers) * record.cashMultiplier;
        economyManager->IncreaseCash(static_cast<double>(cash));
        economyManager->IncreaseGems(record.gemsRewardCount);
        // Hats are paid only once the research tutorial is finished, the same condition under
        // which the open card shows their group.
        if (world().prefs().GetInt(ResearchFTUEFinished, 0) == 1) economyManager->IncreaseChefsHat(record.chefsHatRewardCount);
    } else {
        Engine::Log::Error("Mission claim without a wallet; nothing paid", name());
    }
    // The list is fetched and searched again after the payment. Once the row is erased, a second
    // claim for this id stops at the live row check above.
    if (std::vector<MissionProgress>* live = Rows()) {
        auto it = std::find_if(live->begin(), live->end(), [id](const MissionProgress& r) { return r.missionDatas.missionID == id; });
        if (it != live->end()) live->erase(it);
    }
    if (saveDatasManager) saveDatasManager->TriggerSaveData();
    AddNewMission();
    UpdateUI();
    CheckToShowExclamationMark();
    // Told only after the old row is gone and the next has been requested, so listeners see the
    // updated list.
    if (IMissions* kind = GetMissionWithID(id)) {
        kind->OnMissionComplete();
    } else {
        Engine::Log::Warning("Claimed mission " + std::to_string(id) + " has no mission in this scene", name());
    }
    Engine::InvokeOnce(AfterClaimingRewardFTUE);
}

// The HUD is refreshed on every call, the cards only while the panel is open. The panel fades out
// when the number of completed ids equals the chapter's size exactly.
void MissionsManager::UpdateUI() {
    MissionHUD::updateHud.Invoke();
    if (!missionsUIManager) missionsUIManager = MissionsUIManager::Instance();
    if (MissionsUIManager* panel = missionsUIManager.Get()) {
        if (panel->IsOpen()) panel->UpdateUIs();
        if (saveDatasManager &&
            saveDatasManager->allSaveDatas.completedMissionsIndices.size() == static_cast<std::size_t>(MissionsPerChapter))
            panel->FadeOutMissionPanel();
    }
}

// A completed row that is still hidden doesn't count, and with no rows at all the mark is switched
// off.
void MissionsManager::CheckToShowExclamationMark() {
    bool waiting = false;
    if (std::vector<MissionProgress>* rows = Rows())
        for (const MissionProgress& row : *rows) waiting = waiting || (row.missionsCompleted && row.missionRevealed);
    if (exclamationMarkOnButton) exclamationMarkOnButton->SetActive(waiting);
}

void MissionsManager::Update() {
    // Counts down by frame time, so the scan over the rows runs once per interval and not on every
    // frame. The timer restarts from the full interval, and any overshoot is dropped.
    missionRevealCheckElapsedTime -= world().time().deltaTime();
    if (missionRevealCheckElapsedTime > 0.0f) return;
    missionRevealCheckElapsedTime = RevealCheckInterval;
    RevealCheck();
}

void MissionsManager::RevealCheck() {
    std::vector<MissionProgress>* rows = Rows();
    if (rows == nullptr) return;
    // Ids are collected first, because the start events below may change the rows while the loop
    // runs. The member vector keeps its storage between checks.
    std::vector<std::int32_t>& hidden = hiddenScratch_;
    hidden.clear();
    for (const MissionProgress& row : *rows)
        if (!row.missionRevealed) hidden.push_back(row.missionDatas.missionID);
    const Engine::DateTime now = world().clock().Now();
    for (std::int32_t id : hidden) {
        MissionProgress* row = FindRow(id);
        // An earlier start event in this same loop may have erased or revealed this row.
        if (row == nullptr || row->missionRevealed) continue;
        Engine::DateTime given;
        if (row->missionGivenDateTime.empty() || !Engine::TextFormat::TryParseRoundTrip(row->missionGivenDateTime, given)) {
            // The load repair empties unreadable dates; the wait starts again.
            Engine::Log::Warning("Mission " + std::to_string(id) + " has no readable given time; counted as given now", name());
            row->missionGivenDateTime = Engine::TextFormat::FormatRoundTrip(now);
            given = now;
        }
        // Measured in UTC ticks from the saved date, so time spent outside the game counts towards
        // the wait. If the clock was set back, the result is negative and stays below any positive
        // wait.
        const double seconds =
            static_cast<double>(now.ToUniversalTicks() - given.ToUniversalTicks()) / static_cast<double>(Engine::TimeSpan::TicksPerSecond);
        // Written for rows still waiting too, which brings the card's countdown, built from frame
        // times, back in line with the clock.
        row->elapsedTime = static_cast<float>(seconds);
        if (seconds < static_cast<double>(missionReavelTime)) continue;
        // Set before the start event, so a card that reaches Reveal for this row returns without
        // starting it a second time.
        row->missionRevealed = true;
        if (IMissions* kind = GetMissionWithID(id)) kind->OnMissionStart();
        MissionHUD::updateHud.Invoke();
    }
}

// Numbers follow the slot and start at 1: "Serve" in slot 0 becomes "1) Serve". An empty slot is
// skipped but still uses up its number. Calling this again puts another number in front of the
// names.
void MissionsManager::AddNumberToMissionNames() {
    for (std::size_t i = 0; i < missionsObjs.size(); ++i)
        if (Engine::GameObject* object = missionsObjs[i].Get())
            object->SetName(std::to_string(i + 1) + ") " + object->name());
}

}  // namespace Game
