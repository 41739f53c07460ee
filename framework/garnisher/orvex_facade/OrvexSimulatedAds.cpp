/*
 * Plays ads without an ad network: a show call records what is on screen and raises the facade's
 * display event, and End later raises the event for the outcome. End is reached from the frame
 * phase when the time is up, or from Finish at any moment. The mode decides whether a show is
 * accepted, how it ends and whether it ends by itself.
 */
#include "framework/garnisher/orvex_facade/OrvexSimulatedAds.h"

#include <array>
#include <utility>

#include "engine/core/World.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora {
namespace {

// Read in both directions, by ParseMode and ModeName. A new mode needs a row here, or it cannot be
// parsed and is printed as "none".
constexpr std::array<std::pair<const char*, OrvexSimulatedAds::Mode>, 6> SimulatedAdModeNames{{
    {"none", OrvexSimulatedAds::Mode::None},
    {"reward", OrvexSimulatedAds::Mode::Reward},
    {"cancel", OrvexSimulatedAds::Mode::Cancel},
    {"fail", OrvexSimulatedAds::Mode::Fail},
    {"manual", OrvexSimulatedAds::Mode::Manual},
    {"silent", OrvexSimulatedAds::Mode::Silent},
}};

}  // namespace

// The newest simulation takes over as the current one.
OrvexSimulatedAds::OrvexSimulatedAds(Engine::World& world) : WorldSystem(world) { current_ = this; }

OrvexSimulatedAds::~OrvexSimulatedAds() {
    // An older simulation may be destroyed after a newer one was made; the test keeps it from
    // clearing the newer one's pointer.
    if (current_ == this) current_ = nullptr;
}

std::optional<OrvexSimulatedAds::Mode> OrvexSimulatedAds::ParseMode(std::string_view text) {
    for (const auto& [name, mode] : SimulatedAdModeNames)
        if (text == name) return mode;
    return std::nullopt;
}

std::optional<OrvexSimulatedAds::Outcome> OrvexSimulatedAds::ParseOutcome(std::string_view text) {
    if (text == "reward") return Outcome::Reward;
    if (text == "cancel") return Outcome::Cancel;
    if (text == "fail") return Outcome::Fail;
    return std::nullopt;
}

const char* OrvexSimulatedAds::ModeName(Mode mode) {
    for (const auto& [name, value] : SimulatedAdModeNames)
        if (value == mode) return name;
    return "none";
}

void OrvexSimulatedAds::SetMode(Mode mode) {
    // An ad already on screen keeps the outcome and end time it got at its start; a new mode
    // counts from the next show.
    mode_ = mode;
    // Nothing shows a banner in "none"; one already up goes away.
    if (mode_ == Mode::None) bannerShown_ = false;
}

std::string OrvexSimulatedAds::Describe() const {
    const char* shows = showing_ == Showing::Rewarded       ? "rewarded"
                        : showing_ == Showing::Interstitial ? "interstitial"
                                                            : "nothing";
    return std::string("ads: ") + ModeName(mode_) + ", showing " + shows + ", banner " +
           (bannerShown_ ? "shown" : "hidden");
}

bool OrvexSimulatedAds::Busy(std::string_view placement) const {
    if (showing_ == Showing::Nothing) return false;
    // One ad at a time on a phone too: the one on screen keeps its answer.
    Log::Warning("[Orvex] an ad is already showing; nothing more shown for " + std::string(placement));
    return true;
}

void OrvexSimulatedAds::Start(Showing kind) {
    showing_ = kind;
    // In manual mode the end time stays empty, so OnFramePhase leaves the ad open until Finish is
    // called.
    endsAt_.reset();
    if (mode_ == Mode::Manual) return;
    // The outcome is fixed now: in cancel mode, an ad started at unscaled second 10 ends at 13
    // with Cancel.
    pendingOutcome_ = mode_ == Mode::Cancel ? Outcome::Cancel : mode_ == Mode::Fail ? Outcome::Fail : Outcome::Reward;
    endsAt_ = world().time().unscaledTime() + ShowSeconds;
}

void OrvexSimulatedAds::ShowRewarded(std::string_view placement) {
    if (!RewardedReady()) {
        Log::Warning("[Orvex] no rewarded ad ready; nothing shown for " + std::string(placement));
        return;
    }
    if (mode_ == Mode::Silent || Busy(placement)) return;
    // State is set before the event, so a listener that asks already sees the ad as showing.
    Start(Showing::Rewarded);
    Orvex::VideoDisplayEvent.Invoke();
}

void OrvexSimulatedAds::ShowInterstitial(std::string_view placement) {
    if (!InterstitialReady()) {
        Log::Warning("[Orvex] no interstitial ready; nothing shown for " + std::string(placement));
        return;
    }
    if (mode_ == Mode::Silent || Busy(placement)) return;
    // Fails before Start, so no display event is raised and the screen stays free for another ad.
    if (mode_ == Mode::Fail) {
        Orvex::InterstitialFailEvent.Invoke();
        return;
    }
    Start(Showing::Interstitial);
    Orvex::InterstitialDisplayEvent.Invoke();
}

void OrvexSimulatedAds::ShowBanner() {
    if (mode_ != Mode::None) bannerShown_ = true;
}

void OrvexSimulatedAds::HideBanner() {
    if (mode_ != Mode::None) bannerShown_ = false;
}

bool OrvexSimulatedAds::Finish(Outcome outcome) {
    if (showing_ == Showing::Nothing) return false;
    End(outcome);
    return true;
}

void OrvexSimulatedAds::OnFramePhase(Engine::FramePhase) {
    // An ad without an end time is passed over here.
    if (showing_ == Showing::Nothing || !endsAt_ || world().time().unscaledTime() < *endsAt_) return;
    End(pendingOutcome_);
}

void OrvexSimulatedAds::End(Outcome outcome) {
    // The screen and the end time are cleared before any event goes out. A listener can then start
    // the next ad from its handler: Busy lets it through, and its fresh end time is not wiped
    // afterwards.
    const Showing kind = std::exchange(showing_, Showing::Nothing);
    endsAt_.reset();
    if (kind == Showing::Rewarded) {
        if (outcome == Outcome::Reward) Orvex::VideoSuccessEvent.Invoke();
        else if (outcome == Outcome::Cancel) Orvex::VideoCancelEvent.Invoke();
        else Orvex::VideoFailEvent.Invoke();
    } else if (kind == Showing::Interstitial) {
        // An interstitial has no reward: a skipped one still closed.
        if (outcome == Outcome::Fail) Orvex::InterstitialFailEvent.Invoke();
        else Orvex::InterstitialCloseEvent.Invoke();
    }
}

}  // namespace Lumora
