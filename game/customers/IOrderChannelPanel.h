#pragma once

namespace Game {

// An order panel of the drive-thru or drone channel, as the HUD marks see it.
class IOrderChannelPanel {
public:
    virtual ~IOrderChannelPanel() = default;
    // Shows or hides the panel's pop-up; true when the channel waits for the player.
    virtual bool ManageOrderPopUp() = 0;
};

}  // namespace Game
