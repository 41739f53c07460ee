/*
 * Runs the cooldown after a purchase and asks SuppliesManagementManager to renew the offers when
 * it ends. Elapsed time lives in the saved record, which each step looks up again through
 * supplyIndex, doing nothing with it when there is none. Showing the component works out elapsed
 * time from the saved purchase time, and each frame then adds its delta. The gem and video skips
 * set elapsed time to the full cooldown and pass through the same time-up check. supplyIndex must
 * be set before the component is shown, because enabling it already reads the record.
 */
#include "game/kitchen/supplies/SuppliesManagementTimerUIElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

#include <algorithm>
#include <cmath>

namespace Game {

FoodSupplies* SuppliesManagementTimerUIElementsContainer::Record() const {
    SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    return manager ? manager->Record(supplyIndex) : nullptr;
}

void SuppliesManagementTimerUIElementsContainer::OnEnable() {
    if (Record()) {
        // Elapsed time is stale after a spell hidden, so it is worked out from the purchase time
        // before the check looks at it.
        TimeDifference();
        CheckIfTimeIsUp();
    }
    ManageGemsButtonActive();
    if (EconomyManager* wallet = EconomyManager::Instance())
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { ManageGemsButtonActive(); });
}

void SuppliesManagementTimerUIElementsContainer::OnDisable() { gemsChanged_.Reset(); }

void SuppliesManagementTimerUIElementsContainer::Update() { HandleTimerUIs(); }

void SuppliesManagementTimerUIElementsContainer::HandleTimerUIs() {
    FoodSupplies* record = Record();
    if (!record || !record->supplyCollected) return;
    const float cooldown = record->coolDownTime;
    // The clamp makes the last frame land on the cooldown itself: 59.99 s of 60 plus a 0.02 s
    // frame gives 60. The inner max keeps the upper bound at 0 or more, since std::clamp needs its
    // bounds in order.
    record->elapsedCoolDownTime = std::clamp(record->elapsedCoolDownTime + world().time().deltaTime(), 0.0f,
                                             std::max(cooldown, 0.0f));
    ShowTime();
    CheckIfTimeIsUp();
}

void SuppliesManagementTimerUIElementsContainer::ShowTime() {
    const FoodSupplies* record = Record();
    if (!record) return;
    // The bar empties as time passes: 15 s of 60 gives 1 - 0.25 = 0.75. A cooldown of 0 or less
    // shows an empty bar instead of dividing by zero.
    const float cooldown = record->coolDownTime;
    if (progressFillBar)
        progressFillBar->SetFillAmount(cooldown > 0.0f ? 1.0f - record->elapsedCoolDownTime / cooldown : 0.0f);
    if (timerText) timerText->SetText(FormatTime(static_cast<double>(cooldown - record->elapsedCoolDownTime)));
}

std::string SuppliesManagementTimerUIElementsContainer::FormatTime(double seconds) {
    // NaN and infinity become 0, because converting them to an integer is undefined. Parts are
    // cut, not rounded: 3725.9 gives 1 h, 2 min and 5 s, and 0.9 shows "0".
    const double t = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    const auto h = static_cast<long long>(t / 3600.0);
    const auto m = static_cast<long long>(std::fmod(t, 3600.0) / 60.0);
    const auto s = static_cast<long long>(std::fmod(t, 60.0));
    if (h > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}:{2:D2}", h, m, s);
    if (m > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}", m, s);
    return std::to_string(s);
}

