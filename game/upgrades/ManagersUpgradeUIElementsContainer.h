#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/IExclamationOrUpgradeMark.h"
#include "game/kitchen/managers/ManagerTypes.h"
#include "game/upgrades/rv/RvVideoRequest.h"

#include <cstdint>

namespace Game {

class EconomyManager;
class ManagersManager;
class SaveDatasManager;
struct ManagerDatas;

// A manager's row in the managers panel: hires it, then upgrades it, for the
// gems price of its level or a video.
class ManagersUpgradeUIElementsContainer : public Engine::Component, public IExclamationOrUpgradeMark {
public:
    Engine::Ref<Engine::Image> managerIcon;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> buttonTitleText;
    Engine::Ref<Engine::Text> rvButtonTitleText;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Button> rvButton;
    ManagerTypes managerType = ManagerTypes::BurgerManager;
    Engine::Ref<ManagersManager> managersManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    std::int32_t costOfThisButton = 0;
    bool costCalculator = false;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateUIElements();
    void UpgradeButtonClicked();
    void UpgradeWithRVButtonClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);
    bool CheckIfNeedToShowMark() override;

private:
    void Cache();
    // The record when its level is below the maximum and its list prices it
    // (a list without that entry is logged once); the price in costOfThisButton.
    ManagerDatas* Sellable();
    void Step(const char* paidWith);

    Engine::Subscription gems_;
    RvVideoRequest video_;
    bool shortListLogged_ = false;
};

}  // namespace Game
