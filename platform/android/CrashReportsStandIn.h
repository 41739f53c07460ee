#pragma once
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/java/JavaClassStandIn.h"
#include "platform/sdk/JsonLinesFile.h"

namespace Platform::Java {
class JavaBridge;
}

namespace Platform::Android {

// The publisher's crash-report class, simulated: statics setCustomKey (string,
// int, float and boolean values), logMessage, setUserId, logException and
// setCrashlyticsCollectionEnabled. "analytics/crash_reports.jsonl" gets every
// collection switch and, only while collection is on, the other calls.
class CrashReportsStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.vantor.sdk.firebase.FCrashlytics";
    static constexpr const char* LogName = "analytics/crash_reports.jsonl";

    explicit CrashReportsStandIn(Java::JavaBridge& bridge);

private:
    struct State {
        explicit State(Java::JavaBridge& b) : bridge(b) {}
        Java::JavaBridge& bridge;
        std::mutex mutex;
        bool collecting = false;
        std::unique_ptr<JsonLinesFile> file;
    };
    static void Write(State& state, const nlohmann::ordered_json& line, bool isSwitch);

    std::shared_ptr<State> state_;
};

}  // namespace Platform::Android
