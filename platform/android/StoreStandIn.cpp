/*
 * Takes the place of opening a store page or launching an app: both calls write one log line and
 * return an empty value, so no store opens and no failure is simulated.
 */
#include "platform/android/StoreStandIn.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace Platform::Android {

StoreStandIn::StoreStandIn() {
    using Java::JavaType;
    using Java::JavaValue;
    using Arguments = std::vector<JavaValue>;
    AddStatic("Open", {JavaType::String, JavaType::String}, [](const Arguments& a) {
        Engine::Log::Info("[Store] Opening " + a[1].AsString() + " in " + a[0].AsString());
        return JavaValue();
    });
    AddStatic("OpenAppDirectly", {JavaType::String}, [](const Arguments& a) {
        Engine::Log::Info("[Store] Launching " + a[0].AsString());
        return JavaValue();
    });
}

}  // namespace Platform::Android
