#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class Component;
}

namespace Game {

// The focus frame every feature tutorial puts the game into while it holds
// the screen, and takes it out of at its last step. It keeps what it changed
// so leaving gives back exactly the states it found.
class FeatureTutorialFrame {
public:
    enum class HudMode {
        ButtonsOff,          // the visible HUD buttons stop taking taps
        Fade,                // the on-screen buttons fade out
        Both,                // both of the above at once
        FadeThenButtonsOff,  // fade out, the HUD buttons off a moment later
    };
    static constexpr float CameraDelay = 0.5f;  // real time
    static constexpr float ButtonsOffDelay = 0.03f;
    static constexpr float CameraTweenSeconds = 0.25f;

    HudMode hud = HudMode::ButtonsOff;
    // Where the camera goes; with `cameraAtOnce` it follows at once, else
    // after the delay with the panels closed again.
    std::function<void()> camera;
    bool cameraAtOnce = false;
    // The buttons' images stop catching taps too.
    bool images = false;
    // The raw-supply buttons stop taking taps; they come back only after the
    // supplies tutorial.
    bool supply = false;

    std::vector<Engine::Ref<Engine::Button>> uiButtonsToDisable;
    std::vector<Engine::Ref<Engine::Collider>> produceColliders;

    // Takes the screen; the owner runs the delayed calls and dies with them.
    void Enter(Engine::Component& owner);
    // Step 6 again (a panel opening turned some back on).
    void DisableControls();
    // Gives back what Enter took and sends the tutorial's event; the caller's
    // finish operation on the sequencer brings camera and HUD back.
    void Leave(Engine::Component& owner, std::string_view designEvent);
    bool Entered() const { return entered_; }

private:
    struct ButtonState {
        Engine::Ref<Engine::Button> button;
        bool interactable = true;
        bool raycast = true;
    };
    struct ColliderState {
        Engine::Ref<Engine::Collider> collider;
        bool enabled = true;
    };
    void Keep(const Engine::Ref<Engine::Button>& button, std::vector<ButtonState>& into) const;
    void DisableKept(const std::vector<ButtonState>& kept, bool images) const;
    static void Restore(const std::vector<ButtonState>& kept);

    bool entered_ = false;
    std::vector<ButtonState> buttons_;
    std::vector<ButtonState> supplyButtons_;
    std::vector<ColliderState> colliders_;
};

}  // namespace Game
