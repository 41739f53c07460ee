#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The welcome-back panel from the section "welcomeBack", over the registry's
// production machines (built before it).
class WelcomeBackSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
