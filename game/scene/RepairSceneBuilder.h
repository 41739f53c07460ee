#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the repair from the kitchen's "repair" section: the mechanic at his
// waiting spot (walker, animator, sleep and idle parts, a collider for taps),
// his booth (hidden until bought) and its buy sign, the upgrade effect's
// anchor, and on every machine's "RepairBar" anchor the bar with its fill,
// timer text and error icon. Runs after the kitchen, whose registry holds the
// repair manager; without either it builds nothing.
class RepairSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
