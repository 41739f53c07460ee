#pragma once
#include "engine/core/Component.h"

namespace Game {

// Starts the analytics platform from a scene object.
class GameAnalyticsIntegration : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Game
