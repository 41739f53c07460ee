#pragma once

namespace Engine {
class World;
}

namespace App {

// Once a second: the not-enough-money popup, once it shows, is closed with
// its close button (the autoplay watches no video for a top-up).
class NotEnoughPopupCloseAction {
public:
    static constexpr const char* CloseId = "HUD/NotEnoughPopup/Close";

    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
