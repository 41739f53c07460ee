#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Game {

// Keeps its (root) object alive across scene loads.
class DoNotDestroyObject : public Engine::Component {
public:
    void Start() override { world().DontDestroyOnLoad(gameObject()); }
};

}  // namespace Game
