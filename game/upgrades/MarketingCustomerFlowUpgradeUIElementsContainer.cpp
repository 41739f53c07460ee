/*
 * Supplies the customer-flow specifics to the shared levelled row: the save record, the display
 * style, the call to MarketingManager after a level rises, and its own label texts. AfterRefresh
 * recomputes both intervals from the record rather than taking them from the shared row.
 */
#include "game/upgrades/MarketingCustomerFlowUpgradeUIElementsContainer.h"

#include "engine/core/GameObject.h"

namespace Game {

void MarketingCustomerFlowUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!marketingManager) marketingManager = MarketingManager::Instance();
}

UpgradeDatas* MarketingCustomerFlowUpgradeUIElementsContainer::Datas() {
    // Points into the live save, so a change made through it is a change to the save data.
    return saveDatasManager ? &saveDatasManager->allSaveDatas.marketing.customerFlowUpgrade : nullptr;
}

UpgradeRowDisplay MarketingCustomerFlowUpgradeUIElementsContainer::Display() const {
    return {UpgradeValueKind::FallingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot};
}

void MarketingCustomerFlowUpgradeUIElementsContainer::AfterLevelRises() {
    if (marketingManager) marketingManager->UpgradedCustomerFlow();
}

void MarketingCustomerFlowUpgradeUIElementsContainer::AfterRefresh(UpgradeDatas& data, int level, bool maxed) {
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    const float base = static_cast<float>(data.baseValue);
    const float inc = static_cast<float>(data.toIncreaseValue);
    // The interval starts at baseValue on level 1 and falls by one step per level. With base 10
    // and step 0.5, level 3 gives 10 - 2 * 0.5 = 9 now and 8.5 next. At the maximum, next repeats
    // current.
    const float current = base - static_cast<float>(level - 1) * inc;
    const float next = maxed ? current : base - static_cast<float>(level) * inc;
    if (widget->fromText)
        widget->fromText->SetText(ValueText(current) + " Sec<pos=70%><color=#009013>" + ValueText(next) + " Sec");
    if (customerFlowText) {
        customerFlowText->gameObject().SetActive(!maxed);
        if (!maxed) customerFlowText->SetText(std::to_string(level) + "% more customers");
    }
    if (widget->levelText) {
        // A negative maxLevel counts as 0 here. The milestone's text also decides where the second
        // level label is placed.
        const std::string milestone = std::to_string(ValuesCalculator::GetMaxLevel(level, std::max(0, data.maxLevel)));
        const float x = ValuesCalculator::GetLevelTextPosValue(milestone);
        widget->levelText->SetText("Lv " + std::to_string(level) + "<pos=" + ValueText(x) + "%>Lv " + milestone);
    }
}

}  // namespace Game
