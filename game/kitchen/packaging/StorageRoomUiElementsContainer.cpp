/*
 * Fills one offer row and turns its clicks into supply purchases paid for with cash, gems or a
 * watched video. OnEnable writes the texts and subscribes to both balances, so CheckButtons runs
 * again when cash or gems change; OnDisable ends that. The cash and gem handlers test the balance
 * themselves before charging, then pass the row's supply to the storage room. The video handler
 * charges nothing and does its work in a callback, since the answer can come long after the click.
 */
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/text/CompositeFormat.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/UISFXClips.h"
#include "game/kitchen/packaging/StorageRoomManager.h"

#include <string>

namespace Game {
namespace {

void PlayUnlock() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void Purchase(std::int32_t supply) {
    if (StorageRoomManager* storage = StorageRoomManager::Instance) storage->PurchaseSupply(supply);
}

}  // namespace

// The wired reference wins over the global instance. The result can still be null, so callers test
// it.
EconomyManager* StorageRoomUiElementsContainer::Wallet() const {
    return economyManager ? economyManager.Get() : EconomyManager::Instance();
}

void StorageRoomUiElementsContainer::OnEnable() {
    // Flipped before it is read: a row that starts at false offers gems on its first opening, the
    // video on its second and gems again on its third.
    IsDiamondActive = !IsDiamondActive;
    if (acceptWithDiamondButton) acceptWithDiamondButton->gameObject().SetActive(IsDiamondActive);
    if (acceptWithADButton) acceptWithADButton->gameObject().SetActive(!IsDiamondActive);
    if (supplyCountText) supplyCountText->SetText(Engine::TextFormat::FormatComposite("{0} Materials", supply));
    if (costText) costText->SetText(std::to_string(costOfThisButton));
    // Whole-number division drops the fraction: a cost of 250 for 100 pieces shows $2. A supply of
    // 0 shows $0 instead of dividing by zero.
    if (perPiecePrizeText)
        perPiecePrizeText->SetText(Engine::TextFormat::FormatComposite(
            "Price per piece: ${0}", supply != 0 ? costOfThisButton / supply : 0));
    if (EconomyManager* wallet = Wallet()) {
        cashChanged_ = wallet->OnCashCountChanged.Subscribe([this] { CheckButtons(); });
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { CheckButtons(); });
    }
    // Sets the buttons for the current balance now instead of at the next change.
    CheckButtons();
}

void StorageRoomUiElementsContainer::OnDisable() {
    // The handlers capture a bare this, so they must not stay subscribed while the row is off.
    cashChanged_.Reset();
    gemsChanged_.Reset();
}

void StorageRoomUiElementsContainer::CheckButtons() {
    EconomyManager* wallet = Wallet();
    // A balance equal to the price is enough; without a wallet the button is disabled.
    if (buyButton) buyButton->SetInteractable(wallet && wallet->CashCount() >= costOfThisButton);
    if (acceptWithDiamondButton) acceptWithDiamondButton->SetInteractable(wallet && wallet->GemsCount() >= diamondCost);
}

void StorageRoomUiElementsContainer::AcceptButtonClicked() {
    EconomyManager* wallet = Wallet();
    if (wallet && wallet->CashCount() >= costOfThisButton) {
        wallet->ReduceCash(costOfThisButton);
        Purchase(supply);
    }
    PlayUnlock();
}

void StorageRoomUiElementsContainer::AcceptWithADButtonClicked() {
    // The callback holds a reference instead of this because the row may be gone when the answer
    // arrives; it then does nothing.
    Engine::Ref<StorageRoomUiElementsContainer> self(*this);
    auto answer = [self](bool watched) {
        StorageRoomUiElementsContainer* row = self.Get();
        if (!row) return;
        if (watched) {
            Purchase(row->supply);
            PlayUnlock();
            GameAnalyticsController::NewDesignEvent(row->world(), "rv:packaging_supplies");
        } else if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) {
            popup->ShowRVNotAvailablePopUp(row->acceptWithADButton ? row->acceptWithADButton->transform().position()
                                                                   : row->transform().position());
        }
    };
    // Without a video bridge the callback runs at once with false, which leads to the "not
    // available" pop-up.
    if (showRewardAd)
        showRewardAd(std::move(answer));
    else
        answer(false);
}

void StorageRoomUiElementsContainer::AcceptWirhDiamondButtonClicked() {
    EconomyManager* wallet = Wallet();
    if (wallet && wallet->GemsCount() >= diamondCost) {
        wallet->ReduceGems(diamondCost);
        Purchase(supply);
        GameAnalyticsController::NewDesignEvent(world(), "gems:packaging_supplies");
    }
    PlayUnlock();
}

}  // namespace Game
