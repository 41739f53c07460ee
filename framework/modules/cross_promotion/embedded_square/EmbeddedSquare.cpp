/*
 * Plays cross-promotion videos through one engine video player placed on a host object. Show
 * stores the host, texture and hide handler, and ShowInternal then sets up the player, raises
 * Shown and may send the impression. When a video ends, or after a click configured for it, Next
 * fetches another square from the service, copies its creative into this one and runs ShowInternal
 * again. Hide is final: it tears down the player, tells the game, and later calls are refused by
 * CanBeUsed. A click runs as a task whose waiter holds the square and the clicked record until the
 * task ends.
 */
#include "framework/modules/cross_promotion/embedded_square/EmbeddedSquare.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/media/VideoPlayerComponent.h"
#include "engine/tasks/Tasks.h"
#include "engine/text/Convert.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/config/CrossPromoConfigNode.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

// The display info moves into a shared record because a pending click keeps it after Next has
// switched the square to another creative.
EmbeddedSquare::EmbeddedSquare(std::string assetUrl, bool isVideo, CrossPromo::DisplayedAdInfo info)
    : assetUrl_(std::move(assetUrl)),
      isVideo_(isVideo),
      info_(std::make_shared<CrossPromo::DisplayedAdInfo>(std::move(info))) {}

EmbeddedSquare::~EmbeddedSquare() {
    // A square dropped while shown: its player must not call back into it.
    if (auto* player = videoPlayer_.Get()) player->loopPointReached().Remove(this, &EmbeddedSquare::OnVideoEnded);
}

Engine::VideoPlayerComponent* EmbeddedSquare::VideoPlayer() const { return videoPlayer_.Get(); }

// Callers still test the result, so they stop correctly even where Throw returns instead of
// leaving the function.
bool EmbeddedSquare::CanBeUsed() const {
    if (!isDestroyed_) return true;
    Exceptions::Throw(InvalidOperationException(DisposedMessage));
    return false;
}

void EmbeddedSquare::Show(std::shared_ptr<Engine::Texture> targetTexture, Engine::GameObject* host,
                          HideHandler hideElementDisplayingAd) {
    if (!CanBeUsed()) {
        showFailed_.Invoke();
        return;
    }
    // Arguments are checked before the thread switch, so a bad call is reported on the caller's
    // own thread.
    if (!hideElementDisplayingAd) return Exceptions::Throw(std::invalid_argument("hideElementDisplayingAdHandler"));
    if (host == nullptr) return Exceptions::Throw(std::invalid_argument("host"));
    if (!targetTexture) return Exceptions::Throw(std::invalid_argument("targetTexture"));
    if (Utility::ThreadUtility::IsMainThread()) {
        host_ = host;
        renderTexture_ = std::move(targetTexture);
        hideElementDisplayingAd_ = std::move(hideElementDisplayingAd);
        ShowInternal();
        return;
    }
    // Engine objects are main-thread state: they are stored where they are used.
    Utility::ThreadUtility::ExecuteOnMainThread(
        [weak = weak_from_this(), texture = std::move(targetTexture), host, hide = std::move(hideElementDisplayingAd)] {
            // The square may have been dropped or hidden before the main thread gets here; then
            // the show is silently abandoned.
            auto self = weak.lock();
            if (!self || self->isDestroyed_) return;
            self->host_ = host;
            self->renderTexture_ = texture;
            self->hideElementDisplayingAd_ = hide;
            self->ShowInternal();
        });
}

void EmbeddedSquare::Show() {
    Exceptions::Throw(std::logic_error(
        "EmbeddedSquare cannot be shown without a target: use Show(targetTexture, host, hideElementDisplayingAdHandler)."));
}

