/*
 * Records simulated analytics calls as JSON lines and answers requests for the app instance id.
 * The registered handlers share one State, whose mutex guards the listener, the consent flag, the
 * withheld calls and the log file. Logging handlers build a line and pass it to Write, which sends
 * it to the file or, when it needs consent that is not given, to the withheld list. The id request
 * skips Write and answers the listener through the bridge.
 */
#include "platform/android/AnalyticsStandIn.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "platform/android/BundleStandIn.h"
#include "platform/device/DeviceSeed.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {
namespace {

// Turns a bundle into an array of entries, keeping the type beside the value because JSON has a
// single number type: an Int 3 and a Long 3 would otherwise look alike.
nlohmann::ordered_json AnalyticsBundleJson(const std::shared_ptr<Java::JavaInstance>& object) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    auto bundle = std::dynamic_pointer_cast<BundleInstance>(object);
    // Null, or an object that is not a bundle, gives an empty array, so the event is still logged.
    if (!bundle) return parameters;
    for (const auto& [key, value] : bundle->Entries()) {
        nlohmann::ordered_json entry;
        entry["key"] = key;
        entry["type"] = Java::JavaTypeName(value.Type());
        switch (value.Type()) {
            case Java::JavaType::Boolean: entry["value"] = value.AsBool(); break;
            case Java::JavaType::Int: entry["value"] = value.AsInt(); break;
            case Java::JavaType::Long: entry["value"] = value.AsLong(); break;
            case Java::JavaType::Float: entry["value"] = value.AsFloat(); break;
            case Java::JavaType::Double: entry["value"] = value.AsDouble(); break;
            case Java::JavaType::String: entry["value"] = value.AsString(); break;
            // Other types keep their key and type name with a null value, so the entry is not
            // silently lost.
            default: entry["value"] = nullptr; break;
        }
        parameters.push_back(std::move(entry));
    }
    return parameters;
}

}  // namespace

AnalyticsStandIn::AnalyticsStandIn(Java::JavaBridge& bridge)
    : state_(std::make_shared<State>(bridge, std::make_shared<Java::JavaInstance>(JavaName))) {
    // Taken here, on the main thread: the id is asked for on the "Java" one.
    state_->newInstanceId = bridge.world().GetSystem<DeviceSeed>().GuidFor(AppInstanceIdPrefsKey);
    using Java::JavaType;
    using Java::JavaValue;
    using Arguments = std::vector<JavaValue>;
    std::shared_ptr<State> state = state_;
    AddStatic("getInstance", {}, [state](const Arguments&) { return JavaValue(state->instance); });
    AddMethod("setListener", {JavaType::Proxy}, [state](Java::JavaInstance&, const Arguments& arguments) {
        std::lock_guard lock(state->mutex);
        // One listener is kept at a time; a later call replaces it.
        state->listener = arguments[0].AsProxy();
        return JavaValue();
    });
    AddMethod("getAppInstanceId", {}, [state](Java::JavaInstance&, const Arguments&) {
        std::shared_ptr<Java::JavaProxy> listener;
        {
            // Locked only to copy the listener. The prefs work and the call to the listener run
            // without the mutex, so a listener that calls back into this class cannot deadlock.
            std::lock_guard lock(state->mutex);
            listener = state->listener;
        }
        Engine::Prefs& prefs = state->bridge.world().prefs();
        std::string id = prefs.GetString(AppInstanceIdPrefsKey);
        // The id prepared in the constructor is used only if none is stored. Later requests read
        // the stored one, so the answer stays the same across runs.
        if (id.empty()) {
            id = state->newInstanceId;
            prefs.SetString(AppInstanceIdPrefsKey, id);
            prefs.Save();
        }
        // Without a listener the id is still created and saved, but nobody is told.
        if (listener) state->bridge.CallProxy(listener, "AppInstanceIdReceived", {JavaValue(id)});
        return JavaValue();
    });
    AddStatic("logEvent", {JavaType::String}, [state](const Arguments& arguments) {
        Write(*state, {{"call", "logEvent"}, {"name", arguments[0].AsString()}}, true);
        return JavaValue();
    });
    AddStatic("logEvent", {JavaType::String, JavaType::Object}, [state](const Arguments& arguments) {
        // An event "level_up" with an Int "level" of 3 becomes a line with that name and one
        // parameter entry: key "level", its type name and value 3.
        Write(*state,
              {{"call", "logEvent"}, {"name", arguments[0].AsString()}, {"parameters", AnalyticsBundleJson(arguments[1].AsObject())}},
              true);
        return JavaValue();
    });
    AddStatic("setConsent", {JavaType::Boolean}, [state](const Arguments& arguments) {
        {
            // The lock ends with this block because Write takes the same mutex, and a std::mutex
            // locked twice by one thread would deadlock.
            std::lock_guard lock(state->mutex);
            state->consent = arguments[0].AsBool();
        }
        // Logged whatever the new value is, so the file also shows when consent was withdrawn.
        Write(*state, {{"call", "setConsent"}, {"consent", arguments[0].AsBool()}}, false);
        return JavaValue();
    });
    AddStatic("setUserId", {JavaType::String}, [state](const Arguments& arguments) {
        Write(*state, {{"call", "setUserId"}, {"userId", arguments[0].AsString()}}, true);
        return JavaValue();
    });
    AddStatic("setUserProperty", {JavaType::String, JavaType::String}, [state](const Arguments& arguments) {
        Write(*state, {{"call", "setUserProperty"}, {"name", arguments[0].AsString()}, {"value", arguments[1].AsString()}}, true);
        return JavaValue();
    });
    AddStatic("setSessionTimeoutDuration", {JavaType::Long}, [state](const Arguments& arguments) {
        // A setting rather than user data, so it is written even without consent.
        Write(*state, {{"call", "setSessionTimeoutDuration"}, {"seconds", arguments[0].AsLong()}}, false);
        return JavaValue();
    });
}

void AnalyticsStandIn::Write(State& state, nlohmann::ordered_json line, bool needsConsent) {
    std::lock_guard lock(state.mutex);
    if (needsConsent && !state.consent) {
        // Withheld lines stay in memory: a later consent lets new calls through but does not write
        // these to the file.
        state.withheld.push_back(std::move(line));
        return;
    }
    // Created with the first line actually written, so a run with nothing but withheld calls never
    // opens the log.
    if (!state.file) state.file = std::make_unique<JsonLinesFile>(state.bridge.world(), LogName, "Analytics");
    state.file->Append(line);
}

std::vector<nlohmann::ordered_json> AnalyticsStandIn::Withheld() const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy made under the lock, so the caller can read it while handlers go on adding
    // lines.
    return state_->withheld;
}

}  // namespace Platform::Android
