#pragma once

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game {

class SceneDataFile;

// The frame-rate label (section "devTools", only while its fpsLabel is
// true) and a reel display when a "slotMachine" section is given.
class DevToolsSceneBuilder {
public:
    static void Build(Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
