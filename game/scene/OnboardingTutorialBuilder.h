#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The onboarding's scene part ("tutorials" / "onboarding"): its step at its
// place in the sequencer, the tutorial car and its two passengers, the dirty
// floor patch, the name-board choice, and the scene's controls it points at.
class OnboardingTutorialBuilder {
public:
    // With the other tutorial steps, before the place holders are handed out.
    static void AddStep(Engine::Scene& scene, const SceneDataFile& file);
    // Once the panels, rows and HUD exist: everything the step points at.
    static void Bind(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
