#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the front of house from the "customers" section of the scene file:
// the customer template, the queues, the kiosks, the spawn and exit points
// and the managers that run them. A queue or kiosk whose places are not
// flagged as its rules expect is reported and left out of play.
class CustomersSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
