#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The marketing manager, its panel of ad campaigns and the running
// campaign's timer on the HUD, from the section "customers.marketing"; the
// HUD button "Marketing" opens the panel.
class MarketingSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
