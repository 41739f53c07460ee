/*
 * Drives the car park's upgrade rows. A decoration type levels its record in the parking save data
 * and then calls the matching ParkingManager upgrade, while the slot type sells a counted number
 * of slots. After a refresh below the top level, the decoration's current earning is written back
 * into the save. On the slot row the buy button and the video button change places as cash crosses
 * the price, and both are held back while the first slots are opening.
 */
#include "game/upgrades/ParkingUpgradeUiElementsContainer.h"

#include "game/upgrades/rv/RvManager.h"

#include <algorithm>

namespace Game {

bool ParkingUpgradeUiElementsContainer::FirstSlotsOpening() {
    const ParkingManager* parking = ParkingManager::Instance();
    return parking != nullptr && parking->UnlockingFirstSlots();
}

std::optional<LevelledUpgradeRow::CountedState> ParkingUpgradeUiElementsContainer::CountOf() {
    const ParkingManager* parking = ParkingManager::Instance();
    if (upgradeType != UpgradeType::SlotUnlock || !saveDatasManager || parking == nullptr) return std::nullopt;
    const auto total = static_cast<int>(parking->allParkingSlots.size());
    // A saved count beyond the slots the manager holds reads as full: 12 saved with 10 slots gives
    // 10 of 10.
    return CountedState{std::clamp(saveDatasManager->allSaveDatas.parkingAreaDatas.slotUnlockedCount, 0, total), total};
}

// The count is ignored because the manager works out the price itself. The manager isn't tested
// here, so call this only after CountOf has returned a state, which proves it exists.
std::optional<double> ParkingUpgradeUiElementsContainer::CountedPriceAt(int) {
    return static_cast<double>(ParkingManager::Instance()->GetSlotUpgradeCost());
}

void ParkingUpgradeUiElementsContainer::RefreshCounted(const CountedState& state, bool sellable) {
    WriteUnlockLabels(state, " spot", false, sellable);
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    Engine::Button* buy = CashBuyButton();
    // With nothing to sell, the buy button stays on show and the video button goes; further down,
    // one of the two is active according to the cash.
    if (!sellable) {
        if (buy) buy->gameObject().SetActive(true);
        if (rvButton) rvButton->gameObject().SetActive(false);
        return;
    }
    const bool affordable = costOfThisButton <= Cash();
    // Cash can run out while the button is held down, so the hold is stopped while the button is
    // still active, before it is hidden below.
    if (!affordable && buy && buy->gameObject().activeSelf() && widget->holdClickableButton)
        widget->holdClickableButton->ForceStopButtonHoldClick();
    if (buy) {
        buy->SetInteractable(affordable);
        buy->gameObject().SetActive(affordable);
    }
    if (rvButton) rvButton->gameObject().SetActive(!affordable);
}

void ParkingUpgradeUiElementsContainer::UpgradeOrBuyButtonClicked() {
    // Only the slot row waits; decorations can still be bought while the first slots open.
    if (upgradeType == UpgradeType::SlotUnlock && FirstSlotsOpening()) return;
    LevelledUpgradeRow::UpgradeOrBuyButtonClicked();
}

void ParkingUpgradeUiElementsContainer::AddOneCounted() {
    ParkingManager::Instance()->UnlockNextSlot();
    RequestSave();
}

// Opens the offer and nothing more: no slot is added and no save is requested here.
void ParkingUpgradeUiElementsContainer::UnlockParkingSlotWithRVButtonClicked() {
    if (upgradeType != UpgradeType::SlotUnlock || FirstSlotsOpening()) return;
    if (RvManager* offers = RvManager::Instance()) offers->OpenAddParkingSlotRvPopup();
}

UpgradeDatas* ParkingUpgradeUiElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    ParkingAreaDatas& parking = saveDatasManager->allSaveDatas.parkingAreaDatas;
    switch (upgradeType) {
        case UpgradeType::ParkingMeter: return &parking.parkingMeter;
        case UpgradeType::CarParkingBarrier: return &parking.carParkingBarrier;
        case UpgradeType::SecurityCamera: return &parking.securityCamera;
        case UpgradeType::Bushes: return &parking.bushes;
        case UpgradeType::LampPost: return &parking.lampPost;
        case UpgradeType::ChargingPoint: return &parking.charginPoint;
        case UpgradeType::SecurityPost: return &parking.securityPost;
        default: return nullptr;
    }
}

UpgradeRowDisplay ParkingUpgradeUiElementsContainer::Display() const {
    return {UpgradeValueKind::EarningFromZero, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored};
}

void ParkingUpgradeUiElementsContainer::AfterLevelRises() {
    ParkingManager* parking = ParkingManager::Instance();
    if (parking == nullptr) return;
    switch (upgradeType) {
        case UpgradeType::ParkingMeter: parking->UpgradeParkingMeters(); break;
        case UpgradeType::CarParkingBarrier: parking->UpgradeParkingBarrier(); break;
        case UpgradeType::SecurityCamera: parking->UpgradeSecurityCamera(); break;
        case UpgradeType::Bushes: parking->UpgradeBushes(); break;
        case UpgradeType::LampPost: parking->UpgradeLampPost(); break;
        case UpgradeType::ChargingPoint: parking->UpgradeChargingPoint(); break;
        case UpgradeType::SecurityPost: parking->UpgradeSecurityPost(); break;
        default: break;
    }
}

void ParkingUpgradeUiElementsContainer::AfterRefresh(UpgradeDatas& data, int level, bool maxed) {
    if (!maxed) {
        // The copy takes the level passed in, so the earning is worked out for that level while
        // the saved level stays untouched. At the top level this is skipped and currentValue keeps
        // what it had.
        UpgradeDatas shown = data;
        shown.level = level;
        // The parking fee sums these.
        data.currentValue = ValuesCalculator::CalculateEarningWithPercentage(shown, false, true);
    }
    if (upgradeType != UpgradeType::ParkingMeter && titleText) titleText->SetText(level == 0 ? "Unlock" : "Upgrade");
}

}  // namespace Game
