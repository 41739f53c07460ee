#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Game {

// One pile of items on the drone table, bottom first.
class FoodStack : public Engine::Component {
public:
    FoodStack() = default;
    FoodStack(const FoodStack&) = default;

    std::vector<Engine::Ref<Engine::Transform>> foodInThisStack;
};

}  // namespace Game
