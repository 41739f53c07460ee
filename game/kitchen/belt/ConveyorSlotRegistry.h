#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;

// The conveyor's named slots and anchors, published by the conveyor's scene
// builder for the builders that come after it (packing tables, runners):
// find it with FindObjectOfType and look slots up by the names of the scene
// data.
class ConveyorSlotRegistry : public Engine::Component {
public:
    std::vector<std::pair<std::string, Engine::Ref<ArrowSlotInConveyorBelt>>> slots;
    std::vector<std::pair<std::string, Engine::Ref<Engine::Transform>>> anchors;

    // Null when no slot or anchor has that name.
    ArrowSlotInConveyorBelt* Slot(std::string_view name) const;
    Engine::Transform* Anchor(std::string_view name) const;
};

}  // namespace Game
