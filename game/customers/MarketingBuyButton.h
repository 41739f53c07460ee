#pragma once
#include "engine/core/Component.h"

#include <cstdint>

namespace Game {

// A tap-to-buy sign for a marketing area: a tap (not a camera drag) with
// enough cash takes the price and hides the sign.
class MarketingBuyButton : public Engine::Component {
public:
    std::int32_t costOfThisArea = 0;

    void BuyButtonClicked();
};

}  // namespace Game
