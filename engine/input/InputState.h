#pragma once
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputListener.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine {

// This frame's touches, mouse buttons, pointer and wheel. Tests and the runner
// inject what happens; it becomes current at the input phase of the next
// frame. Each finger and each mouse button takes one queued change per frame,
// so a press and a release injected together make a press in one frame and a
// release in the next, as a real tap does.
class InputState {
public:
    // Who hears the injections from now on (nobody: nullptr); not owned.
    void SetListener(InputListener* listener) { listener_ = listener; }
    InputListener* listener() const { return listener_; }
    // Tells the listener of `input` while it lives; the injections made
    // meanwhile are parts of it and go unheard.
    class Heard {
    public:
        Heard(InputState& state, const InputEvent& input);
        ~Heard();
        Heard(const Heard&) = delete;
        Heard& operator=(const Heard&) = delete;

    private:
        InputState& state_;
        bool outer_;
    };

    // --- injection (applies from the next frame) ---
    void InjectTouchDown(int fingerId, Vector2 position);
    void InjectTouchMove(int fingerId, Vector2 position);
    void InjectTouchUp(int fingerId, Vector2 position);
    void InjectTouchCancel(int fingerId);
    void InjectMousePosition(Vector2 position);
    void InjectMouseButton(int button, bool down);
    // Wheel movement of the next frame (added up when injected twice).
    void InjectScroll(float wheel);
    // A press and, one frame later, a release at the same point, through the
    // mouse when `useTouch` is false.
    void InjectTap(Vector2 position, bool useTouch = true);

    // A key goes down in the next frame (down for that frame only).
    void InjectKey(Key key);
    // Text typed in the next frame, as one edit of the focused text field.
    void InjectText(std::string text);

    // Makes the injected input current (the input phase of a frame).
    void BeginFrame();

    // --- this frame ---
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::invalid_argument for an index outside 0..TouchCount()-1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return mousePosition_; }
    // The wheel this frame (positive away from the user).
    float ScrollWheel() const { return scroll_; }

    bool GetKeyDown(Key key) const { return keysDown_[static_cast<std::size_t>(key)]; }
    // The text typed this frame, if any.
    const std::optional<std::string>& TypedText() const { return typed_; }

    // The primary pointer: the first touch when there is one, else mouse button 0.
    bool PointerDown() const;
    bool PointerUp() const;
    bool PointerHeld() const;
    Vector2 PointerPosition() const;

private:
    static constexpr int kMouseButtons = 3;
    struct FingerEvent {
        int fingerId;
        TouchPhase phase;
        Vector2 position;
    };
    static void CheckButton(int button);

    // Touches of this frame in the order their fingers went down.
    std::vector<Touch> touches_;
    std::vector<FingerEvent> pendingFingers_;
    std::vector<FingerEvent> processing_;
    std::vector<FingerEvent> carried_;

    std::array<bool, kMouseButtons> held_{};
    std::array<bool, kMouseButtons> down_{};
    std::array<bool, kMouseButtons> up_{};
    std::array<std::deque<bool>, kMouseButtons> pendingButtons_{};
    Vector2 mousePosition_;
    Vector2 pendingMousePosition_;
    float scroll_ = 0.0f;
    float pendingScroll_ = 0.0f;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysDown_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pendingKeys_{};
    std::optional<std::string> typed_;
    std::optional<std::string> pendingTyped_;
    InputListener* listener_ = nullptr;
    bool hearing_ = false;
};

}  // namespace Engine