// Runs for the first show and again for each creative that Next takes over, so every step must
// tolerate a player that is already set up.
void EmbeddedSquare::ShowInternal() {
    Engine::GameObject* host = host_.Get();
    if (host == nullptr) {
        Log::Warning("[CP] The embedded square's host was destroyed before the show.");
        showFailed_.Invoke();
        return;
    }
    Engine::VideoPlayerComponent* player = videoPlayer_.Get();
    // The player is created once and reused, so a following creative plays into the same texture
    // without a second component on the host.
    if (player == nullptr) {
        player = &host->AddComponent<Engine::VideoPlayerComponent>();
        videoPlayer_ = player;
    }
    player->SetSource(Engine::VideoSource::Url);
    player->SetTargetTexture(renderTexture_);
    player->SetAudioOutputMode(Engine::VideoAudioOutputMode::None);
    // Removing first keeps a single subscription when the player is reused; a doubled one would
    // handle one video end twice.
    player->loopPointReached().Remove(this, &EmbeddedSquare::OnVideoEnded);
    player->loopPointReached().Add(this, &EmbeddedSquare::OnVideoEnded);
    // Looping needs automatic advance off and manual looping on. With the defaults, both true,
    // this gives false, so the video ends and OnVideoEnded moves on.
    player->SetLooping(!autoDisplayNextCreation_ && loopCreationInManualMode_);
    player->SetUrl(assetUrl_);
    shown_.Invoke();
    Log::Info("[CP] Show embedded square with promoted app id " + info_->promotedAppId.value_or(std::string()) + ".");
    // Tested after Shown is raised, so a subscriber can still switch the automatic impression off
    // or add tracking parameters for it.
    if (autoExecuteImpression_) SendImpression();
}

void EmbeddedSquare::SendImpression() {
    if (creativeImpressed_) return;
    // Stays set until Next installs another creative, so showing the same one again sends nothing
    // more.
    creativeImpressed_ = true;
    if (auto service = ::Core::GetService<CrossPromoService>())
        service->ExecuteImpression(AdUnit::EmbeddedSquare, info_, true);
}

void EmbeddedSquare::Impress() {
    // In automatic mode ShowInternal has the impression in hand, so a call from the game is
    // ignored.
    if (!CanBeUsed() || autoExecuteImpression_) return;
    SendImpression();
}

void EmbeddedSquare::AddTrackingParam(const std::string& key, std::optional<std::string> value) {
    // Without tracking events on the current record the parameter is dropped; parameters are not
    // carried over to the next creative's record.
    if (ITrackingEvents* events = info_->TrackingEvents()) events->AddParameter(key, std::move(value));
}

void EmbeddedSquare::Hide() {
    if (!CanBeUsed()) return;
    // Set before any handler runs, so a handler that calls Hide again is refused instead of
    // repeating the teardown.
    isDestroyed_ = true;
    // The player may already be gone together with its host; then only the game's side is left to
    // notify.
    if (Engine::VideoPlayerComponent* player = videoPlayer_.Get()) {
        player->loopPointReached().Remove(this, &EmbeddedSquare::OnVideoEnded);
        player->Stop();
        player->world().Destroy(*player);
    }
    videoPlayer_ = nullptr;
    // Kept alive through the handler and the subscribers, which may drop the last reference.
    auto keep = weak_from_this().lock();
    HideHandler handler = std::move(hideElementDisplayingAd_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    hideElementDisplayingAd_ = nullptr;
    if (handler) handler(*this);
    host_ = nullptr;
    renderTexture_.reset();
    hidden_.Invoke();
    // Hiding happens once, so the subscribers are released after their only call.
    hidden_.Clear();
    Log::Info("[CP] Hiding embedded square.");
}

Engine::Task<bool> EmbeddedSquare::StartClick() {
    auto service = ::Core::GetService<CrossPromoService>();
    // An empty task does not count as pending: Click starts no waiter for it and the next tap is
    // accepted.
    if (!service) return {};
    return service->ExecuteClickAsync(AdUnit::EmbeddedSquare, info_);
}

void EmbeddedSquare::Click() {
    try {
        // One click at a time: taps are ignored while the earlier task is pending. An exception
        // raised here ends in the catch below as a log entry and does not reach the caller.
        if (!CanBeUsed() || currentClickTask_.Valid()) return;
        // Read before the click starts: without the node nothing is sent and the square stays clickable.
        auto config = ::Core::Config();
        auto node = config ? config->GetConfigNode<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigKey) : nullptr;
        if (!node) {
            Exceptions::Throw(std::runtime_error("Object reference not set to an instance of an object: node \"CrossPromo\"."));
            return;
        }
        auto self = shared_from_this();
        // Stored before the waiter starts, so a waiter that finishes at once clears this task and
        // is not overwritten by it.
        currentClickTask_ = StartClick();
        if (currentClickTask_.Valid()) WaitForClick(self, currentClickTask_, info_).Forget();
        clicked_.Invoke();
        const EmbeddedSquareAdUnitConfiguration& unit = node->embeddedSquareConfiguration;
        switch (unit.behaviourOnClick) {
            case EmbeddedSquareBehaviourOnClick::DoNothing: return;
            case EmbeddedSquareBehaviourOnClick::Hide: Hide(); return;
            case EmbeddedSquareBehaviourOnClick::ShowNextVideo: NextAfterDelay(self, unit.nextVideoDelay).Forget(); return;
        }
        // Reached only for a configured value outside the three handled cases.
        Exceptions::Throw(std::out_of_range("behaviourOnClick"));
    } catch (const std::exception& e) {
        Log::ErrorFormat("[CP] Exception during click.\n{0}", std::string(e.what()));
    }
}

