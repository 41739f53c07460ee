#pragma once

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Builds the packing area from section "packing" of the scene data's
// "kitchen": the packing tables with their packers (each taking its
// junction, outlet, drop point and the slots after it from the conveyor's
// slot registry), the area managers, the two area unlock signs, the speed
// boost's world button and timer, and the packing area manager. Runs after
// the conveyor; without it the packers are built with no belt, logged.
class PackingSceneBuilder {
public:
    static constexpr const char* SectionKey = "kitchen";
    static constexpr const char* RootName = "PackingArea";

    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
