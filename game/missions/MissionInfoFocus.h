#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Game {

class UITabSwitcher;

// The mission panel's navigation to the matching upgrade row. So far the
// blinking row's stop, which a completion asks for, and the way to the
// drone hire row.
class MissionInfoFocus : public Engine::Component {
public:
    static inline MissionInfoFocus* missionInfoFocus = nullptr;
    static MissionInfoFocus* Instance() { return missionInfoFocus; }

    void Awake() override;
    void OnDestroy() override;

    // Ends a blinking row; nothing blinks yet.
    void StopTweeningImage();
    std::int32_t stopTweeningCalls = 0;

    // The delivery upgrade panel and its tabs (tab 0 holds the drone hire
    // row); empty while the scene has none.
    Engine::Ref<Engine::GameObject> deliveryUpgradePanel;
    Engine::Ref<UITabSwitcher> deliveryUpgradeTabs;
    // Closes every panel and opens the delivery panel on tab 0; logs and
    // does nothing without that panel.
    void HireDrone();
};

}  // namespace Game
