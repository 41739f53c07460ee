#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/kitchen/managers/ManagerTypes.h"

#include <cstdint>

namespace Game {

// A manager's hire row in the managers panel until the upgrade rows come:
// the gems price of the next level with "Hire" or "Upgrade", or "MAX"; a
// press with enough gems hires or upgrades the manager and charges them.
class ManagersRowStandIn : public Engine::Component {
public:
    ManagerTypes managerType = ManagerTypes::BurgerManager;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Text> buttonTitleText;
    Engine::Ref<Engine::Button> button;
    std::int32_t costOfThisButton = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateUIElements();
    void UpgradeButtonClicked();
    // Below the maximum and affordable.
    bool CanBuy() const;

private:
    Engine::Subscription gems_;
    bool bound_ = false;
};

}  // namespace Game
