#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// Unlimited supply of one food stack (0 to 6) or drink tank (7 to 9).
class UnlimitedSuppliesPopUp final : public RvPopup {
public:
    static constexpr std::int64_t GemsPrice = 20;

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> supplyImage;
    std::int32_t currentSupplyIndex = -1;

    UnlimitedSuppliesPopUp() { gemsCost = GemsPrice; }
    void ModifyPopupForSupply(std::int32_t index);
    // Fades out only when it shows that supply.
    void FadeOut(std::int32_t index);
    using RvPopup::FadeOut;
    std::string_view OfferName() const override { return offerName_; }

protected:
    void Grant() override;

private:
    std::string offerName_ = "unlimitedsupplies_";
};

}  // namespace Game
