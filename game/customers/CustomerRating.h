#pragma once
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace Game {

// One review of the ratings panel.
struct CustomerRating {
    std::string customerName;
    std::string review;
    std::int32_t rating = 0;

    bool operator==(const CustomerRating&) const = default;

    ENGINE_FIELDS(CustomerRating, customerName, review, rating)
};

}  // namespace Game
