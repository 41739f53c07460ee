/*
 * Declares the delivery progress card. It keeps its manager references between redraws, together
 * with the line objects it created and one subscription to the car at the window. Enabling and
 * disabling start and end that subscription, and UpdateUIElements rebuilds the lines from scratch.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/customers/CopiedEmptySubscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/customers/OrderLineElements.h"

namespace Game {

class DriveThruManager;
class EconomyManager;
class GlobalVariablesContainer;
class SaveDatasManager;
class ValuesCalculator;
struct Order;

// The status card while the accepted order is being delivered: per line the
// items delivered of those ordered, the total and a progress bar.
class DriveThruInDeliveryOrderUIElementsContainer : public Engine::Component {
public:
    Engine::Ref<Engine::Text> cashCountText;
    Engine::Ref<Engine::GameObject> orderUIToInstantiate;
    Engine::Ref<Engine::GameObject> foodUIsParent;
    Engine::Ref<Engine::Text> totalFoodDeliveredText;
    Engine::Ref<Engine::Image> porgressBar;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    // The line objects made by the last redraw; they must be cleared before new ones are added, or
    // the lines would pile up.
    OrderLineElements::List instantiatedUIPrefabs;
    Engine::Ref<DriveThruManager> driveThruManager;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OrderLineElements::Clear(instantiatedUIPrefabs); }

    void UpdateUIElements();

    // Forwards to the shared calculation, so this card's fill follows the same rule as the other
    // order lines.
    static float DeliveredFill(std::int32_t delivered, std::int32_t ordered) {
        return OrderLineElements::DeliveredFill(delivered, ordered);
    }

private:
    // Replaced on each enable and reset on disable, so the card follows at most one car.
    CopiedEmptySubscription carChanged_;
};

}  // namespace Game
