/*
 * Shows one completed order with its claim amounts and turns a button press into a single delayed
 * payout. UpdateUIElements keeps a copy of the record and fills the texts and order lines. The
 * three button handlers lead to Claim, which sets claiming_, locks the buttons, shrinks the card
 * and schedules the panel's claim function. While the card is enabled, the wallet's gem event
 * keeps the gem button up to date.
 */
#include "game/customers/CompletedOrderCard.h"

#include "engine/core/World.h"
#include "engine/text/Convert.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/customers/CompletedOrderRecords.h"

namespace Game {
namespace {

void LockCompletedCardButton(const Engine::Ref<Engine::Button>& button) {
    if (button) button->SetInteractable(false);
}

}  // namespace

// Looks the manager up again whenever the reference is empty. The answer can still be null, so
// callers check it.
EconomyManager* CompletedOrderCard::Wallet() {
    if (!economyManager) economyManager = EconomyManager::Instance();
    return economyManager.Get();
}

std::string CompletedOrderCard::ClaimAmountText(float amount) const {
    return "+" + ValuesCalculator::GetFormattedEconomyValue(amount, true);
}

void CompletedOrderCard::OnEnable() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    // The handler captures this, so OnDisable has to drop the subscription. The direct call below
    // picks up gem changes made while the card was disabled.
    if (EconomyManager* wallet = Wallet()) gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { HandleGemsChange(); });
    HandleGemsChange();
}

void CompletedOrderCard::OnDisable() { gemsChanged_.Reset(); }

void CompletedOrderCard::UpdateUIElements(const CharacterOrders& record) {
    characterOrders = record;
    const float v = static_cast<float>(record.cashRewardWhenCompleted);
    if (Engine::Text* text = cashCountText.Get()) text->SetText("+" + ValuesCalculator::GetFormattedEconomyValue(v, true));
    if (Engine::Text* text = claim1xText.Get()) text->SetText(ClaimAmountText(v));
    // The factors 3 and 5 here have to match VideoMultiplier and GemsMultiplier, which decide what
    // is paid. A reward of 100 shows 100, 300 and 500.
    if (Engine::Text* text = claim3xText.Get()) text->SetText(ClaimAmountText(v * 3.0f));
    if (Engine::Text* text = claim5xText.Get()) text->SetText(ClaimAmountText(v * 5.0f));
    if (Engine::Text* text = gemsCostText.Get()) text->SetText(std::to_string(gemsCost));
    // Removes the lines of an earlier record, which would otherwise stay beside the new ones.
    OrderLineElements::Clear(instantiatedUIPrefabs);
    Engine::Transform& parent = foodUIsParent ? foodUIsParent->transform() : transform();
    for (const FoodOrder& line : record.orders.foodOrders)
        OrderLineElements::Add(instantiatedUIPrefabs, orderUIToInstantiate.Get(), parent, line.foodType,
                               std::to_string(line.foodCount), globalVariablesContainer.Get());
    HandleGemsChange();
}

void CompletedOrderCard::HandleGemsChange() {
    Engine::Button* button = gemsClaimButton.Get();
    if (button == nullptr) return;
    const EconomyManager* wallet = Wallet();
    // claiming_ is part of the test so that a gem change during the shrink cannot unlock the
    // button again.
    button->SetInteractable(!claiming_ && wallet != nullptr && wallet->GemsCount() >= gemsCost);
}

void CompletedOrderCard::Claim(int multiplier) {
    claiming_ = true;
    LockCompletedCardButton(claimButton);
    LockCompletedCardButton(gemsClaimButton);
    LockCompletedCardButton(adClaimButton);
    const std::string orderID = characterOrders.orders.orderID;
    // Used only for the reward text; the delayed claim gets just the identity and the multiplier.
    const double payout = CompletedOrderRecords::Payout(characterOrders.cashRewardWhenCompleted, multiplier);
    if (auto* rect = GetComponent<Engine::RectTransform>())
        Engine::Tweens::DOSizeDelta(*rect, Engine::Vector2{0.0f, 0.0f}, ShrinkSeconds);
    // Not tied to the card: a rebuild of the list during the shrink must not lose the claim.
    const ClaimCall claim = Claimer();
    Engine::Tweens::DelayedCall(world(), ShrinkSeconds, [claim, orderID, multiplier] {
        if (claim != nullptr) claim(orderID, multiplier);
    });
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::cashSound);
    if (UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance()) {
        effects->PlayCashEffect(transform().position());
        effects->ShowRewardCountText(Engine::TextFormat::SaturatingToInt32(payout), 0, 0, transform().position());
    }
}

void CompletedOrderCard::Claim1xButtonClicked() {
    if (claiming_) return;
    Claim(1);
}

// Despite its name, this claim pays GemsMultiplier times the reward.
void CompletedOrderCard::Claim2xButtonClicked() {
    EconomyManager* wallet = Wallet();
    // Checked before any gems are taken, whatever state the button is in. At a cost of 15, a
    // balance of 14 stops here and 15 goes through.
    if (claiming_ || wallet == nullptr || wallet->GemsCount() < gemsCost) return;
    wallet->ReduceGems(gemsCost);
    Claim(GemsMultiplier);
    GameAnalyticsController::NewDesignEvent(world(), GemsClaimEvent());
}

void CompletedOrderCard::Claim3xButtonClicked() {
    if (claiming_) return;
    Engine::Ref<CompletedOrderCard> self(*this);
    const auto answer = [self](bool watched) {
        if (self) self->OnAdSuccessfull(watched);
    };
    if (showRewardAd) showRewardAd(answer);
    else answer(false);
}

void CompletedOrderCard::OnAdSuccessfull(bool watched) {
    if (!watched) {
        const Engine::Vector3 at = adClaimButton ? adClaimButton->transform().position() : transform().position();
        if (NotEnoughMoneyPopUpManager* popups = NotEnoughMoneyPopUpManager::Instance()) popups->ShowRVNotAvailablePopUp(at);
        return;
    }
    // Another button may have claimed while the video ran, since claiming_ is set only after it
    // was watched.
    if (claiming_) return;
    Claim(VideoMultiplier);
    GameAnalyticsController::NewDesignEvent(world(), VideoClaimEvent());
}

}  // namespace Game
