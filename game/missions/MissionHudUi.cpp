/*
 * Draws one strip entry from its saved mission row and handles a tap on it. UpdateUi and
 * ButtonClicked both look the row up afresh through the entry's index, so the entry keeps no copy
 * of mission data that could go stale. A tap on a completed row opens the mission panel, while an
 * open row hands over to the mission's own ShowInfo.
 */
#include "game/missions/MissionHudUi.h"

#include "engine/core/Hooks.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/kit/ShineOnButtons.h"
#include "game/missions/IMissions.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/MissionsUIManager.h"

namespace Game {

namespace {

// Gives null when there is no save, or when the index is negative or past the last row. The
// pointer leads into the save's own vector, so use it within the call and do not store it.
const MissionProgress* HudEntryRow(std::int32_t index) {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    if (save == nullptr || index < 0) return nullptr;
    const auto& rows = save->allSaveDatas.missionsProgresses;
    return static_cast<std::size_t>(index) < rows.size() ? &rows[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void MissionHudUi::OnEnable() {
    if (panel) {
        // Only an empty reference is looked up, so one assigned beforehand wins and later enables
        // skip the search.
        if (!panelBG) panelBG = panel->GetComponent<Engine::Image>();
        if (!shineOnButtons) shineOnButtons = panel->GetComponent<ShineOnButtons>();
    }
}

void MissionHudUi::UpdateUi() {
    const MissionProgress* row = HudEntryRow(index);
    // A missing row blanks the description and leaves the other widgets as they were.
    if (missionDescriptionText) missionDescriptionText->SetText(row != nullptr ? row->missionDatas.missionName : std::string());
    if (row == nullptr) return;
    const MissionDatas& record = row->missionDatas;
    if (progressText)
        progressText->SetText(Engine::TextFormat::Format(record.currentValue) + "/" + Engine::TextFormat::Format(record.toValue));
    // A target of zero or below gives an empty bar instead of a division by zero.
    if (progressFillBar) progressFillBar->SetFillAmount(record.toValue > 0.0f ? record.currentValue / record.toValue : 0.0f);
    // Ids count from zero, so id 0 reads "Mission 1".
    if (missionNumberText) missionNumberText->SetText("Mission " + std::to_string(static_cast<std::int64_t>(record.missionID) + 1));
    const bool completed = row->missionsCompleted;
    if (missionCompleted) missionCompleted->SetActive(completed);
    if (datas) datas->SetActive(!completed);
    if (panelBG) panelBG->SetSprite(completed ? GreenHudBG : normalHudBG);
    if (shineOnButtons) shineOnButtons->SetEnabled(completed);
}

bool MissionHudUi::ShowsCompleted() const {
    // Checks the whole hierarchy first, so an entry under a hidden parent answers false even if
    // its completed face is switched on.
    return gameObject().activeInHierarchy() && missionCompleted && missionCompleted->activeSelf();
}

void MissionHudUi::ButtonClicked() {
    MissionInfoFocus* focus = MissionInfoFocus::Instance();
    // A tap refused here also leaves the tutorial hook waiting for the next one.
    if (!canInteract || (focus != nullptr && focus->highlighting)) return;
    const MissionProgress* row = HudEntryRow(index);
    if (row == nullptr) return;
    if (row->missionsCompleted) {
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->CloseAllPanels();
        if (MissionsUIManager* missionPanel = MissionsUIManager::Instance()) missionPanel->OpenOrCloseMissionPanel(true);
    } else {
        MissionsManager* chain = MissionsManager::Instance();
        IMissions* kind = chain != nullptr ? chain->GetMissionWithID(row->missionDatas.missionID) : nullptr;
        if (kind != nullptr) {
            // Raised before ShowInfo because a blink started during that call reads the flag to
            // choose endless looping.
            if (focus != nullptr) focus->blinkCalledFromAMission = true;
            kind->ShowInfo();
        }
    }
    // Reached after either branch, even if no mission kind was found.
    if (MissionHUD* strip = missionHUD.Get()) strip->MissionPanelOpenedHideHand();
    Engine::InvokeOnce(AfterTappingMissionFTUE);
}

}  // namespace Game
