/*
 * Shows one manager's next gems price and sells that level for gems. A refresh reads the manager's
 * record from ManagersManager and writes either the price or MAX; it runs when the row is enabled,
 * when the gem count changes, and before and after a purchase. A press refreshes first so that
 * costOfThisButton matches the current level, then CanBuy decides whether to go on. Managers are
 * looked up at the time of use, so the row holds no pointer to them.
 */
#include "game/upgrades/ManagersRowStandIn.h"

#include "engine/core/GameObject.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/save/ManagerDatas.h"
#include "game/kitchen/managers/ManagersManager.h"

#include <string>

namespace Game {

// A second listener would make one press buy twice, so the button is bound once however often
// Start runs.
void ManagersRowStandIn::Start() {
    if (bound_) return;
    bound_ = true;
    if (Engine::Button* press = button.Get()) press->onClick.AddListener(this, &ManagersRowStandIn::UpgradeButtonClicked);
}

void ManagersRowStandIn::OnEnable() {
    UpdateUIElements();
    if (EconomyManager* wallet = EconomyManager::Instance())
        gems_ = wallet->OnGemsChanged.Subscribe([this] { UpdateUIElements(); });
}

// The gems callback captures a bare this, so the subscription must not outlive the enabled row.
void ManagersRowStandIn::OnDisable() { gems_.Reset(); }

bool ManagersRowStandIn::CanBuy() const {
    ManagersManager* managers = ManagersManager::Instance();
    const ManagerDatas* record = managers ? managers->GetManagerDatasWithType(managerType) : nullptr;
    const EconomyManager* wallet = EconomyManager::Instance();
    // A negative level is refused before the cast below, where -1 would turn into a huge index.
    if (!record || !wallet || record->currentLevel >= record->maxLevel || record->currentLevel < 0) return false;
    const auto level = static_cast<std::size_t>(record->currentLevel);
    return level < record->costs.size() && wallet->GemsCount() >= record->costs[level];
}

void ManagersRowStandIn::UpdateUIElements() {
    ManagersManager* managers = ManagersManager::Instance();
    const ManagerDatas* record = managers ? managers->GetManagerDatasWithType(managerType) : nullptr;
    if (!record) return;
    // A price list shorter than maxLevel also ends the row: with maxLevel 5 and three prices,
    // level 3 has no entry and shows MAX.
    const bool maxed = record->currentLevel >= record->maxLevel || record->currentLevel < 0 ||
                       static_cast<std::size_t>(record->currentLevel) >= record->costs.size();
    if (maxed) {
        if (Engine::Text* cost = costText.Get()) cost->SetText("MAX");
        if (Engine::Text* title = buttonTitleText.Get()) title->SetText("Upgrade");
        if (Engine::Button* press = button.Get()) press->SetInteractable(false);
        return;
    }
    costOfThisButton = record->costs[static_cast<std::size_t>(record->currentLevel)];
    if (Engine::Text* cost = costText.Get()) cost->SetText(std::to_string(costOfThisButton));
    if (Engine::Text* title = buttonTitleText.Get()) title->SetText(record->currentLevel == 0 ? "Hire" : "Upgrade");
    if (Engine::Button* press = button.Get()) press->SetInteractable(CanBuy());
}

void ManagersRowStandIn::UpgradeButtonClicked() {
    // The price of the level as it stands now, not as last shown.
    UpdateUIElements();
    if (CanBuy()) {
        ManagersManager* managers = ManagersManager::Instance();
        // Type value 9 still takes the production-machine call; 10 and above take the other.
        if (static_cast<std::int32_t>(managerType) < 10)
            managers->UnlockOrUpgradeMangerProductionMachine(managerType, "gems", false);
        else
            managers->UnlockOrUpgradeManger(managerType, "gems");
        if (EconomyManager* wallet = EconomyManager::Instance()) wallet->ReduceGems(costOfThisButton);
        UpdateUIElements();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

}  // namespace Game
