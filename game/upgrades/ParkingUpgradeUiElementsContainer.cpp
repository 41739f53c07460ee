#include "game/upgrades/ParkingUpgradeUiElementsContainer.h"

namespace Game {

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
        UpgradeDatas shown = data;
        shown.level = level;
        // The parking fee sums these.
        data.currentValue = ValuesCalculator::CalculateEarningWithPercentage(shown, false, true);
    }
    if (upgradeType != UpgradeType::ParkingMeter && titleText) titleText->SetText(level == 0 ? "Unlock" : "Upgrade");
}

}  // namespace Game
