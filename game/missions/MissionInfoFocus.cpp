#include "game/missions/MissionInfoFocus.h"

#include "engine/log/Log.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/UITabSwitcher.h"

namespace Game {

void MissionInfoFocus::Awake() {
    if (missionInfoFocus == nullptr) missionInfoFocus = this;
}

void MissionInfoFocus::OnDestroy() {
    if (missionInfoFocus == this) missionInfoFocus = nullptr;
}

void MissionInfoFocus::StopTweeningImage() { ++stopTweeningCalls; }

void MissionInfoFocus::HireDrone() {
    if (!deliveryUpgradePanel) {
        Engine::Log::Warning("Missions: no delivery upgrade panel to hire a drone in", name());
        return;
    }
    if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) globals->CloseAllPanels();
    deliveryUpgradePanel->SetActive(true);
    if (UITabSwitcher* tabs = deliveryUpgradeTabs.Get()) tabs->SwitchTab(0);
}

}  // namespace Game
