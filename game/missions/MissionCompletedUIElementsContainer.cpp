/*
 * Draws a completed mission's card and carries out its three claims. The 3x and 5x paths multiply
 * the reward inside the live row and then run the plain claim, so effects and payout start from
 * the same figures. The plain claim marks the row as held in MissionsUIManager, plays the effects,
 * shrinks the card and then asks the panel to run the held claim. Claimable is the gate for each
 * path and is asked again after any step that may have changed the row.
 */
#include "game/missions/MissionCompletedUIElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/MissionsUIManager.h"

#include <string>

namespace Game {

namespace {

// The parent is switched instead of the text, so whatever else sits under it disappears with the
// number.
void ShowParentOfCompletedCardText(const Engine::Ref<Engine::Text>& text, bool shown) {
    if (!text) return;
    Engine::Transform* parent = text->transform().parent();
    if (parent != nullptr) parent->gameObject().SetActive(shown);
}

void SetCompletedCardText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void ShowButtonGroupOfCompletedCard(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

std::int64_t MissionCompletedUIElementsContainer::CashOf(const MissionProgress& row) {
    // Widened before the product so that large counts do not overflow 32 bits. A multiplier of 50
    // with 120 customers gives 6000.
    return static_cast<std::int64_t>(row.missionDatas.cashMultiplier) * row.customerCountWhenMissionCompleted;
}

void MissionCompletedUIElementsContainer::Fill(MissionProgress* row) {
    // A null row leaves the card as it was last drawn; the click handlers do their own check
    // through Claimable.
    if (row == nullptr) return;
    const MissionDatas& record = row->missionDatas;
    SetCompletedCardText(missionNameText, record.missionName);
    // Ids start at 0 and the player sees them from 1. The cast comes before the addition so the
    // largest id cannot overflow.
    SetCompletedCardText(missionNumberText, std::to_string(static_cast<std::int64_t>(record.missionID) + 1));
    const std::int64_t cash = CashOf(*row);
    SetCompletedCardText(cashRewardCountText, ValuesCalculator::GetFormattedEconomyValue(static_cast<double>(cash), true));
    SetCompletedCardText(gemsRewardCountText, std::to_string(record.gemsRewardCount));
    SetCompletedCardText(chefsHatRewardCountText, std::to_string(record.chefsHatRewardCount));
    SetCompletedCardText(rewardValueText1x, std::to_string(cash));
    // These previews match what Multiply brings about later: 6000 in cash shows as 18000 here and
    // as 30000 for five times.
    SetCompletedCardText(rewardValueText3x, std::to_string(cash * 3));
    SetCompletedCardText(rewardValueText5x, std::to_string(cash * 5));
    ShowParentOfCompletedCardText(gemsRewardCountText, record.gemsRewardCount > 0);
    // The hat reward depends on the research tutorial flag and not on its count, while the gem
    // reward hides when it is zero.
    ShowParentOfCompletedCardText(chefsHatRewardCountText, world().prefs().GetInt(MissionsManager::ResearchFTUEFinished, 0) == 1);
    costOfThisButton = FiveTimesCost;
    SetCompletedCardText(claim2xCostText, std::to_string(costOfThisButton));
    // True for any reason the row cannot be claimed. A gem change during the shrink redraws the
    // card, and this keeps the buttons from coming back on.
    const bool held = Claimable() == nullptr;
    if (claim2xButton) claim2xButton->SetInteractable(!held && Gems() >= costOfThisButton);
    if (claim1xButton) claim1xButton->SetInteractable(!held);
    if (claim3xButton) claim3xButton->SetInteractable(!held);
    const FTUEManager* ftue = FTUEManager::Instance();
    const bool tutorial = ftue != nullptr && ftue->missionFTUEIsBeingShown;
    // The tutorial leaves the plain claim as the one choice, and the two holders are shown while
    // the other buttons are hidden.
    ShowButtonGroupOfCompletedCard(claim2xButton, !tutorial);
    ShowButtonGroupOfCompletedCard(claim3xButton, !tutorial);
    if (emptyHolder1) emptyHolder1->SetActive(tutorial);
    if (emptyHolder2) emptyHolder2->SetActive(tutorial);
}

MissionProgress* MissionCompletedUIElementsContainer::Claimable() const {
    MissionProgress* row = Row();
    if (row == nullptr || !row->missionsCompleted) return nullptr;
    const MissionsUIManager* panel = MissionsUIManager::Instance();
    // From HoldClaim until the held claim runs, the row can still be live and completed, so the
    // hold is what stops a second claim.
    if (panel != nullptr && panel->ClaimHeld(row->missionDatas.missionID, row->missionGivenDateTime)) return nullptr;
    return row;
}

void MissionCompletedUIElementsContainer::PlayRewardEffects(const MissionProgress& row) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::cashSound);
    UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance();
    if (effects == nullptr) return;
    const Engine::Vector3 at = transform().position();
    effects->PlayCashEffect(at);
    if (row.missionDatas.gemsRewardCount > 0) effects->PlayGemsEffect(at);
    if (row.missionDatas.chefsHatRewardCount > 0) effects->PlayChefsHatEffect(at);
    effects->ShowRewardCountText(static_cast<double>(CashOf(row)), row.missionDatas.gemsRewardCount,
                                 row.missionDatas.chefsHatRewardCount, at);
}

void MissionCompletedUIElementsContainer::Claim1xButtonClicked() {
    MissionProgress* row = Claimable();
    MissionsUIManager* panel = MissionsUIManager::Instance();
    if (row == nullptr || panel == nullptr) return;
    // Held at once: a second tap, a multiplier or a late video finds it taken.
    const std::int32_t id = row->missionDatas.missionID;
    // Id and time are copied because the row may have moved or gone by the time the shrink ends.
    const std::string given = row->missionGivenDateTime;
    panel->HoldClaim(id, given);
    for (const Engine::Ref<Engine::Button>* button : {&claim1xButton, &claim2xButton, &claim3xButton})
        if (*button) (*button)->SetInteractable(false);
    // Runs after any multiplication, so the counts shown already include the 3x or 5x.
    PlayRewardEffects(*row);
    // The callback keeps the panel and the row's key, not the card, so the payout does not depend
    // on the card when it runs.
    Engine::Ref<MissionsUIManager> panelRef(*panel);
    const auto claim = [panelRef, id, given] {
        if (MissionsUIManager* owner = panelRef.Get()) owner->RunHeldClaim(id, given);
    };
    // Without a RectTransform there is nothing to shrink, and the claim runs at once so that the
    // held row is not left waiting.
    if (auto* rect = GetComponent<Engine::RectTransform>())
        Engine::Tweens::DOSizeDelta(*rect, {0.0f, 0.0f}, ShrinkTime).OnComplete(claim);
    else
        claim();
}

// Changes the row itself, because the cash is worked out from it again later: a multiplier of 50
// times 3 is 150, and with 120 customers that makes 18000.
void MissionCompletedUIElementsContainer::Multiply(MissionProgress& row, std::int32_t times) {
    MissionDatas& record = row.missionDatas;
    record.cashMultiplier *= times;
    record.gemsRewardCount *= times;
    record.chefsHatRewardCount *= times;
}

void MissionCompletedUIElementsContainer::Claim2xButtonClicked() {
    MissionProgress* row = Claimable();
    EconomyManager* wallet = Wallet();
    // The button state may be out of date, so the price is checked again before any gems are
    // taken.
    if (row == nullptr || wallet == nullptr || wallet->GemsCount() < costOfThisButton) return;
    wallet->ReduceGems(costOfThisButton);
    // The gem change refreshed the card; the row is read again.
    row = Claimable();
    if (row == nullptr) return;
    // Must come before the plain claim, which takes the hold and reads the reward for its effects.
    Multiply(*row, 5);
    Claim1xButtonClicked();
    GameAnalyticsController::NewDesignEvent(world(), "gems:mission_5x_reward");
}

void MissionCompletedUIElementsContainer::Claim3xButtonClicked() {
    if (Claimable() == nullptr) return;
    // The video may answer after the card is gone, so the callback goes through a ref and then
    // does nothing.
    Engine::Ref<MissionCompletedUIElementsContainer> self(*this);
    auto answer = [self](bool watched) {
        if (MissionCompletedUIElementsContainer* card = self.Get()) card->OnVideoAnswered(watched);
    };
    // With no ad hook set, the answer is an immediate false, which leads to the popup.
    if (showRewardAd)
        showRewardAd(std::move(answer));
    else
        answer(false);
}

void MissionCompletedUIElementsContainer::OnVideoAnswered(bool watched) {
    // Looked up again, since the player may have claimed with another button while the video was
    // pending.
    MissionProgress* row = Claimable();
    if (row == nullptr) return;
    // The row is neither multiplied nor held here, so the mission can still be claimed afterwards.
    if (!watched) {
        if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
            popup->ShowRVNotAvailablePopUp(claim3xButton ? claim3xButton->transform().position() : transform().position());
        return;
    }
    Multiply(*row, 3);
    Claim1xButtonClicked();
    GameAnalyticsController::NewDesignEvent(world(), "rv:mission_3x_reward");
}

}  // namespace Game
