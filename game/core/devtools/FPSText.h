#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace Game {

// A frame-rate label, refreshed once a real second even while game time stands still.
class FPSText : public Engine::Component {
public:
    float fps = 0.0f;
    Engine::Ref<Engine::Text> fpsText;

    void Start() override;

private:
    Engine::Routine Measure();
};

}  // namespace Game
