#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WorldSystem.h"
#include "platform/sdk/FrameScheduledCalls.h"
#include "platform/sdk/JsonLinesFile.h"
#include "platform/sdk/SocialSdkAnswer.h"
#include "platform/sdk/SocialValue.h"

namespace Platform {

// Stand-in of the social network's SDK: `world.GetSystem<SocialSdk>()`.
// `Init` completes on the main thread two frames later; until then app events
// and settings are refused with a warning, as the real SDK ignores them.
// Accepted app events are kept in memory and, with the settings, appended as
// JSON lines to "analytics/social_app_events.jsonl" in the persistent data
// folder. Logins, graph requests, shares and invites answer a frame later on
// the main thread from SocialSdkSettings. Thread-safe.
class SocialSdk final : public Engine::WorldSystem {
public:
    using Parameters = std::map<std::string, SocialValue>;
    using AnswerCallback = std::function<void(const SocialSdkAnswer&)>;
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        Parameters parameters;
    };
    struct InitOptions {
        std::string appId;
        std::string clientToken;
        bool cookie = true;
        bool logging = true;
        bool status = true;
        bool xfbml = false;
        bool frictionlessRequests = true;
        std::string authResponse;
        std::string javascriptSdkLocale = "en_US";
        std::function<void(bool)> onHideUnity;
        std::function<void()> onInitComplete;
    };
    // A call as the SDK saw it (arguments as text), accepted or refused.
    struct Call {
        std::string method;
        std::string arguments;
    };

    explicit SocialSdk(Engine::World& world) : WorldSystem(world) {}

    Engine::FramePhaseMask Phases() const override { return Engine::PhaseBit(Engine::FramePhase::AfterUpdate); }
    void OnFramePhase(Engine::FramePhase phase) override;

    void Init(InitOptions options);
    bool IsInitialized() const;
    bool IsLoggedIn() const;
    void ActivateApp();
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt,
                     const Parameters& parameters = {});
    void SetDataProcessingOptions(const std::vector<std::string>& options);
    void SetAutoLogAppEventsEnabled(bool enabled);
    void SetAdvertiserTrackingEnabled(bool enabled);
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, AnswerCallback callback);
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions, AnswerCallback callback);
    void LogOut();
    void API(std::string_view query, int httpMethod, const std::map<std::string, std::string>& formData,
             AnswerCallback callback);
    void ShareLink(std::string_view link, std::string_view title, std::string_view description,
                   AnswerCallback callback);
    void AppRequest(std::string_view message, AnswerCallback callback);
    // The game being hidden (true) or shown again, as the SDK's own views do it.
    void SimulateHide(bool hidden);

    std::vector<AppEvent> events() const;
    std::vector<Call> calls() const;
    std::size_t CallCount(std::string_view method) const;
    std::filesystem::path LogFile() const;

private:
    // False (with the warning) before `Init` completed.
    bool Accept(std::string_view method, const nlohmann::ordered_json& line);
    void Write(nlohmann::ordered_json line);
    void RecordCall(std::string method, std::string arguments);
    void Answer(std::string_view kind, AnswerCallback callback, bool login);

    mutable std::mutex mutex_;
    bool initialized_ = false;
    bool initPending_ = false;
    bool loggedIn_ = false;
    std::function<void(bool)> onHide_;
    std::unique_ptr<JsonLinesFile> file_;
    std::vector<AppEvent> events_;
    std::vector<Call> calls_;
    FrameScheduledCalls scheduled_;
};

}  // namespace Platform
