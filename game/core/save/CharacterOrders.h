/*
 * Wraps an Order with icon indices, a cash reward and a VIP flag. The reward is compared exactly,
 * so two amounts that differ only by rounding are unequal.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/Order.h"

#include <cstdint>

namespace Game {

// One customer's drive-thru or drone order as saved.
struct CharacterOrders {
    Order orders;
    std::int32_t characterBGIconIndex = 0;
    std::int32_t characterIconIndex = 0;
    double cashRewardWhenCompleted = 0;
    bool vipCharacter = false;

    bool operator==(const CharacterOrders&) const = default;

    ENGINE_FIELDS(CharacterOrders, orders, characterBGIconIndex, characterIconIndex, cashRewardWhenCompleted,
                  vipCharacter)
};

}  // namespace Game
