#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "platform/android/AdvertisingIdAnswer.h"

namespace Platform::Java {
class JavaProxy;
}

namespace Platform::Android {

// How the simulated advertising-identifier library answers:
// `world.GetSystem<AdvertisingIdSettings>()`. By default limit-ad-tracking
// off, no error and an identifier made once per data folder (kept in the
// prefs). Tests can queue answers, hold answers until released, or have
// fetches never answered.
class AdvertisingIdSettings final : public Engine::WorldSystem {
public:
    static constexpr const char* PrefsKey = "SimulatedAdvertisingId";
    enum class Mode { Answer, HoldUntilReleased, NeverAnswer };

    explicit AdvertisingIdSettings(Engine::World& world);

    // The answer when nothing is queued.
    AdvertisingIdAnswer DefaultAnswer() const;
    void SetDefaultAnswer(AdvertisingIdAnswer answer);
    // Answers used one per fetch, before the default.
    void QueueAnswers(std::vector<AdvertisingIdAnswer> answers);
    Mode AnswerMode() const;
    void SetMode(Mode mode);

    // A fetch arrived: hands back the answer to send now, or keeps the
    // listener (held or never answered). False when nothing is to be sent.
    bool TakeAnswer(const std::shared_ptr<Java::JavaProxy>& listener, AdvertisingIdAnswer& answer);
    // The held answers, in the order their fetches came; the caller sends them.
    std::vector<std::pair<std::shared_ptr<Java::JavaProxy>, AdvertisingIdAnswer>> TakeHeldAnswers();
    // Sends the held answers to their listeners on the "Java" thread.
    void ReleaseHeldAnswers();
    std::size_t HeldAnswerCount() const;

private:
    mutable std::mutex mutex_;
    AdvertisingIdAnswer default_;
    std::deque<AdvertisingIdAnswer> queued_;
    Mode mode_ = Mode::Answer;
    std::vector<std::pair<std::shared_ptr<Java::JavaProxy>, AdvertisingIdAnswer>> held_;
};

}  // namespace Platform::Android
