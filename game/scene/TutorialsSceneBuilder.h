#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The tutorials' scene part: the narrator box, the hand, the highlight mask,
// the machine hints, the sequencer's trigger points and machine-unlock
// targets, and a place holder at every position whose tutorial is not built.
class TutorialsSceneBuilder {
public:
    static constexpr const char* SectionKey = "tutorials";
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
