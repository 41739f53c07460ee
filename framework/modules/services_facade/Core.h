#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Event.h"
#include "framework/modules/assets/IAssetsService.h"
#include "framework/modules/foundation/Config.h"
#include "framework/modules/foundation/ConfigTools.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/logger_configurator/ILoggerConfiguratorService.h"
#include "framework/modules/services_facade/CoreInitializer.h"
#include "framework/modules/services_facade/IActivityService.h"
#include "framework/modules/services_facade/IInputService.h"
#include "framework/modules/services_facade/IRemoteConfigHandler.h"
#include "framework/modules/services_facade/ServiceContracts.h"

namespace Engine {
class GameObject;
class Resources;
class World;
}  // namespace Engine

// The framework's static facade and service host: it loads the configuration
// and starts every framework service in dependency order; other code reaches a
// service through GetService with its interface. Main thread only.
class Core {
public:
    static constexpr const char* CoreClassName = "Core";
    static constexpr const char* SceneName = "Core";

    // What the one-time static set-up works with.
    struct Environment {
        Engine::World* world = nullptr;
        // The registered types: discovery and creation of services run over these.
        std::shared_ptr<const Lumora::Utility::ReflectionUtility> types;
        // Packaged resources (Core/config.json).
        std::filesystem::path resourcesRoot;
        // The MD5 of the packaged configuration made at build time.
        std::string buildHash;
    };

    // The engine hook after the first scene has loaded: the static set-up
    // (configuration) and, when "servicesFacade" asks for it, the start.
    static void SetUp(Environment environment);
    // Forgets everything the set-up made, without de-initialising (the
    // process is going away, or a test is done).
    static void TearDown();
    static bool IsSetUp();

    static void Initialize(std::function<void(bool)> callback = {});
    static void Deinitialize(std::function<void()> callback = {});
    static void ShutDown(bool clearServiceInstances, std::function<void()> callback = {});
    static void RequestBack();

    static bool IsInitialized();
    static bool IsInitializing();
    static bool IsDeinitializing();
    static bool IsShuttingDown();

    template <class T>
    static std::shared_ptr<T> GetService() {
        const Lumora::CoreInitializer* initializer = Initializer();
        return initializer ? initializer->GetService<T>() : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> GetModule() { return GetService<T>(); }

    static std::shared_ptr<Lumora::Config::Config> Config();
    static void SetConfig(std::shared_ptr<Lumora::Config::Config> config);
    // A JSON object merged over the packaged configuration each time it is
    // loaded (before the remote-config handler and the services see it); never
    // stored. Set before SetUp; TearDown forgets it.
    static void SetConfigOverrides(std::string json);
    static Lumora::Config::ConfigTools* ConfigTools();

    // The facade's typed service properties, filled as the services are created.
    static std::shared_ptr<Lumora::IDataService> Data();
    static std::shared_ptr<Lumora::Host::IEngineHostService> EngineHost();
    static std::shared_ptr<Lumora::IActivityService> Activity();
    static std::shared_ptr<Lumora::IStateService> States();
    static std::shared_ptr<Lumora::Input::IInputService> Input();
    static std::shared_ptr<Lumora::Assets::IAssetsService> Assets();
    static std::shared_ptr<Lumora::IAdvertsService> Adverts();
    static std::shared_ptr<Lumora::IAudioService> Audio();
    static std::shared_ptr<Lumora::ILocalizationService> Localization();
    static std::shared_ptr<Lumora::ILocalizationService> Locale() { return Localization(); }
    static std::shared_ptr<Lumora::IPluginsService> Plugins();
    static std::shared_ptr<Lumora::IUIService> UI();
    static std::shared_ptr<Lumora::Logging::ILoggerConfiguratorService> LoggerConfigurator();
    static std::shared_ptr<Lumora::IRemoteConfigHandler> RemoteConfigHandler();

    static Engine::Event<>& WillInitialize();
    static Engine::Event<>& InitializationSucceeded();
    static Engine::Event<>& InitializationFailed();
    static Engine::Event<>& WillDeinitialize();
    static Engine::Event<>& Deinitialized();

    // The world the framework runs in (null before the set-up).
    static Engine::World* World();
    // The packaged resources of the set-up (null before it).
    static const Engine::Resources* Resources();
    // A root object of the framework's own scene "Core": persistent across
    // scene loads, destroyed by de-initialisation.
    static Engine::GameObject* CreateSceneObject(std::string name);

    static const Lumora::CoreInitializer* Initializer();
    // The registered types of the set-up (null before it).
    static const Lumora::Utility::ReflectionUtility* Types();

    // State that lives for one set-up (what modules share across their
    // objects): made on first use, dropped by TearDown, so every test world starts clean.
    template <class T>
    static T& SetUpShared() {
        std::shared_ptr<void>& slot = SetUpSlot(std::type_index(typeid(T)));
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    static void LoadLocalConfig();
    static std::shared_ptr<void>& SetUpSlot(std::type_index type);
};
