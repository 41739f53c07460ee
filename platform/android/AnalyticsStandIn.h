#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/java/JavaClassStandIn.h"
#include "platform/sdk/JsonLinesFile.h"

namespace Platform::Java {
class JavaBridge;
class JavaInstance;
class JavaProxy;
}  // namespace Platform::Java

namespace Platform::Android {

// The publisher's analytics class, simulated: static getInstance(); on the
// instance setListener(listener) and getAppInstanceId(), answered by the
// listener's AppInstanceIdReceived(id) on the "Java" thread (an id made once
// per data folder, kept in the prefs); statics logEvent(name[, bundle]),
// setConsent, setUserId, setUserProperty, setSessionTimeoutDuration. Each call
// is one JSON line of "analytics/analytics_platform.jsonl". Like the real
// platform it honours its own consent: while the last setConsent was not
// true, events, the user id and user properties are withheld in memory.
class AnalyticsStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.vantor.sdk.firebase.core.Analytics";
    static constexpr const char* ListenerName = "com.vantor.sdk.firebase.core.EngineProxyListener";
    static constexpr const char* AppInstanceIdPrefsKey = "SimulatedAppInstanceId";
    static constexpr const char* LogName = "analytics/analytics_platform.jsonl";

    explicit AnalyticsStandIn(Java::JavaBridge& bridge);

    // The calls kept back while consent was not given.
    std::vector<nlohmann::ordered_json> Withheld() const;

private:
    struct State {
        State(Java::JavaBridge& b, std::shared_ptr<Java::JavaInstance> i) : bridge(b), instance(std::move(i)) {}
        Java::JavaBridge& bridge;
        std::shared_ptr<Java::JavaInstance> instance;
        std::mutex mutex;
        std::shared_ptr<Java::JavaProxy> listener;
        bool consent = false;
        std::unique_ptr<JsonLinesFile> file;
        std::vector<nlohmann::ordered_json> withheld;
        std::string newInstanceId;  // stored when the folder has none yet
    };

    static void Write(State& state, nlohmann::ordered_json line, bool needsConsent);

    std::shared_ptr<State> state_;
};

}  // namespace Platform::Android
