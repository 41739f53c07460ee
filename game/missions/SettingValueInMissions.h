#pragma once
#include "engine/core/Component.h"

#include <cstdint>

namespace Game {

// Gives the missions of its children a cash multiplier that falls with their
// position in the chain, so that early missions pay more per customer.
class SettingValueInMissions : public Engine::Component {
public:
    bool canUpdate = false;
    // The chain position of the first child; each next child is one more,
    // whatever its mission's own id.
    std::int32_t startId = 0;

    void OnEnable() override;

    // The multiplier at a chain position; 0 keeps the authored one.
    static std::int32_t CashMultiplierAt(std::int64_t position);
    void ApplyCashMultipliers();
};

}  // namespace Game
