#include "framework/modules/services_facade/FrameworkBoot.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "framework/ConfigHash.h"
#include "framework/garnisher/firebase_remote_config/AndroidFirebaseRemoteConfig.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigHandler.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigWrapper.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"

namespace Lumora {

void FrameworkBoot::AfterFirstSceneLoaded(Engine::World& world, std::optional<std::filesystem::path> resourcesRoot) {
    // The earliest hook: nothing reads the locale before it.
    Metadata::SystemLocaleProvider::Initialize(world.device());
    Host::Application::CacheRuntimeValues(world.paths());
    Utility::ThreadUtility::SetMainThreadId();
    // The simulated publisher Java classes exist before any service calls them.
    Platform::Android::RegisterStandIns(world.GetSystem<Platform::Java::JavaBridge>());
    auto types = std::make_shared<Utility::ReflectionUtility>();
    RegisterFrameworkTypes(*types);
    Core::SetUp({&world, std::move(types), resourcesRoot ? *resourcesRoot : world.paths().DataPath() / "resources",
                 Data::Config::ConfigHash::HashValue});
}

void FrameworkBoot::LetStartAnswersArrive(Engine::World& world) {
    if (!Core::IsInitializing()) return;
    if (std::dynamic_pointer_cast<Firebase::FirebaseRemoteConfigHandler>(Core::RemoteConfigHandler())) {
        try {
            auto remoteConfig = std::dynamic_pointer_cast<Firebase::Android::AndroidFirebaseRemoteConfig>(
                Firebase::FirebaseRemoteConfigWrapper::FirebaseRemoteConfig());
            if (remoteConfig) remoteConfig->WaitForWorker();
        } catch (const std::exception&) {
            // No implementation: the handler has reported it and nothing runs on a worker.
        }
    }
    world.GetSystem<Platform::Java::JavaBridge>().WaitUntilIdle();
}

void FrameworkBoot::Quit(Engine::World& world) {
    if (!Core::IsSetUp()) return;
    Core::Deinitialize();
    world.Step(0.0f);  // the framework's scene objects go at the end of a frame
    Core::TearDown();
}

}  // namespace Lumora
