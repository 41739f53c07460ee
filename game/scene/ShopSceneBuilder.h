#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The shop from the section "shop": its HUD button beside the wallet, shown
// once the onboarding has ended, and the panel of free cash and gems tiles.
class ShopSceneBuilder {
public:
    static constexpr const char* HudButtonName = "Shop";

    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
