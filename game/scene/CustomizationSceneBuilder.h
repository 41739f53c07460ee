#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Floor and wall customisation from the section "customization": the three
// areas' tiles, prices and materials, the manager, and its panel on the HUD,
// opened by the "Customize Area" tab button of the production upgrade panel.
class CustomizationSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
