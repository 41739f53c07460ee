#pragma once
#include "engine/core/Fields.h"
#include "game/customers/CustomerRating.h"

#include <vector>

namespace Game {

// The stored reviews, oldest first ("ratingData").
struct CustomerRatingData {
    std::vector<CustomerRating> customerRatings;

    bool operator==(const CustomerRatingData&) const = default;

    ENGINE_FIELDS(CustomerRatingData, customerRatings)
};

}  // namespace Game
