#pragma once

namespace App {

class AutoPlayer;

// The restaurant's autoplay: once per simulated second it taps every green
// produce button whose machine shows a demand badge, and when the packaging
// pile shows its empty mark it opens the storage room, buys the first offer
// it can afford and closes the panel; a welcome-back panel is answered with
// its video claim, and with the plain claim when it is still open a second
// later; a food machine whose supply stack alarms and whose button is red is
// tapped, and in the supply panel the largest offer the cash buys is pressed
// before the panel is closed. Once a minute, with cash for twice the cheapest
// campaign, it starts that campaign through the marketing panel. Only through
// world taps and presses of what is on screen, except the tutorial flags that
// tutorials not built yet would write (written at its first action).
class RestaurantAutoplay {
public:
    static constexpr float ActSeconds = 1.0f;
    // Between the steps of the storage room: the panel slides in meanwhile.
    static constexpr float PanelStepSeconds = 0.3f;
    static constexpr float MarketingSeconds = 60.0f;

    static void AddActions(AutoPlayer& autoplay);
};

}  // namespace App
