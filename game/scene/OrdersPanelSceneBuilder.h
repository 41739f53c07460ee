#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The Orders panel of section "orders": its tabs (drone, drive-thru), the
// drive-thru cards and line templates, the drive-thru pop-up on the HUD, and
// the Orders marks moved onto the HUD button and the drive-thru tab. After
// the drive-thru builder, whose order panel manager it fills.
class OrdersPanelSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
