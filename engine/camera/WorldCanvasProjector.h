#pragma once
// Places world-space canvases on the screen through the main camera, so the
// event system can hit-test them (labels and buttons floating over machines).
namespace Engine {

class World;

class WorldCanvasProjector {
public:
    // Gives the world's event system a projector that asks the main camera of
    // the moment; points behind the camera, or no main camera, place nothing.
    static void Wire(World& world);
};

}  // namespace Engine
