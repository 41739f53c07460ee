#include "platform/android/AdvertisingIdSettings.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/random/Xoshiro256.h"
#include "engine/storage/Prefs.h"
#include "platform/android/AdvertisingIdStandIn.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {

AdvertisingIdSettings::AdvertisingIdSettings(Engine::World& world) : WorldSystem(world) {
    Engine::Prefs& prefs = world.prefs();
    default_.id = prefs.GetString(PrefsKey);
    if (default_.id.empty()) {
        // A device keeps its identifier: made once, then read back.
        default_.id = MakeGuidText();
        prefs.SetString(PrefsKey, default_.id);
        prefs.Save();
    }
}

std::string AdvertisingIdSettings::MakeGuidText() {
    Engine::Xoshiro256 bits(Engine::Xoshiro256::FreshSeed());
    const std::uint64_t high = bits.Next();
    // Version 4, variant 10xx, as a random GUID has them.
    const std::uint64_t low = (bits.Next() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

AdvertisingIdAnswer AdvertisingIdSettings::DefaultAnswer() const {
    std::lock_guard lock(mutex_);
    return default_;
}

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
    if (mode_ == Mode::NeverAnswer) return false;
    if (queued_.empty()) {
        answer = default_;
    } else {
        answer = std::move(queued_.front());
        queued_.pop_front();
    }
    if (mode_ == Mode::HoldUntilReleased) {
        held_.emplace_back(listener, answer);
        return false;
    }
    return true;
}

std::vector<std::pair<std::shared_ptr<Java::JavaProxy>, AdvertisingIdAnswer>> AdvertisingIdSettings::TakeHeldAnswers() {
    std::lock_guard lock(mutex_);
    return std::exchange(held_, {});
}

void AdvertisingIdSettings::ReleaseHeldAnswers() {
    auto& bridge = world().GetSystem<Java::JavaBridge>();
    for (auto& [listener, answer] : TakeHeldAnswers()) AdvertisingIdStandIn::Answer(bridge, listener, answer);
}

std::size_t AdvertisingIdSettings::HeldAnswerCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

}  // namespace Platform::Android
