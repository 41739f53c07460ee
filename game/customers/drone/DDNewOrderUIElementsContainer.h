#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/CharacterOrders.h"
#include "game/customers/OrderLineElements.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class EconomyManager;
class GlobalVariablesContainer;
class NewOrderUICharactersButtons;
class SaveDatasManager;
class ValuesCalculator;

// The status card while drone orders are offered: a portrait button per
// offer, the shown offer's customer, reward and lines, and its accept button
// (for the VIP offer, the accept after a rewarded video).
class DDNewOrderUIElementsContainer : public Engine::Component {
public:
    // Asks for a rewarded video; true when watched through, false at once
    // when none is available, nothing for a cancelled or failed one.
    using RewardAd = std::function<void(std::function<void(bool)>)>;

    Engine::Ref<Engine::Image> characterIconBG;
    Engine::Ref<Engine::Image> characterIcon;
    Engine::Ref<Engine::Text> cashCountText;
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Button> acceptWithADButton;
    Engine::Ref<Engine::GameObject> orderUIToInstantiate;
    Engine::Ref<Engine::GameObject> foodUIsParent;
    std::vector<Engine::Ref<NewOrderUICharactersButtons>> newOrderUICharactersButtons;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    // The offer shown.
    std::int32_t currentOrderIndex = 0;
    OrderLineElements::List instantiatedUIPrefabs;
    RewardAd showRewardAd;

    void OnEnable() override;
    void OnDestroy() override { OrderLineElements::Clear(instantiatedUIPrefabs); }

    void SwitchCharacter(std::int32_t index);
    void UpdateBottomUIElements();
    void RightArrowClicked();
    void LeftArrowClicked();
    void AcceptButtonClicked();
    void AcceptWithAdButtonClicked();
    void OnAdSuccessfullyWatched(bool watched);

    // The offers shown, as saved; empty without a save.
    const std::vector<CharacterOrders>& Offers();

private:
    // How many offers the arrows step through.
    std::int32_t Shown();
};

}  // namespace Game
