#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the cleaners from the "cleaners" section of the scene file: their
// manager, one cleaner per place in hiring order (stand, drop place and bin
// each), the trash marker on every seat and the trash templates of the scene
// registry. A cleaner place without its stand is reported and no cleaner is
// built, so none walks from nowhere.
class CleanersSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
