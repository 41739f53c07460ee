#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

#include <vector>

namespace Game {

class FoodProductionMachineUpgradeButtonUI;

// The research panel: one row per running food machine, rebuilt each time
// the panel opens; a machine researched to the top gets the maxed row.
class FoodResearchManager : public Engine::Component {
public:
    static constexpr std::int32_t MaxedLevel = 2;

    // Row templates (inactive); each carries the row component.
    Engine::Ref<Engine::GameObject> foodProductionMachineUpgradeUI;
    Engine::Ref<Engine::GameObject> foodProductionMachineMaxedUI;
    // Where each food type's row goes, indexed by food type.
    std::vector<Engine::Ref<Engine::Transform>> foodUpgradeUIsContainers;
    std::vector<Engine::Ref<Engine::GameObject>> instantiatedUis;
    // The panel's close button, as the scene wires it.
    Engine::Ref<Engine::Button> closeButton;

    void OnEnable() override;

    void InstantiateUIs();
    void DestroyExistingUIs();
    // The live rows' components, in creation order.
    std::vector<FoodProductionMachineUpgradeButtonUI*> Rows() const;
};

}  // namespace Game
