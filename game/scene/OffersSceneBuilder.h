#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The offer scheduler's timings, its popups on the HUD and the world offer
// signs' taps, from the section "offers". After the kiosks and packing.
class OffersSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
