#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

// Switches two lists of objects on and off each time it is enabled.
class EnableAndDisableObjectsWhenEnabled : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> objectsToEnable;
    std::vector<Engine::Ref<Engine::GameObject>> objectsToDisable;

    void OnEnable() override;
};

}  // namespace Game
