#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The advertisement part of the restaurant scene from the section "ads":
// the ads manager's break interval, the coffee-break popup and the loading
// overlay on the HUD, the banner timer bound to the scene's start, and the
// SDK bridge when no earlier scene made one.
class AdsSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
