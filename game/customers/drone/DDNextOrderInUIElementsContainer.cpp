/*
 * Runs the wait for the next drone offers. OnEnable works out how much of the 60 seconds has
 * passed from the start time in the save, and Update then adds frame time on top. The expired
 * timer and a watched video both end in TimeIsUp, which hands over to DroneDeliveryOrderUIManager
 * to make the new set. The over_ flag lets that happen once per enabling of the card.
 */
#include "game/customers/drone/DDNextOrderInUIElementsContainer.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Convert.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/DateTime.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"

#include <algorithm>
#include <cmath>

namespace Game {

// Returns a reference, so assigning to or adding to Elapsed() writes straight into the save data.
// Without a save manager the card's own field stands in and the countdown still works.
float& DDNextOrderInUIElementsContainer::Elapsed() {
    SaveDatasManager* save = saveDatasManager.Get();
    return save ? save->allSaveDatas.droneDeliveryOrder.elapsedTime : elapsedFallback_;
}

void DDNextOrderInUIElementsContainer::OnEnable() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    // A card that is enabled again starts a new wait, so the latch set by an earlier TimeIsUp has
    // to be released first.
    over_ = false;
    const SaveDatasManager* save = saveDatasManager.Get();
    Engine::DateTime started;
    if (save == nullptr || !Engine::TextFormat::TryParseRoundTrip(save->allSaveDatas.droneDeliveryOrder.activatedDateTime, started)) {
        // The wait cannot be told, so it is over.
        Engine::Log::Warning("Drone delivery: the wait for the next orders has no readable start; it ends", name());
        Elapsed() = WaitSeconds;
    } else {
        // Both times are compared as universal ticks, so a change of time zone between sessions
        // does not lengthen or shorten the wait.
        const double seconds = static_cast<double>(world().clock().Now().ToUniversalTicks() - started.ToUniversalTicks()) /
                               static_cast<double>(Engine::TimeSpan::TicksPerSecond);
        // A clock moved back reads as no time at all.
        Elapsed() = static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(WaitSeconds)));
    }
    if (Elapsed() >= WaitSeconds) {
        TimeIsUp();
        return;
    }
    ShowRemaining();
}

void DDNextOrderInUIElementsContainer::Update() {
    if (over_) return;
    Elapsed() += world().time().deltaTime();
    ShowRemaining();
    if (Elapsed() >= WaitSeconds) TimeIsUp();
}

void DDNextOrderInUIElementsContainer::ShowRemaining() {
    if (Engine::Text* text = nextOrderInText.Get())
        text->SetText("Next order available in <color=#F7A800>" + RemainingText(WaitSeconds - Elapsed()) + "s");
}

std::string DDNextOrderInUIElementsContainer::RemainingText(float seconds) {
    // Fractions are cut off and negatives read as 0. For example, 59.9 gives "59", 60 gives
    // "01:00" and 3725 gives "01:02:05".
    const std::int32_t total = Engine::TextFormat::SaturatingToInt32(std::max(0.0f, std::trunc(seconds)));
    const std::int32_t h = total / 3600;
    const std::int32_t m = total % 3600 / 60;
    const std::int32_t s = total % 60;
    if (h > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}:{2:D2}", h, m, s);
    if (m > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}", m, s);
    return std::to_string(s);
}

void DDNextOrderInUIElementsContainer::TimeIsUp() {
    if (over_) return;
    // Set before the call because NextOrderTimeCompleted rebuilds the panel's cards, and a second
    // entry from there must not generate another set.
    over_ = true;
    if (DroneDeliveryOrderUIManager* panel = DroneDeliveryOrderUIManager::Instance()) panel->NextOrderTimeCompleted();
}

void DDNextOrderInUIElementsContainer::SkipButtonClicked() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    // The answer can come after this card is gone; the captured reference is tested then, and a
    // late answer is dropped.
    Engine::Ref<DDNextOrderInUIElementsContainer> self(*this);
    const auto answer = [self](bool watched) {
        if (self) self->OnAdAnswered(watched);
    };
    // With no video provider set, the press is answered like an unavailable video and shows the
    // pop-up.
    if (showRewardAd) showRewardAd(answer);
    else answer(false);
}

void DDNextOrderInUIElementsContainer::OnAdAnswered(bool watched) {
    if (!watched) {
        if (NotEnoughMoneyPopUpManager* popups = NotEnoughMoneyPopUpManager::Instance())
            popups->ShowRVNotAvailablePopUp(transform().position());
        return;
    }
    TimeIsUp();
    gameObject().SetActive(false);
}

}  // namespace Game
