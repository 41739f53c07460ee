#pragma once

namespace Game {

// A food icon on an order card or bubble that shows its food at the food's
// current research level; the order line elements implement it.
class IOrderFoodIcon {
public:
    virtual ~IOrderFoodIcon() = default;
    virtual void ChangeUIAccordingToLevel() = 0;
};

}  // namespace Game
