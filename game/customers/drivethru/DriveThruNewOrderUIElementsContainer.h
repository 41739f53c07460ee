/*
 * Declares the card for an order that waits for an answer. Enabling it fills the text and builds
 * one line object per ordered food, and the two click handlers hand the decision on to the
 * manager.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customers/OrderLineElements.h"

namespace Game {

class EconomyManager;
class GlobalVariablesContainer;
class SaveDatasManager;
class ValuesCalculator;

// The status card while a car waits at the window: its order, the reward
// and the accept and reject buttons.
class DriveThruNewOrderUIElementsContainer : public Engine::Component {
public:
    Engine::Ref<Engine::Text> cashCountText;
    Engine::Ref<Engine::GameObject> orderUIToInstantiate;
    Engine::Ref<Engine::GameObject> foodUIsParent;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    // Holds the lines of the last draw, so the next draw and OnDestroy can remove them.
    OrderLineElements::List instantiatedUIPrefabs;
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Button> rejectButton;

    void OnEnable() override;
    void OnDestroy() override { OrderLineElements::Clear(instantiatedUIPrefabs); }

    // Can be called again at any time, since it clears the old lines before it builds new ones.
    void UpdateUIElements();
    void AcceptButtonClicked();
    void RejectButtonClicked();
};

}  // namespace Game
