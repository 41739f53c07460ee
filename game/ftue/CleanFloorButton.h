#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Camera;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Game {

class DirtLayer;

// A dirty floor patch the player wipes by dragging over it: the second piece
// hit cleans the whole patch, and the scene's done event continues.
class CleanFloorButton : public Engine::Component {
public:
    static constexpr float RayLength = 100.0f;
    static constexpr int PiecesToClean = 2;
    static constexpr float DoneDelay = 1.0f;
    static constexpr float CleanSeconds = 1.0f;

    Engine::Ref<Engine::Renderer> dirtyMeshRenderer;
    Engine::Ref<Engine::ParticleSystem> squareEffect;
    Engine::Ref<Engine::ParticleSystem> stinkEffect;
    Engine::Ref<Engine::ParticleSystem> highlightEffect;
    std::vector<Engine::Ref<DirtLayer>> allDirtLayers;
    std::uint32_t dirtPlanesMask = 0;
    Engine::SceneEvent<> OnCleaningDoneEvent;

    int cleanCount = 0;
    bool canClean = false;
    Engine::Ref<Engine::Camera> cam;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Cleans the whole patch at once.
    void Clean();
    void CompleteCleaning();
    // Cleanable: enabled and not yet wiped.
    bool Cleanable() const;

private:
    void Done();
    bool done_ = false;
};

}  // namespace Game
