#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Drone delivery from section "droneDelivery": the hover slots by the drone
// table, the wait and delivery points, the drone template, the order bubble
// and the drone order panel; from section "orders" the drone tab's cards
// and the drone pop-up on the HUD; from section "hud" the portraits and
// their backgrounds. After the conveyor (which makes the fleet manager) and
// the Orders panel.
class DroneDeliverySceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
