#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

// The supplies manager as far as the missions need it: the list waiting for supply orders.
// The supply panel and the orders grow it when they come.
class SuppliesManagementManager : public Engine::Component {
public:
    static inline SuppliesManagementManager* suppliesManagementManager = nullptr;
    static SuppliesManagementManager* Instance() { return suppliesManagementManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList totalSuppliesMissions;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
