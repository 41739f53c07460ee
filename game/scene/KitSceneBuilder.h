#pragma once
#include <filesystem>
#include <memory>

namespace Engine {
class Material;
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// Builds the restaurant's shared kit from the scene data: the object pools
// ("pools"), the screen effects ("effects"), the camera rig with its focus
// points ("camera") and the interface kit's materials ("uiKit").
class KitSceneBuilder {
public:
    // What the panel builders take from the kit: the shared button materials
    // and the heights sliding panels move between.
    struct Parts {
        std::shared_ptr<Engine::Material> shineMaterial;
        std::shared_ptr<Engine::Material> glowMaterial;
        float panelOpenHeight = 0.0f;
        float panelClosedHeight = 0.0f;
        float worldLabelScale = 1.0f;
    };

    // A section that is missing or does not read is reported and left out;
    // the others are still built.
    static Parts Build(Engine::Scene& scene, const SceneDataFile& file);
    // The same from a file; an unreadable file builds nothing.
    static Parts Build(Engine::Scene& scene, const std::filesystem::path& sceneFile);
    // Once every builder has made its own: grows every world-space label of the built scene by
    // `scale` (the kit's worldLabelScale) and lets taps through its texts to the world.
    static void FinishWorldLabels(Engine::Scene& scene, float scale);
};

}  // namespace Game
