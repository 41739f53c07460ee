/*
 * Decides what an advertising-identifier fetch is answered with, and when. The constructor loads
 * or creates the lasting identifier; TakeAnswer then picks a queued or default answer according to
 * the mode. One mutex guards the default, queue, mode and held list, because fetches and the code
 * steering them may run on different threads.
 */
#include "platform/android/AdvertisingIdSettings.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "platform/android/AdvertisingIdStandIn.h"
#include "platform/device/DeviceSeed.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {

AdvertisingIdSettings::AdvertisingIdSettings(Engine::World& world) : WorldSystem(world) {
    Engine::Prefs& prefs = world.prefs();
    default_.id = prefs.GetString(PrefsKey);
    if (default_.id.empty()) {
        // A device keeps its identifier: made once, then read back.
        default_.id = world.GetSystem<DeviceSeed>().GuidFor(PrefsKey);
        prefs.SetString(PrefsKey, default_.id);
        // Saved at once, so the next run finds the same identifier.
        prefs.Save();
    }
}

AdvertisingIdAnswer AdvertisingIdSettings::DefaultAnswer() const {
    std::lock_guard lock(mutex_);
    return default_;
}

// Changes only the answer in memory; the identifier in the prefs stays as it was.
void AdvertisingIdSettings::SetDefaultAnswer(AdvertisingIdAnswer answer) {
    std::lock_guard lock(mutex_);
    default_ = std::move(answer);
}

void AdvertisingIdSettings::QueueAnswers(std::vector<AdvertisingIdAnswer> answers) {
    std::lock_guard lock(mutex_);
    for (auto& answer : answers) queued_.push_back(std::move(answer));
}

AdvertisingIdSettings::Mode AdvertisingIdSettings::AnswerMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

void AdvertisingIdSettings::SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

bool AdvertisingIdSettings::TakeAnswer(const std::shared_ptr<Java::JavaProxy>& listener, AdvertisingIdAnswer& answer) {
    std::lock_guard lock(mutex_);
    // Returns before the queue is touched, so queued answers remain for fetches made after the
    // mode changes.
    if (mode_ == Mode::NeverAnswer) return false;
    if (queued_.empty()) {
        answer = default_;
    } else {
        answer = std::move(queued_.front());
        queued_.pop_front();
    }
    if (mode_ == Mode::HoldUntilReleased) {
        // The answer is fixed at fetch time: a default set later does not alter one already held.
        // Changing the mode does not send it either; ReleaseHeldAnswers does.
        held_.emplace_back(listener, answer);
        return false;
    }
    return true;
}

std::vector<std::pair<std::shared_ptr<Java::JavaProxy>, AdvertisingIdAnswer>> AdvertisingIdSettings::TakeHeldAnswers() {
    std::lock_guard lock(mutex_);
    // Empties the list in the same locked step, so no answer is handed out twice.
    return std::exchange(held_, {});
}

void AdvertisingIdSettings::ReleaseHeldAnswers() {
    auto& bridge = world().GetSystem<Java::JavaBridge>();
    // TakeHeldAnswers has released the mutex by the time answers are sent, so a listener that
    // fetches again can enter TakeAnswer without a deadlock.
    for (auto& [listener, answer] : TakeHeldAnswers()) AdvertisingIdStandIn::Answer(bridge, listener, answer);
}

std::size_t AdvertisingIdSettings::HeldAnswerCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

}  // namespace Platform::Android
