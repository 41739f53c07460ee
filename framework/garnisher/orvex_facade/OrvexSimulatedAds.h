#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace Lumora {

// Simulated ad answers behind the facade, until the advertisement services
// stand: the player (or a test) picks how every ad ends. One per world; the
// facade talks to the world that made the last one, so a fresh world starts
// with nothing ready.
//   none     nothing ready, banner calls ignored (the default)
//   reward   rewarded and interstitials ready; a video pays 3 s (unscaled) after it shows
//   cancel   as reward, the video ends without reward
//   fail     as reward, the video fails; an interstitial fails at once
//   manual   ready; a show waits for Finish
//   silent   ready; a show raises nothing
class OrvexSimulatedAds final : public Engine::WorldSystem {
public:
    enum class Mode { None, Reward, Cancel, Fail, Manual, Silent };
    enum class Outcome { Reward, Cancel, Fail };
    enum class Showing { Nothing, Rewarded, Interstitial };

    static constexpr float ShowSeconds = 3.0f;

    explicit OrvexSimulatedAds(Engine::World& world);
    ~OrvexSimulatedAds() override;

    // The simulation of the world the facade talks to; empty when none.
    static OrvexSimulatedAds* Current() { return current_; }

    static std::optional<Mode> ParseMode(std::string_view text);
    static std::optional<Outcome> ParseOutcome(std::string_view text);
    static const char* ModeName(Mode mode);
    static const char* ModesText() { return "none, reward, cancel, fail, manual, silent"; }

    void SetMode(Mode mode);
    Mode mode() const { return mode_; }
    Showing showing() const { return showing_; }
    bool bannerShown() const { return bannerShown_; }
    // "ads: MODE, showing rewarded|interstitial|nothing, banner shown|hidden"
    std::string Describe() const;

    bool RewardedReady() const { return mode_ != Mode::None; }
    bool InterstitialReady() const { return mode_ != Mode::None; }
    void ShowRewarded(std::string_view placement);
    void ShowInterstitial(std::string_view placement);
    void ShowBanner();
    void HideBanner();
    // Ends the ad on screen with this outcome now; false when none shows.
    bool Finish(Outcome outcome);

    Engine::FramePhaseMask Phases() const override { return Engine::PhaseBit(Engine::FramePhase::AfterUpdate); }
    void OnFramePhase(Engine::FramePhase phase) override;

private:
    bool Busy(std::string_view placement) const;
    void Start(Showing kind);
    void End(Outcome outcome);

    static inline OrvexSimulatedAds* current_ = nullptr;
    Mode mode_ = Mode::None;
    Showing showing_ = Showing::Nothing;
    Outcome pendingOutcome_ = Outcome::Reward;
    // Unscaled time of the automatic end; empty while a manual show waits.
    std::optional<double> endsAt_;
    bool bannerShown_ = false;
};

}  // namespace Lumora
