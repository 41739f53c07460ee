#pragma once
#include <cstdint>

namespace Game {

// What the machines ask of the raw-supply chain: stack stock, the drink
// tanks, the supply panel and each machine's supply system. The supply
// management manager implements it.
class ISuppliesManagement {
public:
    virtual ~ISuppliesManagement() = default;
    virtual bool IsStackOutOfStock(std::int32_t supplyIndex) const = 0;
    // Drink tank 0 to 2 (supplies 7 to 9).
    virtual void IncreaseSupplyCount(std::int32_t tankIndex, std::int32_t count) = 0;
    virtual void OpenSupplyManagementUI(std::int32_t supplyIndex) = 0;
    virtual void EnableSupplySystemByMachineIndex(std::int32_t machineIndex) = 0;
    // Refreshes the out-of-supply bubble's icon of a machine.
    virtual void UpdateIcon(std::int32_t machineIndex) = 0;
};

}  // namespace Game
