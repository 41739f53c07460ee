/*
 * Finds the mediation SDK through the framework's world on each call and stores nothing, so a
 * changed or missing world is noticed at once.
 */
#include "framework/modules/applovin_max_provider/MaxSdk.h"

#include "engine/core/World.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/sdk/MaxSdkSystem.h"

namespace Lumora::Advertisements::AppLovinMAX {

Platform::IMaxSdk* MaxSdk::Current() {
    Engine::World* world = Core::World();
    return world != nullptr ? &world->GetSystem<Platform::MaxSdkSystem>().Sdk() : nullptr;
}

bool MaxSdk::IsInitialized() {
    Platform::IMaxSdk* sdk = Current();
    // A missing world counts as not initialised.
    return sdk != nullptr && sdk->IsInitialized();
}

}  // namespace Lumora::Advertisements::AppLovinMAX
