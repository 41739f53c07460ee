#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Floor or wall designs applied in the production or dining area; one step per
// design whatever the value pushed.
class CustomizeAreaMission : public MissionKind {
public:
    enum class CustomizeType : std::int32_t { Floor = 0, Wall = 1 };

    CustomizeType customizeType = CustomizeType::Floor;
    enum class CustomizeArea : std::int32_t { Production = 0, Packaging = 1, Dining = 2 };
    CustomizeArea customizeArea = CustomizeArea::Production;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
    float Advance(float current, std::int32_t valueToIncrease) const override { (void)valueToIncrease; return current + 1.0f; }
    bool Reached(float current, float target) const override { return current >= target; }
};

}  // namespace Game