// Static, with the square passed by value: the coroutine frame owns a reference, so the square
// outlives the wait even if the game drops it.
Engine::Task<void> EmbeddedSquare::WaitForClick(std::shared_ptr<EmbeddedSquare> self, Engine::Task<bool> click,
                                                std::shared_ptr<CrossPromo::DisplayedAdInfo> clickedInfo) {
    std::string failure;
    try {
        // The creative that was tapped gets the flag, even when the next one plays meanwhile.
        clickedInfo->alreadyClicked = co_await click;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    // Cleared after every outcome, or the square would ignore every later tap.
    self->currentClickTask_ = {};
    if (!failure.empty()) Log::WarningFormat("[CP] Waiting for click task failed: {0}.", failure);
}

Engine::Task<void> EmbeddedSquare::NextAfterDelay(std::shared_ptr<EmbeddedSquare> self, float seconds) {
    if (seconds < 0.0f) Engine::Log::Warning("[CP] Delay has been set to be less than 0!");
    // The negated comparison also catches NaN, so zero, negative and NaN delays all advance
    // immediately.
    if (!(seconds > 0.0f)) {
        self->Next();
        co_return;
    }
    std::string failure;
    try {
        // Seconds become whole milliseconds, for example 1.5 gives 1500; the saturating conversion
        // keeps a huge setting within the integer range.
        co_await Engine::Delay(Engine::TextFormat::SaturatingToInt32(static_cast<double>(seconds) * 1000.0));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Exceptions::Throw(std::runtime_error(failure));
        co_return;
    }
    // The square may have been hidden during the delay; Next checks for that itself.
    self->Next();
}

void EmbeddedSquare::Next() {
    Log::Info("[CP] Attempt to create the next ad in Embedded square.");
    if (!CanBeUsed()) {
        showFailed_.Invoke();
        return;
    }
    auto service = ::Core::GetService<CrossPromoService>();
    std::shared_ptr<EmbeddedSquare> next =
        service ? service->GetAdAs<EmbeddedSquare>(AdUnit::EmbeddedSquare, info_->placementIdentifier) : nullptr;
    // With nothing left for the placement the square closes itself, which also runs the game's
    // hide handler.
    if (!next) {
        Log::Info("[CP] No ad is available for embedded square.");
        Hide();
        return;
    }
    // The same player plays the next creative; the fetched square itself is dropped.
    assetUrl_ = next->assetUrl_;
    isVideo_ = next->isVideo_;
    // The record is replaced, not modified, so a click still pending on the previous creative
    // writes its result to the old one.
    info_ = next->info_;
    // The new creative is owed its own impression.
    creativeImpressed_ = false;
    ShowInternal();
}

void EmbeddedSquare::OnVideoEnded(Engine::VideoPlayerComponent& player) {
    // Unsubscribed at the first end; ShowInternal subscribes again if another creative follows. A
    // looping video therefore reports only its first pass, and neither branch below acts on it.
    player.loopPointReached().Remove(this, &EmbeddedSquare::OnVideoEnded);
    if (autoDisplayNextCreation_) {
        Next();
    } else if (!loopCreationInManualMode_) {
        Log::Info("[CP] No ad is available for embedded square.");
        Hide();
    }
}

}  // namespace Lumora::CrossPromo
