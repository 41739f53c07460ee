#pragma once
#include <cstdint>

#include "game/upgrades/rv/RvSideButton.h"

namespace Game {

// Double earning, for a video or, as the scene sets it, for gems.
class TwoxEarnings final : public RvSideButton {
public:
    enum class RVType : std::int32_t { AD = 0, Gems = 1 };
    static constexpr std::int64_t GemsPrice = 10;

    RVType rvType = RVType::AD;

    void Clicked() override;
    std::string_view OfferName() const override { return "2x_earning"; }

protected:
    void Grant() override;
};

}  // namespace Game
