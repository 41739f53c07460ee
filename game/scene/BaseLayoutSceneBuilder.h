#pragma once

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The restaurant's floor and wall pieces from the section "baseLayout", in
// build order, drawn with their area's customisable materials, and the
// build-up that shows them piece by piece during the onboarding.
class BaseLayoutSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
