/*
 * Drives three kinds of order-machine row: two levelled upgrades, earning and processing speed,
 * and one counted row that unlocks machines. CountOf has a value just for the unlock row, while
 * Datas returns a record just for the other two, so the shared base can tell them apart. A machine
 * can be bought for cash, ending in AddOneCounted, or earned by a video, which passes through
 * AddMachineAfterWatchingAds and charges nothing.
 */
#include "game/upgrades/OrderMachineUpgradeUiElementContainer.h"

#include "game/core/AudioManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"

#include <algorithm>

namespace Game {

std::optional<LevelledUpgradeRow::CountedState> OrderMachineUpgradeUiElementContainer::CountOf() {
    if (upgradeType != UpgradeType::MachineUnlock || !saveDatasManager || !orderAndPayMachineManager) return std::nullopt;
    const auto total = static_cast<int>(orderAndPayMachineManager->allOrderAndPayMachines.size());
    // A saved count outside the range is pulled in: 7 saved with 5 machines present reads as 5 of
    // 5, so nothing more is for sale.
    return CountedState{std::clamp(saveDatasManager->allSaveDatas.orderMachineDatas.orderMachineUnlockCount, 0, total),
                        total};
}

// The count is ignored because the manager itself gives the current cost. The manager is not
// tested here, so call this only after CountOf has returned a value.
std::optional<double> OrderMachineUpgradeUiElementContainer::CountedPriceAt(int) {
    return static_cast<double>(orderAndPayMachineManager->GetMachineUpgradeCost());
}

// Expects costOfThisButton to hold the next price already whenever sellable is true.
void OrderMachineUpgradeUiElementContainer::RefreshCounted(const CountedState& state, bool sellable) {
    WriteUnlockLabels(state, " machine", false, sellable);
    Engine::Button* buy = CashBuyButton();
    if (!sellable) {
        if (rvButton) rvButton->gameObject().SetActive(false);
        return;
    }
    const bool affordable = costOfThisButton <= Cash();
    if (buy) buy->SetInteractable(affordable);
    // Unaffordable, the video button keeps whatever the scene showed.
    if (!affordable) return;
    // Once the player can pay cash, the buy button is shown and the video offer is withdrawn.
    if (buy) buy->gameObject().SetActive(true);
    if (rvButton) rvButton->gameObject().SetActive(false);
}

void OrderMachineUpgradeUiElementContainer::AddOneCounted() {
    orderAndPayMachineManager->UnlockOrderMachine();
    orderAndPayMachineManager->PlayUpgradeEffect();
    RequestSave();
}

void OrderMachineUpgradeUiElementContainer::UnlockSeatWithRVButtonClicked() {
    const std::optional<CountedState> state = CountOf();
    // CountOf having a value also means the save and the machine manager are set.
    if (!state || state->count >= state->total) return;
    Engine::Ref<OrderMachineUpgradeUiElementContainer> self(this);
    video_.Ask([self](bool watched) {
        if (self) self->OnAdSuccessfullyWatched(watched);
    });
}

void OrderMachineUpgradeUiElementContainer::OnAdSuccessfullyWatched(bool adAvailable) {
    if (!adAvailable) {
        if (NotEnoughMoneyPopUpManager* notice = NotEnoughMoneyPopUpManager::Instance())
            notice->ShowRVNotAvailablePopUp(rvButton ? rvButton->transform().position() : transform().position());
        return;
    }
    AddMachineAfterWatchingAds();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void OrderMachineUpgradeUiElementContainer::AddMachineAfterWatchingAds() {
    // The count is read again because a machine may have been bought while the video played;
    // without this the unlock could run past the total.
    const std::optional<CountedState> state = CountOf();
    if (!state || state->count >= state->total) return;
    orderAndPayMachineManager->UnlockOrderMachine();
    RequestSave();
    // The video path runs outside the shared purchase, so it has to refresh the row itself.
    UpdateUIElements();
}

void OrderMachineUpgradeUiElementContainer::CacheAreaManagers() {
    if (!orderAndPayMachineManager) orderAndPayMachineManager = OrderAndPayMachineManager::Instance();
}

UpgradeDatas* OrderMachineUpgradeUiElementContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::EarningUpgrade: return &save.orderMachineDatas.earningDatas;
        case UpgradeType::ProcessingSpeed: return &save.orderMachineDatas.processingSpeed;
        // The unlock row has a count and no levelled record.
        default: return nullptr;
    }
}

UpgradeRowDisplay OrderMachineUpgradeUiElementContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::EarningUpgrade: return UpgradeRowDisplay{UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, false, 0.0f};
        // At its maximum, processing speed shows the next value instead of the current one; the
        // earning row leaves that flag off.
        case UpgradeType::ProcessingSpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, true, 0.0f};
        default: return {};
    }
}

// Both levelled upgrades play the same effect, and the unlock row does nothing here because
// AddOneCounted plays its own.
void OrderMachineUpgradeUiElementContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::EarningUpgrade:
            if (orderAndPayMachineManager) orderAndPayMachineManager->PlayUpgradeEffect();
            break;
        case UpgradeType::ProcessingSpeed:
            if (orderAndPayMachineManager) orderAndPayMachineManager->PlayUpgradeEffect();
            break;
        default: break;
    }
}

}  // namespace Game
