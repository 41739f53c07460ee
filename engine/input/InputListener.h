#pragma once
#include <string_view>

#include "engine/math/Vector2.h"

namespace Engine {

// One input handed to a world, as a listener hears it: the injections of the
// world's Input, a press of an on-screen element by its id, a direct tap on
// the world's colliders, a press of the GUI pass. An input made of others (a
// tap is a touch down and up, a press by id is a tap at the element) is heard
// once, as itself.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MousePosition,
        MouseButton,
        Scroll,
        Tap,       // `down`: through a touch (else the mouse)
        Key,       // `number`: the key's value
        Text,
        Press,     // `text`: the element's id
        WorldTap,  // the world tap detector's own tap at `position`
        GuiPress,  // at `position` in GUI points, or the button labelled `text` when `down`
    };
    Kind kind = Kind::Tap;
    // The finger, the mouse button or the key.
    int number = 0;
    bool down = false;
    Vector2 position;
    float wheel = 0.0f;
    std::string_view text;

    static InputEvent At(Kind kind, Vector2 position, int number = 0, bool down = false) {
        InputEvent input;
        input.kind = kind;
        input.position = position;
        input.number = number;
        input.down = down;
        return input;
    }
    static InputEvent Of(Kind kind, int number, bool down = false) { return At(kind, Vector2{}, number, down); }
    static InputEvent Named(Kind kind, std::string_view text, bool down = false) {
        InputEvent input = At(kind, Vector2{}, 0, down);
        input.text = text;
        return input;
    }
    static InputEvent Wheel(float wheel) {
        InputEvent input = At(Kind::Scroll, Vector2{});
        input.wheel = wheel;
        return input;
    }
};

// Hears the input of one world (InputState::SetListener). Called on the main
// thread, before the input takes effect.
class InputListener {
public:
    virtual void Heard(const InputEvent& input) = 0;

protected:
    ~InputListener() = default;
};

}  // namespace Engine
