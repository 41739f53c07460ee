#pragma once

namespace App {

class AutoPlayer;

// The restaurant's autoplay: first it follows a tutorial on screen (see
// TutorialAutoplay), the others waiting meanwhile; once per simulated second it closes an
// offer popup that shows (it takes no offer), then answers the
// consent platform's panel with "Accept all" when it is shown, then taps every green
// produce button whose machine shows a demand badge, and when the packaging
// pile shows its empty mark it opens the storage room, buys the first offer
// it can afford and closes the panel; a welcome-back panel is answered with
// its video claim, and with the plain claim when it is still open a second
// later; a food machine whose supply stack alarms and whose button is red is
// tapped, and in the supply panel the largest offer the cash buys is pressed
// before the panel is closed. Once a minute, with cash for twice the cheapest
// campaign, it starts that campaign through the marketing panel. The
// drive-thru area is bought once the cash covers it, each of its orders
// accepted from its pop-up and, every half minute with the Orders mark lit,
// every completed one claimed once, on the drive-thru and the drone tab. The
// drone area is bought the same way, a drone hired through the delivery
// panel's drone row whenever one is affordable and below the maximum, and each drone pop-up answered by
// accepting offer 0 (the VIP through its video with `vipWithVideo`). When the
// shop's free cash or gems tile can be claimed, the shop is opened, the tiles
// claimed and the shop closed. Once a second a machine's unlock sign that
// would sell is tapped; once a minute an affordable research or manager hire
// is bought through its HUD button's panel, which is closed again. Every five
// minutes, with cash for ten times the cheapest locked cash floor of the
// production area, a machine is tapped open and that floor bought through
// "Customize Area". With no repair running, a machine whose bar shows its
// error icon is tapped and its repair bought for cash when the panel allows it
// (else the panel is closed). A shown sleeping-worker button is pressed and
// every sleeper tapped awake. With `vipWithVideo` a seated VIP waiting for
// acceptance is tapped and its offer taken with the video. Every twenty
// seconds the cheapest seat, kiosk or hire, else upgrade level, whose HUD mark is lit and which leaves the
// cheapest packaging offer in the wallet is bought for cash through its
// panel (UpgradeAutoplayAction). The purchases save for one thing at a
// time (SavingGoal): a machine or area a tutorial is about to lead, the next
// seat, kiosk or hire once its price is near, or, ten minutes after a
// campaign (or the start), the next campaign. Only through
// world taps and presses of what is on screen; each action is one class
// under app/autoplay/, asked in a fixed priority (what covers the screen, the
// tutorial's pointer, consent, popups, claims, repairs, supplies, production,
// purchases), one action a step.
class RestaurantAutoplay {
public:
    static constexpr float ActSeconds = 1.0f;
    // Between the steps of the storage room: the panel slides in meanwhile.
    static constexpr float PanelStepSeconds = 0.3f;
    static constexpr float MarketingSeconds = 60.0f;
    static constexpr float CustomizeSeconds = 300.0f;
    // How long after a campaign the upgrade purchases start saving for the next one.
    static constexpr float SaveForCampaignSeconds = 600.0f;
    // How often the completed drive-thru and drone orders are claimed.
    static constexpr float ClaimEverySeconds = 30.0f;

    // Without `driveThru` the player leaves the drive-thru and the drones
    // alone (a walk-in only game); `vipWithVideo` when rewarded videos play
    // (the VIP offer, supply loads and offer popups are then taken with them);
    // without `upgrades` it buys no upgrade level (it still closes an upgrade
    // panel left open).
    static void AddActions(AutoPlayer& autoplay, bool driveThru = true, bool vipWithVideo = false, bool upgrades = true);
};

}  // namespace App
