#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/customers/CopiedEmptySubscription.h"
#include "game/customers/OrderLineElements.h"

namespace Game {

class DroneDeliveryManager;
class EconomyManager;
class GlobalVariablesContainer;
class SaveDatasManager;
class ValuesCalculator;

// The status card while the accepted drone order is prepared: its customer,
// the reward, per line the items on the pile of those ordered, the total and
// a progress bar. Nothing counts as delivered while no drone holds the order.
class DDInDeliveryOrderUIElementsContainer : public Engine::Component {
public:
    Engine::Ref<Engine::Image> characterIconBG;
    Engine::Ref<Engine::Image> characterIcon;
    Engine::Ref<Engine::Text> cashCountText;
    Engine::Ref<Engine::Text> totalFoodDeliveredText;
    Engine::Ref<Engine::Image> porgressBar;
    Engine::Ref<Engine::GameObject> orderUIToInstantiate;
    Engine::Ref<Engine::GameObject> foodUIsParent;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    OrderLineElements::List instantiatedUIPrefabs;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OrderLineElements::Clear(instantiatedUIPrefabs); }

    void UpdateUIElements();

private:
    CopiedEmptySubscription droneChanged_;
};

}  // namespace Game
