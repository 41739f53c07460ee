#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Platform::Java {
class JavaProxy;
}

namespace Platform::Android {

// How the simulated remote-config class answers:
// `world.GetSystem<RemoteConfigSettings>()`. The values come from
// "remote_config.json" (key to text) in the persistent data folder when it
// is there, else from the packaged resource "Platform/remote_config". Tests can
// set values, push an update, fail the next fetches, hold answers until
// released, never answer, or never report readiness.
class RemoteConfigSettings final : public Engine::WorldSystem {
public:
    static constexpr const char* FileName = "remote_config.json";
    static constexpr const char* ResourceName = "Platform/remote_config";
    enum class Mode { Answer, HoldUntilReleased, NeverAnswer };

    // One answer to a fetch: nothing for FetchFailed.
    struct FetchAnswer {
        bool fetched = false;
        std::map<std::string, std::string> entries;
    };

    explicit RemoteConfigSettings(Engine::World& world);

    std::map<std::string, std::string> Values() const;
    void SetValues(std::map<std::string, std::string> values);
    void SetValue(const std::string& key, std::string value);
    void FailNextFetches(int count = 1);
    Mode AnswerMode() const;
    void SetMode(Mode mode);
    bool ReportsReadiness() const;
    void SetReportsReadiness(bool reports);

    // The values change and the platform tells the listener (UpdateValues on
    // the "Java" thread): `changed` written, `removed` taken out.
    void PushUpdate(const std::map<std::string, std::string>& changed, const std::vector<std::string>& removed);
    // Sends the held answers, in the order their fetches came.
    void ReleaseHeldAnswers();
    std::size_t HeldAnswerCount() const;
    int FetchCount() const;

    // The stand-in's side: the listener set on the instance, and one fetch
    // (answered now, held, or never, as the mode says).
    void SetListener(std::shared_ptr<Java::JavaProxy> listener);
    std::shared_ptr<Java::JavaProxy> Listener() const;
    void Fetch();

private:
    // Under the lock.
    void LoadValuesOnce() const;
    void Send(const std::optional<FetchAnswer>& answer) const;

    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, std::string> values_;
    std::optional<std::map<std::string, std::string>> lastFetched_;
    int failNext_ = 0;
    int fetches_ = 0;
    Mode mode_ = Mode::Answer;
    bool reportsReadiness_ = true;
    std::shared_ptr<Java::JavaProxy> listener_;
    std::vector<std::optional<FetchAnswer>> held_;
};

}  // namespace Platform::Android
