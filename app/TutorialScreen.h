#pragma once
#include <optional>
#include <string>
#include <string_view>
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
        // Game time the text was complete; negative while typing. Printed to
        // the millisecond: it also tells one text's cue from the next.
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

    // The printer: reads the game, as the screen it is.
    static TutorialScreen Read(Engine::World& world);
    // What `screen` prints of it: Read(world).Text().
    static std::string Print(Engine::World& world);
    // One line each: "tutorial narrator ...", "tutorial hand ..." (a step's),
    // "tutorial hint ..." (a machine's nudge), "tutorial highlight ...",
    // "tutorial clean drag ...", "tutorial choose ...".
    std::string Text() const;
    // The reader: the lines back, from Print's text or the whole screen's
    // (other lines are skipped). Points come back in whole pixels, as printed.
    static TutorialScreen Parse(std::string_view text);
    // What the autoplay sees of the tutorial: Parse(Print(world)).
    static TutorialScreen AsPrinted(Engine::World& world) { return Parse(Print(world)); }
    // A tutorial step holds the screen: the box, the step's hand or the highlight shows.
    bool StepOnScreen() const;
};

}  // namespace App
