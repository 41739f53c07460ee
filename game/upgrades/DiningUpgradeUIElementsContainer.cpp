/*
 * Supplies the dining-specific parts of a levelled upgrade row: eating time and earnings use level
 * data in the save, while seats are counted. A seat can be bought at the shown price, with gems or
 * for a video, and each way ends in UnlockSeatAtShownPrice. The gems and video buttons take turns,
 * swapping each time a seat row without a cost calculator is enabled. CountOf doubles as the check
 * that the managers exist, so it comes before any seat purchase by gems or video.
 */
#include "game/upgrades/DiningUpgradeUIElementsContainer.h"

#include "engine/log/Log.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/upgrades/GemsUsedCounter.h"

#include <algorithm>

namespace Game {

void DiningUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!seatsManager) seatsManager = SeatsManager::Instance();
    if (!customerDataManager) customerDataManager = CustomerDataManager::Instance();
}

// Returns a pointer into the live save, so edits through it need no copying back. Null for the
// seat row, which has no levels.
UpgradeDatas* DiningUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::EatingTimeUpgrade: return &save.customerEatingSpeedData.eatingSpeedUpgradeDatas;
        case UpgradeType::EarningUpgrade: return &save.customerEarningDatas.earningDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay DiningUpgradeUIElementsContainer::Display() const {
    if (upgradeType == UpgradeType::EatingTimeUpgrade)
        return {UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, true};
    return {UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored};
}

void DiningUpgradeUIElementsContainer::AfterLevelRises() {
    if (upgradeType == UpgradeType::EatingTimeUpgrade) {
        // Raises the level and requests the save itself.
        if (customerDataManager) customerDataManager->UpgradeCustomerEatingTime();
        return;
    }
    // Unlike the eating-time branch, nothing called here is known to save, so the request is made
    // explicitly before the missions are checked.
    RequestSave();
    if (customerDataManager) customerDataManager->CheckForEarningUpgradeMissions();
}

// The offer is swapped before the base class runs, so a refresh started there already sees the new
// choice. The gems subscription keeps the button's state current while the row is enabled.
void DiningUpgradeUIElementsContainer::OnEnable() {
    const bool seat = upgradeType == UpgradeType::SeatUnlock && !costCalculator;
    if (seat) SwitchRvAndGemsButton();
    LevelledUpgradeRow::OnEnable();
    if (!seat || !economyManager) return;
    Engine::Ref<DiningUpgradeUIElementsContainer> self(this);
    gemsSubscription_ = economyManager->OnGemsChanged.Subscribe([self] {
        if (self) self->ManageGemsButtonActive();
    });
    ManageGemsButtonActive();
}

// Assigning an empty subscription drops the old one, so gem changes no longer reach a disabled
// row.
void DiningUpgradeUIElementsContainer::OnDisable() {
    gemsSubscription_ = {};
    LevelledUpgradeRow::OnDisable();
}

// Clamped to the seats in the scene, so a saved count larger than the layout reads as fully
// unlocked.
std::optional<LevelledUpgradeRow::CountedState> DiningUpgradeUIElementsContainer::CountOf() {
    if (upgradeType != UpgradeType::SeatUnlock || !saveDatasManager || !seatsManager) return std::nullopt;
    const auto total = static_cast<int>(seatsManager->allSeats.size());
    return CountedState{std::clamp(saveDatasManager->allSaveDatas.seatsSaveData.seatUnlockedCount, 0, total), total};
}

// The count is ignored because SeatsManager sets the price. It is dereferenced unchecked, so
// CountOf must have succeeded first.
std::optional<double> DiningUpgradeUIElementsContainer::CountedPriceAt(int) {
    return static_cast<double>(seatsManager->GetSeatUpgradeCost());
}

