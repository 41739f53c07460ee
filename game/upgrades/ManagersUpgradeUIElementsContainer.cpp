/*
 * Sells a manager's next level either for gems or for a watched video, and answers whether the row
 * deserves a mark. Sellable is the shared gate: it checks the record and, as a side effect, stores
 * the level's price in costOfThisButton, so it has to run before that field is read. Both ways of
 * paying end in Step, which raises the manager through ManagersManager, followed by a refresh. The
 * video path is asynchronous and passes the gate twice, before the request and again when the
 * answer arrives.
 */
#include "game/upgrades/ManagersUpgradeUIElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"
#include "game/core/save/ManagerDatas.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/managers/ManagersManager.h"

#include <string>

namespace Game {

namespace {

void PlayManagerRowSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

}  // namespace

// Fills only the references that are still empty, so one that is already set is kept. The press,
// video and mark methods call this too, since they may run before the row was ever enabled.
void ManagersUpgradeUIElementsContainer::Cache() {
    if (!managersManager) managersManager = ManagersManager::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
}

void ManagersUpgradeUIElementsContainer::OnEnable() {
    Cache();
    // With costCalculator set, the row neither refreshes here nor follows the gem count.
    if (costCalculator) return;
    UpdateUIElements();
    if (economyManager) {
        Engine::Ref<ManagersUpgradeUIElementsContainer> self(this);
        gems_ = economyManager->OnGemsChanged.Subscribe([self] {
            if (self) self->UpdateUIElements();
        });
    }
}

void ManagersUpgradeUIElementsContainer::OnDisable() { gems_ = {}; }

// Returns nullptr when there is no manager or record, when the level is negative or at its
// maximum, or when the list has no price for it. A null result leaves costOfThisButton at its
// earlier value, so callers must not use the price then.
ManagerDatas* ManagersUpgradeUIElementsContainer::Sellable() {
    ManagerDatas* record = managersManager ? managersManager->GetManagerDatasWithType(managerType) : nullptr;
    if (record == nullptr || record->currentLevel < 0 || record->currentLevel >= record->maxLevel) return nullptr;
    const auto level = static_cast<std::size_t>(record->currentLevel);
    if (level >= record->costs.size()) {
        // Refreshes repeat with each gem change, so the flag keeps one short list from filling the
        // log.
        if (!shortListLogged_) {
            shortListLogged_ = true;
            Engine::Log::Warning("manager " + std::string(ManagersManager::AnalyticsName(managerType)) + " has no price for level " +
                                     std::to_string(record->currentLevel) + "; shown as MAX",
                                 name());
        }
        return nullptr;
    }
    costOfThisButton = record->costs[level];
    return record;
}

void ManagersUpgradeUIElementsContainer::UpdateUIElements() {
    const ManagerDatas* record = managersManager ? managersManager->GetManagerDatasWithType(managerType) : nullptr;
    if (record == nullptr) return;
    const std::int32_t level = record->currentLevel;
    if (Engine::Text* label = levelText.Get()) label->SetText("Lv." + std::to_string(level));
    if (Sellable() != nullptr) {
        if (Engine::Text* cost = costText.Get()) cost->SetText(std::to_string(costOfThisButton));
        // Level 0 means not hired yet, so the label's parent object is hidden along with the
        // label.
        if (Engine::Text* label = levelText.Get(); label && label->transform().parent())
            label->transform().parent()->gameObject().SetActive(level > 0);
        const char* title = level == 0 ? "Hire" : "Upgrade";
        if (Engine::Text* t = buttonTitleText.Get()) t->SetText(title);
        if (Engine::Text* t = rvButtonTitleText.Get()) t->SetText(title);
        if (Engine::Button* press = button.Get())
            press->SetInteractable(economyManager && economyManager->GemsCount() >= costOfThisButton);
        // The video button ignores the gem count, but stays hidden while a tutorial step is shown.
        if (Engine::Button* video = rvButton.Get()) video->gameObject().SetActive(!FTUEManager::StepShown());
        return;
    }
    if (Engine::Text* cost = costText.Get()) cost->SetText("MAX");
    if (Engine::Text* t = buttonTitleText.Get()) t->SetText("Upgrade");
    if (Engine::Button* press = button.Get()) {
        press->SetInteractable(false);
        if (auto* popper = press->gameObject().GetComponent<CanvasImagePopperOnClick>())
            popper->SetButtonStateType(ButtonStateType::MAXED);
    }
    if (Engine::Button* video = rvButton.Get()) video->gameObject().SetActive(false);
}

// Needs a non-null Sellable result just before the call: that also proves managersManager is set,
// which is not tested here.
void ManagersUpgradeUIElementsContainer::Step(const char* paidWith) {
    if (static_cast<std::int32_t>(managerType) < 10)
        managersManager->UnlockOrUpgradeMangerProductionMachine(managerType, paidWith, false);
    else
        managersManager->UnlockOrUpgradeManger(managerType, paidWith);
}

void ManagersUpgradeUIElementsContainer::UpgradeButtonClicked() {
    Cache();
    // Only below the maximum and with the gems for it: charged, then stepped.
    if (Sellable() != nullptr && economyManager && economyManager->GemsCount() >= costOfThisButton) {
        // Sellable has just stored the current level's price, so the charge comes before Step
        // moves the level on. With prices 20 and 30 at levels 1 and 2, a press at level 1 must
        // take 20.
        economyManager->ReduceGems(costOfThisButton);
        Step("gems");
        UpdateUIElements();
    }
    PlayManagerRowSound();
}

void ManagersUpgradeUIElementsContainer::UpgradeWithRVButtonClicked() {
    Cache();
    // At the maximum no video is requested, so the player does not watch one for nothing.
    if (Sellable() == nullptr) return;
    Engine::Ref<ManagersUpgradeUIElementsContainer> self(this);
    // The answer can come after the row is gone, so the callback tests its reference before using
    // it.
    video_.Ask([self](bool watched) {
        if (self) self->OnAdSuccessfullyWatched(watched);
    });
}

void ManagersUpgradeUIElementsContainer::OnAdSuccessfullyWatched(bool adAvailable) {
    if (!adAvailable) {
        // The notice appears at the video button, or at the row itself when no such button is set.
        if (NotEnoughMoneyPopUpManager* notice = NotEnoughMoneyPopUpManager::Instance())
            notice->ShowRVNotAvailablePopUp(rvButton ? rvButton->transform().position() : transform().position());
        return;
    }
    // The manager may have reached its maximum while the video played.
    if (Sellable() != nullptr) {
        Step("rv");
        UpdateUIElements();
    }
    PlayManagerRowSound();
}

bool ManagersUpgradeUIElementsContainer::CheckIfNeedToShowMark() {
    Cache();
    // The order matters: Sellable stores the price that the last comparison reads.
    return Sellable() != nullptr && economyManager && economyManager->GemsCount() >= costOfThisButton;
}

}  // namespace Game
