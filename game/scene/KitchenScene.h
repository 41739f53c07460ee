#pragma once

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Builds the kitchen from section "kitchen" of the scene data: the
// production registry, the ten machines in food-type order with their level
// models, tray, storage, button, manager, badge, effects and unlock sign, the
// food item templates per type and level, and the dish looks per level.
class KitchenScene {
public:
    static constexpr const char* SectionKey = "kitchen";

    // A missing or unreadable section is reported and no kitchen is built.
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
