#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The rating manager with its names and review texts, the HUD rating label
// and the ratings panel of review rows, from the section "customers.ratings";
// the HUD button "Rating" opens the panel.
class RatingsSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
