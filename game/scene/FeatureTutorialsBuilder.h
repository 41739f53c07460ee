#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The feature tutorials that take the player to a new channel or character:
// drive-thru, drone delivery, the machine unlocks, the first VIP, the first
// sleeping worker and the free automatic production, from their blocks of
// the "tutorials" section.
class FeatureTutorialsBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
