#pragma once
#include <map>
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class World;
}

namespace App {

// The autoplay's first action, every half second: a narrator box that takes
// taps is read first and pressed, once per text, half a second after it
// finished typing; else (a box that waits, or none) the target of the
// tutorial hand is tapped at its point (at most once a second each, so a
// repeated purchase under the hand goes on). While a
// tutorial step is on screen it answers that it acted, so the other actions
// wait, unless the hand's control cannot take the press (a panel covers it):
// then the others go on, so the one that opened the panel closes it. A
// pointed control hidden for HiddenSeconds (a cooldown over a supply offer)
// is brought back by its panel's free video skip, when one shows.
// A dirty patch is wiped by a drag across its first two pieces (one touch,
// over a few frames) and a first-play choice answered by its first button.
// It decides from the tutorial's lines as `screen` prints them (TutorialScreen::Parse)
// and acts only on what the screen shows.
class TutorialAutoplay {
public:
    static constexpr float ActSeconds = 0.5f;
    static constexpr float ReadSeconds = 0.5f;
    static constexpr float SameTargetSeconds = 1.0f;
    // A pointed control not listed this long is hidden, not sliding in.
    static constexpr float HiddenSeconds = 2.0f;
    // A skip the ads did not answer is asked for again after this long.
    static constexpr float SkipAgainSeconds = 10.0f;

    bool operator()(Engine::World& world);

private:
    // The frames of a wipe under way: 0 none, then down, move, up.
    bool Drag(Engine::World& world);
    // Presses the video skip in the panel of the hidden control `id`.
    bool PressHiddenSkip(Engine::World& world, const std::string& id, double now);

    int dragStage_ = 0;
    Engine::Vector2 dragFrom_;
    Engine::Vector2 dragTo_;
    double next_ = 0.0;
    double pressedText_ = -1.0;
    std::map<std::string, double> tappedAt_;
    // Since when each pointed control has not been listed.
    std::map<std::string, double> unlistedSince_;
};

}  // namespace App
