#pragma once

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Builds the food runners from section "kitchen.runners" of the scene data:
// the runners' manager, its queue slots (front first) in front of the
// conveyor's drop-off slot, and one runner per listed food machine, which
// shows it when the machine is enabled. Needs the kitchen built first; the
// drop-off slot is the belt's first slot, when the belt is there.
class RunnersSceneBuilder {
public:
    static constexpr const char* SectionKey = "runners";

    // A missing section or machine is reported; what can be built is.
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