double SuppliesManagementTimerUIElementsContainer::TimeDifference() {
    FoodSupplies* record = Record();
    if (!record) return 0.0;
    const double cooldown = std::max(static_cast<double>(record->coolDownTime), 0.0);
    double elapsed = 0.0;
    Engine::DateTime bought;
    if (!Engine::TextFormat::TryParseRoundTrip(record->supplyCollectedDateTime, bought)) {
        // No readable purchase time: the cooldown cannot be told, so it ends.
        if (record->supplyCollected && !warnedUnreadable_)
            Engine::Log::Warning("Supplies: supply " + std::to_string(supplyIndex) +
                                     " has no readable purchase time; its cooldown ends",
                                 name());
        warnedUnreadable_ = true;
        elapsed = cooldown;
    } else {
        // Both times are compared as universal ticks, so a change of time zone does not count as
        // waiting. Time with the game closed does count: bought 90 s ago with a cooldown of 60,
        // elapsed is 60.
        const double seconds = static_cast<double>(world().clock().Now().ToUniversalTicks() - bought.ToUniversalTicks()) /
                               static_cast<double>(Engine::TimeSpan::TicksPerSecond);
        // A clock moved back reads as no time at all.
        elapsed = std::clamp(seconds, 0.0, cooldown);
    }
    record->elapsedCoolDownTime = static_cast<float>(elapsed);
    return elapsed;
}

void SuppliesManagementTimerUIElementsContainer::RefreshTimer() {
    if (Record()) TimeDifference();
    ManageGemsButtonActive();
}

void SuppliesManagementTimerUIElementsContainer::CheckIfTimeIsUp() {
    FoodSupplies* record = Record();
    // A record with no purchase is left alone, even when both of its times are 0 and the
    // comparison alone would pass.
    if (record && record->supplyCollected && record->elapsedCoolDownTime >= record->coolDownTime) Resupply();
}

void SuppliesManagementTimerUIElementsContainer::Resupply() {
    FoodSupplies* record = Record();
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance(); manager && record)
        manager->ReInstiateSupplyUIs(*record);
}

void SuppliesManagementTimerUIElementsContainer::SkipTimeWithGems() {
    EconomyManager* wallet = EconomyManager::Instance();
    FoodSupplies* record = Record();
    // Gems are taken only when wallet, record and balance all hold. With a cost of 3, a balance of
    // 3 passes and 2 changes nothing.
    if (wallet && record && wallet->GemsCount() >= gemsCost) {
        wallet->ReduceGems(gemsCost);
        record->elapsedCoolDownTime = record->coolDownTime;
        CheckIfTimeIsUp();
    }
    ManageGemsButtonActive();
}

void SuppliesManagementTimerUIElementsContainer::SkipTimeWithAD() {
    // The video may end after this component is gone, so the callback holds a Ref and tests it
    // rather than capturing this.
    Engine::Ref<SuppliesManagementTimerUIElementsContainer> self(*this);
    auto answer = [self](bool watched) {
        if (SuppliesManagementTimerUIElementsContainer* timer = self.Get()) timer->OnAdSuccessfull(watched);
    };
    // With no video hook set, the request is answered as not watched, which leads to the popup in
    // OnAdSuccessfull.
    if (showRewardAd)
        showRewardAd(std::move(answer));
    else
        answer(false);
}

void SuppliesManagementTimerUIElementsContainer::OnAdSuccessfull(bool watched) {
    if (watched) {
        if (FoodSupplies* record = Record()) {
            record->elapsedCoolDownTime = record->coolDownTime;
            CheckIfTimeIsUp();
        }
    } else if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) {
        popup->ShowRVNotAvailablePopUp(transform().position());
    }
    ManageGemsButtonActive();
}

void SuppliesManagementTimerUIElementsContainer::ManageGemsButtonActive() {
    const EconomyManager* wallet = EconomyManager::Instance();
    if (gemsButton) gemsButton->SetInteractable(wallet && wallet->GemsCount() >= gemsCost);
}

void SuppliesManagementTimerUIElementsContainer::EnableWaitTimeSkipButtons(bool state) {
    // This shows or hides the whole button object; ManageGemsButtonActive separately decides
    // whether a visible gem button can be pressed.
    if (gemsButton) gemsButton->gameObject().SetActive(state);
    if (adButton) adButton->gameObject().SetActive(state);
}

}  // namespace Game
