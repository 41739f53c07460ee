#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Builds the managers and the research from sections "kitchen" (its
// "managers", "research" and "machineIcons") and "tutorials" (the machines'
// order targets): the managers' registry over the characters the kitchen,
// cleaners and packing builders made, their tap areas, bubbles and timers,
// the managers panel with its rows, and the research panel. Run after those
// builders.
class ManagersSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
