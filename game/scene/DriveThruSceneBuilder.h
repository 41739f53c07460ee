#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The drive-thru of section "driveThru": the lane with its stops, the car
// spawner (shown with the drive-thru area), the car and its bodies, the
// window worker and the order bubble at the window. After the conveyor and
// the packing area, whose end slot and area manager it uses.
class DriveThruSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
