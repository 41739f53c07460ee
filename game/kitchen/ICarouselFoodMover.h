#pragma once

namespace Game {

// The conveyor mover on a food item, as far as the item's loop limit needs
// it: free the dining-carousel slot that carries the item.
class ICarouselFoodMover {
public:
    virtual ~ICarouselFoodMover() = default;
    virtual void ClearDiningAreaFoodSlot() = 0;
};

}  // namespace Game
