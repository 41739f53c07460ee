#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the raw-supply chain from "kitchen.supplies" of the scene file: a
// stack beside each food machine with its pile anchors, label, world buttons
// and unlimited offer; a truck on its own road to each stack; a supply worker
// per food machine; a tank beside each drink machine, the tankers on their
// one road and the pipes from its pumping point; the supply panel with its offer rows, cooldown and
// paging; the HUD button's binding and mark; each machine's out-of-supply
// bubble. Runs after the kitchen, whose supplies manager and machines it fills in.
class SuppliesSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
