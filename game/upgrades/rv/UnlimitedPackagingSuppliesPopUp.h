#pragma once
#include <cstdint>

#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// Unlimited packaging material, from the packaging room's offer button.
class UnlimitedPackagingSuppliesPopUp final : public RvPopup {
public:
    static constexpr std::int64_t GemsPrice = 20;

    UnlimitedPackagingSuppliesPopUp() { gemsCost = GemsPrice; }
    std::string_view OfferName() const override { return "unlimitedsupplies_packagingmaterial"; }

protected:
    void Grant() override;
};

}  // namespace Game
