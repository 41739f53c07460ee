/*
 * Finds slots and anchors by walking the lists in order, so the first of two equal names wins. A
 * listed entry whose object is gone also yields null.
 */
#include "game/kitchen/belt/ConveyorSlotRegistry.h"

#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"

namespace Game {

ArrowSlotInConveyorBelt* ConveyorSlotRegistry::Slot(std::string_view name) const {
    for (const auto& [key, slot] : slots)
        if (key == name) return slot.Get();
    return nullptr;
}

Engine::Transform* ConveyorSlotRegistry::Anchor(std::string_view name) const {
    for (const auto& [key, anchor] : anchors)
        if (key == name) return anchor.Get();
    return nullptr;
}

}  // namespace Game
