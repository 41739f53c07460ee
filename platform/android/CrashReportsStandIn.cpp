/*
 * Turns crash-report calls into JSON lines in a log file. Each static builds one record with the
 * call's name first and passes it to Write, which decides under the state's mutex whether the
 * record is kept. Collection starts off, so calls made before it is switched on are dropped, not
 * queued.
 */
#include "platform/android/CrashReportsStandIn.h"

#include "engine/core/World.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {

CrashReportsStandIn::CrashReportsStandIn(Java::JavaBridge& bridge)
    : state_(std::make_shared<State>(bridge)) {
    using Java::JavaType;
    using Java::JavaValue;
    using Arguments = std::vector<JavaValue>;
    std::shared_ptr<State> state = state_;
    // The four overloads share one call name, so the record also names the type of the value.
    AddStatic("setCustomKey", {JavaType::String, JavaType::String}, [state](const Arguments& a) {
        Write(*state, {{"call", "setCustomKey"}, {"key", a[0].AsString()}, {"type", "String"}, {"value", a[1].AsString()}}, false);
        return JavaValue();
    });
    AddStatic("setCustomKey", {JavaType::String, JavaType::Int}, [state](const Arguments& a) {
        Write(*state, {{"call", "setCustomKey"}, {"key", a[0].AsString()}, {"type", "int"}, {"value", a[1].AsInt()}}, false);
        return JavaValue();
    });
    AddStatic("setCustomKey", {JavaType::String, JavaType::Float}, [state](const Arguments& a) {
        Write(*state, {{"call", "setCustomKey"}, {"key", a[0].AsString()}, {"type", "float"}, {"value", a[1].AsFloat()}}, false);
        return JavaValue();
    });
    AddStatic("setCustomKey", {JavaType::String, JavaType::Boolean}, [state](const Arguments& a) {
        Write(*state, {{"call", "setCustomKey"}, {"key", a[0].AsString()}, {"type", "boolean"}, {"value", a[1].AsBool()}}, false);
        return JavaValue();
    });
    AddStatic("logMessage", {JavaType::String}, [state](const Arguments& a) {
        Write(*state, {{"call", "logMessage"}, {"message", a[0].AsString()}}, false);
        return JavaValue();
    });
    AddStatic("setUserId", {JavaType::String}, [state](const Arguments& a) {
        Write(*state, {{"call", "setUserId"}, {"userId", a[0].AsString()}}, false);
        return JavaValue();
    });
    AddStatic("logException", {JavaType::String}, [state](const Arguments& a) {
        Write(*state, {{"call", "logException"}, {"exception", a[0].AsString()}}, false);
        return JavaValue();
    });
    AddStatic("setCrashlyticsCollectionEnabled", {JavaType::Boolean}, [state](const Arguments& a) {
        {
            // This scope must end before Write is called, which locks the same non-recursive mutex
            // and would otherwise deadlock.
            std::lock_guard lock(state->mutex);
            state->collecting = a[0].AsBool();
        }
        Write(*state, {{"call", "setCrashlyticsCollectionEnabled"}, {"enabled", a[0].AsBool()}}, true);
        return JavaValue();
    });
}

void CrashReportsStandIn::Write(State& state, const nlohmann::ordered_json& line, bool isSwitch) {
    std::lock_guard lock(state.mutex);
    // Switch records pass in either state: on, a message, off leaves three lines, and a message
    // after that adds none.
    if (!isSwitch && !state.collecting) return;
    // Made with the first record that is kept, so a run without one never creates the
    // JsonLinesFile.
    if (!state.file) state.file = std::make_unique<JsonLinesFile>(state.bridge.world(), LogName, "CrashReports");
    state.file->Append(line);
}

}  // namespace Platform::Android
