#pragma once
#include <filesystem>

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {

// Builds the restaurant's shared kit from the scene data: the object pools
// ("pools"), the screen effects ("effects"), the camera rig with its focus
// points ("camera") and the interface kit's materials ("uiKit").
class KitSceneBuilder {
public:
    // A section that is missing or does not read is reported and left out;
    // the others are still built.
    static void Build(Engine::Scene& scene, const std::filesystem::path& sceneFile);
};

}  // namespace Game
