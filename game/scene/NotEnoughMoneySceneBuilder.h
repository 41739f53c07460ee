#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The floating messages ("AD Not Available!", "MaxedOut!", "Mechanic Is
// Busy!") from the section "notEnoughMoney", over every panel of the HUD.
class NotEnoughMoneySceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
