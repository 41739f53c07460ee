/*
 * Shows an open mission's progress and handles its two actions: finishing it for gems and leading
 * the player to where it is done. Fill copies the saved row into the widgets and asks the chain
 * for the matching mission, which supplies the icon and decides whether the info buttons work.
 * Both click handlers look up their row or mission again, because the state may have moved on
 * since the last Fill.
 */
#include "game/missions/MissionUncompleteUIElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/IMissions.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/missions/MissionsManager.h"

#include <string>

namespace Game {

namespace {

// Widgets left unassigned are skipped, so a card layout may omit some of these texts.
void SetOpenCardText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void MissionUncompleteUIElementsContainer::Fill(MissionProgress* row) {
    const FTUEManager* ftue = FTUEManager::Instance();
    if (row != nullptr) {
        const MissionDatas& record = row->missionDatas;
        SetOpenCardText(missionNameText, record.missionName);
        // Ids count from 0 and players see them from 1, so id 0 reads "1". Widening before the
        // addition keeps the largest 32-bit id from overflowing.
        SetOpenCardText(missionNumberText, std::to_string(static_cast<std::int64_t>(record.missionID) + 1));
        // Rewards are decided at completion.
        SetOpenCardText(cashRewardCountText, "?");
        SetOpenCardText(gemsRewardCountText, "?");
        SetOpenCardText(chefsHatRewardCountText, "?");
        costOfThisButton = CompleteNowCost;
        SetOpenCardText(completeNowGemsCostText, std::to_string(costOfThisButton));
        MissionsManager* chain = Chain();
        IMissions* kind = chain != nullptr ? chain->GetMissionWithID(record.missionID) : nullptr;
        if (missionIcon) {
            // A row without a kind shows no icon.
            missionIcon->SetSprite(kind != nullptr ? kind->GetMissionIcon() : std::string());
            missionIcon->SetEnabled(kind != nullptr);
        }
        SetOpenCardText(progressText,
                        Engine::TextFormat::Format(record.currentValue) + "/" + Engine::TextFormat::Format(record.toValue));
        // 3 of 12 fills 0.25 of the bar. A target of 0, which the load repair can produce, gives
        // an empty bar instead of a division by zero.
        if (progressFillBar) progressFillBar->SetFillAmount(record.toValue > 0.0f ? record.currentValue / record.toValue : 0.0f);
        const bool stepShown = ftue != nullptr && ftue->ftueIsBeingShown;
        // Any tutorial step blocks the purchase, while the info buttons below are blocked only by
        // the mission tutorial or a missing mission.
        if (completeNowButton) completeNowButton->SetInteractable(Gems() >= costOfThisButton && !stepShown);
        const bool infoAllowed = (ftue == nullptr || !ftue->missionFTUEIsBeingShown) && kind != nullptr;
        if (infoButton) infoButton->SetInteractable(infoAllowed);
        if (fullPanelInfoButton) fullPanelInfoButton->SetInteractable(infoAllowed);
    }
    // Toggles the text's parent, so the whole hat reward group shows or hides together. It sits
    // outside the row check and therefore runs for an empty card too.
    if (chefsHatRewardCountText)
        if (Engine::Transform* group = chefsHatRewardCountText->transform().parent())
            group->gameObject().SetActive(world().prefs().GetInt(MissionsManager::ResearchFTUEFinished, 0) == 1);
}

void MissionUncompleteUIElementsContainer::CompleteNowButtonClicked() {
    EconomyManager* wallet = Wallet();
    MissionProgress* row = Row();
    MissionsManager* chain = Chain();
    // The completed check keeps a repeated click from paying twice for the same row.
    if (wallet != nullptr && row != nullptr && chain != nullptr && !row->missionsCompleted &&
        wallet->GemsCount() >= costOfThisButton) {
        wallet->ReduceGems(costOfThisButton);
        // The wallet may have notified code that changes the rows, so the row is fetched again
        // before it is passed on.
        if (MissionProgress* live = Row()) chain->SkipMissionButtonClicked(*live);
        GameAnalyticsController::NewDesignEvent(world(), "gems:mission_complete_now");
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void MissionUncompleteUIElementsContainer::InfoButtonClicked() {
    MissionsManager* chain = Chain();
    IMissions* kind = chain != nullptr ? chain->GetMissionWithID(missionID) : nullptr;
    // A row without a kind has nowhere to lead.
    if (kind == nullptr) return;
    MissionInfoFocus* focus = MissionInfoFocus::Instance();
    if (focus != nullptr) {
        focus->CloseMissionPanel();
        // Set before ShowInfo fires its event, so listeners can already tell that a mission card
        // asked for the focus.
        focus->blinkCalledFromAMission = true;
    }
    kind->ShowInfo();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::close);
}

}  // namespace Game
