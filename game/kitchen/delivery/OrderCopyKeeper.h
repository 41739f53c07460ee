#pragma once
#include "game/core/save/Order.h"

#include <optional>

namespace Game {

// The copy of a channel's current order that its packers count down, for a
// manager implementing the channel's order window `Window`.
template <class Window>
class OrderCopyKeeper : public Window {
public:
    // Null while there is no copy.
    const Order* currentOrderCopy() const override { return orderCopy_ ? &*orderCopy_ : nullptr; }
    Order* currentOrderCopy() { return orderCopy_ ? &*orderCopy_ : nullptr; }
    void SetCurrentOrderCopy(std::optional<Order> copy) { orderCopy_ = std::move(copy); }

private:
    std::optional<Order> orderCopy_;
};

}  // namespace Game
