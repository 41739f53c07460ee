#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/WorldSystem.h"

namespace Lumora::Advertisements {
class IAdvertisementsService;
}

namespace App {

// How the runner's simulated ads end, set on the simulated providers of the
// framework running in this world (again at every later framework start):
//   none     nothing gets ready, so no ad and no banner shows (the default)
//   reward   ads get ready; a video shows, closes by itself and pays
//   cancel   as reward, the video ends without its reward
//   fail     ads get ready, every show fails
//   manual   as reward, but a full-screen ad stays until its Close (or Finish)
class SimulatedAdModes final : public Engine::WorldSystem {
public:
    enum class Mode { None, Reward, Cancel, Fail, Manual };
    enum class Outcome { Reward, Cancel, Fail };
    enum class Showing { Nothing, Rewarded, Interstitial };

    // The auto close a full-screen ad gets outside `manual` when its record has none.
    static constexpr float AutoCloseSeconds = 1.0f;

    explicit SimulatedAdModes(Engine::World& world);

    static std::optional<Mode> ParseMode(std::string_view text);
    static std::optional<Outcome> ParseOutcome(std::string_view text);
    static const char* ModeName(Mode mode);
    static const char* ModesText() { return "none, reward, cancel, fail, manual"; }

    void SetMode(Mode mode);
    Mode mode() const { return mode_; }
    Showing showing() const { return showing_; }
    // The full-screen ads (rewarded and interstitial) shown this run.
    int adsShown() const { return adsShown_; }
    // "ads: MODE, showing rewarded|interstitial|nothing, banner shown|hidden"
    std::string Describe() const;
    // Ends the full-screen ad on screen with this outcome; false when none shows.
    bool Finish(Outcome outcome);

private:
    // Sets every simulated provider's knobs; `fresh`: the mode was just chosen.
    void Apply(bool fresh);
    // Follows the full-screen controllers' shows.
    void Follow(Lumora::Advertisements::IAdvertisementsService& service);

    Mode mode_ = Mode::None;
    // From the controllers' Showing to their Finished.
    Showing showing_ = Showing::Nothing;
    int adsShown_ = 0;
    std::vector<Engine::Subscription> onScreen_;
    // Any simulated prepare gives both simulated rewarded providers ads again:
    // under `none` each of their prepares takes that back as it starts.
    std::vector<Engine::Subscription> rewardedPrepares_;
    Engine::Subscription frameworkStarted_;
};

}  // namespace App
