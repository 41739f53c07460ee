#pragma once
#include "game/scene/KitSceneBuilder.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

class EconomyManager;
class SceneDataFile;

// The game core's part of the restaurant scene: the game manager with its
// boost panels and name boards, the registry and HUD buttons, the settings
// panel, audio and haptics, and the managers other areas reach (offers,
// tutorials), from the sections "hud", "settings", "audio" and
// "holdLoop" of the scene data. Its panels and buttons move with the kit's
// sliding panels, fader and button presser.
class GameCoreBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, EconomyManager& wallet,
                      const KitSceneBuilder::Parts& kit, const SceneDataFile& file);
};

}  // namespace Game