void DiningUpgradeUIElementsContainer::RefreshCounted(const CountedState& state, bool sellable) {
    WriteUnlockLabels(state, " seat", true, sellable);
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    Engine::Button* buy = widget ? widget->buyButton.Get() : nullptr;
    if (sellable && buy != nullptr) {
        const bool affordable = costOfThisButton <= Cash();
        buy->SetInteractable(affordable);
        if (!affordable && buy->gameObject().activeSelf() && widget->holdClickableButton)
            Engine::Log::Info("Stopping Hold Click On Seat", name());
    }
    // Each seat bought with gems raises the next gems price by 10: none bought gives 10, three
    // bought give 40. Seats bought for cash or a video do not raise it.
    gemsCost = 10 + 10 * GemsUsedCounter::Read(world(), GemsUsedCounter::SeatAdding);
    if (gemsCostText) gemsCostText->SetText(std::to_string(gemsCost));
    // At most one of the two buttons shows, by IsGemsActive, and neither once nothing is sellable.
    if (gemsButton) gemsButton->gameObject().SetActive(sellable && IsGemsActive);
    if (rvButton) rvButton->gameObject().SetActive(sellable && !IsGemsActive);
    // Must follow the new gemsCost, which it compares with the wallet.
    ManageGemsButtonActive();
}

void DiningUpgradeUIElementsContainer::SwitchRvAndGemsButton() {
    IsGemsActive = !IsGemsActive;
    if (gemsButton) gemsButton->gameObject().SetActive(IsGemsActive);
    if (rvButton) rvButton->gameObject().SetActive(!IsGemsActive);
}

void DiningUpgradeUIElementsContainer::ManageGemsButtonActive() {
    if (gemsButton && economyManager) gemsButton->SetInteractable(economyManager->GemsCount() >= gemsCost);
}

// Neither charges nor checks: the caller must have made sure that both managers exist and a seat
// is left. The price is written into the save before the unlock so that UnlockNextSeat can read
// it.
void DiningUpgradeUIElementsContainer::UnlockSeatAtShownPrice() {
    // The shown price, a free first seat's 0 too: the onboarding's second seat comes at that price.
    saveDatasManager->allSaveDatas.seatsSaveData.currentCost = costOfThisButton;
    seatsManager->UnlockNextSeat();
}

void DiningUpgradeUIElementsContainer::AddOneCounted() { UnlockSeatAtShownPrice(); }

void DiningUpgradeUIElementsContainer::UnlockSeatWithByGemsButtonClicked() {
    const std::optional<CountedState> state = CountOf();
    if (!state || !CountedSellable(*state) || !economyManager) return;
    // Recomputed so that the charge follows the current counter and not an older label.
    gemsCost = 10 + 10 * GemsUsedCounter::Read(world(), GemsUsedCounter::SeatAdding);
    if (economyManager->GemsCount() < gemsCost) return;
    economyManager->ReduceGems(gemsCost);
    UnlockSeatAtShownPrice();
    GameAnalyticsController::NewDesignEvent(world(), "gems:add_seats");
    // Counted after the charge and before the redraw: with one earlier purchase this seat costs
    // 20, and the refreshed label then reads 30.
    GemsUsedCounter::AddOne(world(), GemsUsedCounter::SeatAdding);
    UpdateUIElements();
}

void DiningUpgradeUIElementsContainer::UnlockSeatWithRVButtonClicked() {
    const std::optional<CountedState> state = CountOf();
    if (!state || state->count >= state->total) return;
    // The row may be destroyed while the video plays, so the callback tests a Ref first.
    Engine::Ref<DiningUpgradeUIElementsContainer> self(this);
    video_.Ask([self](bool watched) {
        if (self) self->OnAdSuccessfullyWatched(watched);
    });
}

// A missed video shows the notice and unlocks nothing. A watched one unlocks a seat without
// touching the gems counter, so the gems price stays as it was.
void DiningUpgradeUIElementsContainer::OnAdSuccessfullyWatched(bool adAvailable) {
    if (!adAvailable) {
        if (NotEnoughMoneyPopUpManager* notice = NotEnoughMoneyPopUpManager::Instance())
            notice->ShowRVNotAvailablePopUp(transform().position());
        return;
    }
    // All seats may have opened while the video played.
    const std::optional<CountedState> state = CountOf();
    if (!state || !CountedSellable(*state)) return;
    UnlockSeatAtShownPrice();
    GameAnalyticsController::NewDesignEvent(world(), "rv:add_seats");
    UpdateUIElements();
}

void DiningUpgradeUIElementsContainer::AfterRefresh(UpgradeDatas&, int, bool) {
    Engine::Log::Info(upgradeType == UpgradeType::EatingTimeUpgrade ? "eating time upgrade" : "earning upgrade", name());
}

}  // namespace Game
