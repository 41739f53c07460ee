#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/ISuppliesManagement.h"

#include <cstdint>
#include <vector>

namespace Game {

class SaveDatasManager;

// The raw-supply chain until it lands: stock is read from and tanks are
// drawn on the saved supply records; panel and supply-system requests are
// logged and kept in order.
class SuppliesStandIn : public Engine::Component, public ISuppliesManagement {
public:
    Engine::Ref<SaveDatasManager> saveDatasManager;
    std::vector<std::int32_t> openedSupplyPanels;
    std::vector<std::int32_t> enabledSupplySystems;
    std::vector<std::int32_t> refreshedIcons;

    bool IsStackOutOfStock(std::int32_t supplyIndex) const override;
    void IncreaseSupplyCount(std::int32_t tankIndex, std::int32_t count) override;
    void OpenSupplyManagementUI(std::int32_t supplyIndex) override;
    void EnableSupplySystemByMachineIndex(std::int32_t machineIndex) override;
    void UpdateIcon(std::int32_t machineIndex) override;
};

}  // namespace Game
