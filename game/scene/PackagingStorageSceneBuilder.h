#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the packaging-material storage from "kitchen.packagingStorage" of
// the scene file: the room with its pile and world buttons, a container
// beside each packing worker, the purchase panel with its offer rows and the
// delivery drone. Runs after the packing area is built, whose workers it
// finds; without them the containers are reported and left out.
class PackagingStorageSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
