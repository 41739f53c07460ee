#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/MaterialPropertyBlock.h"

namespace Engine {
class Collider;
class Renderer;
}  // namespace Engine

namespace Game {

// One piece of a dirty floor patch: hittable once its patch is enabled, and
// dissolving on its own property block so the others stay as they are.
class DirtLayer : public Engine::Component {
public:
    static constexpr const char* DissolveProperty = "_DissolveAmount";
    static constexpr float DissolveSeconds = 0.8f;

    Engine::Ref<Engine::Collider> col;
    Engine::Ref<Engine::Renderer> objRenderer;
    Engine::MaterialPropertyBlock propertyBlock;

    void Awake() override;

    void EnableInteraction();
    // Turns its collider off (so it is hit and counted once) and fades it
    // out; the piece deactivates when the fade ends.
    void Dissolve();
    bool Dissolving() const { return dissolving_; }

private:
    void Cache();
    bool dissolving_ = false;
    bool interactive_ = false;
};

}  // namespace Game
