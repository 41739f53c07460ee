#pragma once

namespace Engine {
class World;
}

namespace App {

// For --autoplay: a tester overlay remembered open from an earlier run would
// cover the restaurant, so once a simulated second, when its document is on
// screen, its close button is pressed.
class TesterGUICloseAction {
public:
    static constexpr const char* CloseButtonId = "TesterGUI/CloseButton";

    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
