#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/FoodSupplies.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

class SupplierUIElementsContainer;
class SuppliesManagementTimerUIElementsContainer;

// The supply panel: one machine at a time, its supplies left, three offers
// or the cooldown after a purchase, paged over the unlocked machines.
class SupplyManagementUIManager : public Engine::Component {
public:
    static constexpr const char* TitlePrefix = "Supplies left: ";

    Engine::Ref<Engine::Text> foodSupplyTitleAndSuppliesLeftText;
    std::vector<Engine::Ref<SupplierUIElementsContainer>> supplierUIElementsContainers;
    Engine::Ref<SuppliesManagementTimerUIElementsContainer> suppliesManagementTimerUIElementsContainer;
    // Per machine index, one icon per offer row.
    std::vector<std::vector<std::string>> foodIcons;
    std::vector<std::string> mainBannerIcons;
    Engine::Ref<Engine::Image> mainBanner;
    Engine::Ref<Engine::GameObject> unlimitedSuppliesTextBox;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> leftArrowButton;
    Engine::Ref<Engine::Button> rightArrowButton;
    std::int32_t currentSupplyIndexShowing = 0;
    bool rvDiamondSwitchState = false;
    std::function<void()> AfterOpeningSupliesFTUE;

    void Awake() override;
    void OnEnable() override;

    // `focus` turns the camera to the supply; a refresh of the panel behind
    // the player's back (a delivery, a purchase) leaves the camera where it is.
    void ShowSuppliesManagementUI(std::int32_t index, bool focus = true);
    void UpdateSuppliesUIs(FoodSupplies& record);
    void RightArrowButtonClicked();
    void LeftArrowButtonClicked();
    void SwitchSupplyContainerDiamondAndRv();
    // A truck came free: the skips and the offers of its page return.
    void EnableDisableWaitTimeSkipsButtons(std::int32_t truckIndex);

private:
    void Page(std::int32_t step);

    Engine::Subscription truckFree_;
};

}  // namespace Game
