#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the broken-machine panel from the "repairPanel" section: the bottom
// sliding panel with the machine's icon (one per food type), its name, the
// repair time and price, the progress bar, the five buttons each in its own
// row, the tutorial's free finish (hidden) and the close button; the gem
// prices come from the section. Runs after the repair builder, whose manager
// it is given to.
class RepairPanelSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
