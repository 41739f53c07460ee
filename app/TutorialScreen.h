#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// What a player sees of the tutorials: the narrator box, the hands and the
// highlight, read from the screen as it is now.
class TutorialScreen {
public:
    enum class BoxState { Typing, TapToContinue, Waits };
    struct Narrator {
        std::string text;
        BoxState state = BoxState::Typing;
        // The box's full-size button, which takes the taps.
        std::string continueId;
        // Game time the text was complete; negative while typing.
        double completedAt = -1.0;
    };
    struct Hand {
        // A screen control's id, or a world object's "parent/name".
        std::string id;
        bool world = false;
        // Where it points, in screen pixels: the control's centre or the projected point.
        Engine::Vector2 point;
        // The sequencer's hand (a tutorial step), not a machine hint.
        bool step = false;
    };

    // A dirty patch to wipe: a drag across its first two pieces, in screen pixels.
    struct Clean {
        Engine::Vector2 from;
        Engine::Vector2 to;
    };
    static constexpr float CleanDragSeconds = 0.5f;

    std::optional<Narrator> narrator;
    std::vector<Hand> hands;
    std::optional<std::string> highlight;
    std::optional<Clean> clean;
    // The first-play choice's buttons while it is open.
    std::vector<std::string> choices;

    static TutorialScreen Read(Engine::World& world);
    // One line each: "tutorial narrator ...", "tutorial hand ...", "tutorial highlight ...",
    // "tutorial clean drag ...", "tutorial choose ...".
    std::string Text() const;
    // A tutorial step holds the screen: the box, the step's hand or the highlight shows.
    bool StepOnScreen() const;
    // The same, read from the world without building the lines (every frame's question).
    static bool StepOnScreen(Engine::World& world);
};

}  // namespace App
