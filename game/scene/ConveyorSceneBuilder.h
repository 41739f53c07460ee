#pragma once

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Builds the conveyor and the dining carousel from sections "conveyor" and
// "carousel" of the scene data's "kitchen": the belt slots (named, published
// in a ConveyorSlotRegistry on the "Conveyor" object for the packing and
// runner builders), the arrow marks, the fill detector, the drive-thru and
// drone managers with the drone table, the ring with its slots and
// junctions, and a conveyor mover on every food item template. Runs after
// the kitchen, whose item templates it completes.
class ConveyorSceneBuilder {
public:
    static constexpr const char* SectionKey = "kitchen";
    static constexpr const char* RootName = "Conveyor";

    // Missing sections or names are reported; what can be built is built.
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
