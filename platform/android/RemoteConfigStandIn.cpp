/*
 * Translates the simulated Java calls into calls on RemoteConfigSettings, which keeps the
 * listener, the values and the answer mode. A listener must be set before initialize or fetch,
 * which throw otherwise. The bridge and the settings are held by reference and must outlive this
 * object.
 */
#include "platform/android/RemoteConfigStandIn.h"

#include <memory>

#include "platform/android/RemoteConfigSettings.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {

RemoteConfigStandIn::RemoteConfigStandIn(Java::JavaBridge& bridge, RemoteConfigSettings& settings) {
    using Java::JavaType;
    using Java::JavaValue;
    using Arguments = std::vector<JavaValue>;
    auto instance = std::make_shared<Java::JavaInstance>(JavaName);
    // The captured pointer keeps the one instance alive and makes each getInstance call answer the
    // same object.
    AddStatic("getInstance", {}, [instance](const Arguments&) { return JavaValue(instance); });
    AddMethod("setListener", {JavaType::Proxy}, [&settings](Java::JavaInstance&, const Arguments& arguments) {
        settings.SetListener(arguments[0].AsProxy());
        return JavaValue();
    });
    AddMethod("initialize", {JavaType::Long}, [&bridge, &settings](Java::JavaInstance&, const Arguments&) {
        auto listener = settings.Listener();
        if (!listener) throw Java::JavaException("java.lang.IllegalStateException: no listener set");
        // With readiness reporting off, initialize still returns normally and the listener just
        // hears nothing.
        if (settings.ReportsReadiness()) bridge.CallProxy(listener, "InitializeSucceeded", {});
        return JavaValue();
    });
    AddMethod("fetch", {}, [&settings](Java::JavaInstance&, const Arguments&) {
        if (!settings.Listener()) throw Java::JavaException("java.lang.IllegalStateException: no listener set");
        settings.Fetch();
        return JavaValue();
    });
}

}  // namespace Platform::Android
