/*
 * Starts one fetch by finding the Java class through the world's bridge and calling its static
 * method with a new listener, through which the answer comes back.
 */
#include "framework/extras/advertising_id/AndroidAdvertisingIdService.h"

#include <memory>
#include <stdexcept>

#include "engine/core/World.h"
#include "framework/extras/advertising_id/AndroidAdvertisingIdNativeProxy.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::AdvertisingId::Android {

void AndroidAdvertisingIdService::FetchAdvertisingIdInfo() {
    Log::InfoFormat("{0}::FetchAdvertisingIdInfo", ClassName);
    Engine::World* world = Core::World();
    // The base class catches this, clears its pending mark and fails the waiting task.
    if (world == nullptr) throw std::logic_error("AndroidAdvertisingIdService: the framework has no world");
    auto& bridge = world->GetSystem<Platform::Java::JavaBridge>();
    Platform::Java::JavaObject nativeClass = bridge.FindClass(NativeClassName);
    // The listener gets only a weak target, so one that Java still holds cannot make a destroyed
    // service look alive.
    std::shared_ptr<Platform::Java::JavaProxy> listener = std::make_shared<AndroidAdvertisingIdNativeProxy>(Target());
    bridge.CallStatic(nativeClass, "fetchAdvertisingIdInfo", {Platform::Java::JavaValue(listener)});
    nativeClass.Release();
}

}  // namespace Lumora::AdvertisingId::Android
