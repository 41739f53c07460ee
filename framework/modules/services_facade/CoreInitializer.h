#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/foundation/Config.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/CoreServiceInitializer.h"
#include "framework/modules/services_facade/IRemoteConfigHandler.h"
#include "framework/modules/services_facade/ServicesFacadeConfigNode.h"

namespace Lumora {

// The engine behind the facade: gathers the service types (configuration-keyed
// interfaces and discovered classes), orders them by their declared
// dependencies, creates every service and initialises them one after another,
// each waiting for the previous one. Main thread only.
class CoreInitializer {
public:
    static constexpr std::string_view DefaultRemoteConfigHandlerType = "Lumora.Initialization.PluginsRemoteConfigHandler";

    // What the facade supplies.
    struct Host {
        // Loads the local configuration (and stores it in the facade).
        std::function<std::shared_ptr<Config::Config>()> loadConfig;
        // Whether the packaged text matched the build's hash.
        std::function<bool()> isConfigFileUnchanged;
        std::vector<CoreProperty>* coreProperties = nullptr;
        // Fills (or, with nothing, clears) the facade's handler property.
        std::function<void(std::shared_ptr<IRemoteConfigHandler>)> setRemoteConfigHandler;
        // Sees each service object right after its creation.
        std::function<void(CoreServiceInitializer&)> onServiceCreated;
        // Runs `fn` after `seconds` of real time; the answer cancels it.
        std::function<std::function<void()>(float seconds, std::function<void()> fn)> schedule;
        // Runs the callbacks handed to the main thread once per frame while the
        // start waits for remote configuration; the answer stops it.
        std::function<std::function<void()>()> pumpWhileWaiting;
    };

    CoreInitializer(std::string coreClassName, const Utility::ReflectionUtility& types, Host host);
    ~CoreInitializer();
    CoreInitializer(const CoreInitializer&) = delete;
    CoreInitializer& operator=(const CoreInitializer&) = delete;

    void Initialize(std::function<void(bool)> callback);
    void Deinitialize(bool clearServiceInstances, std::function<void()> callback);

    bool IsInitialized() const { return isInitialized_; }
    bool IsInitializing() const { return isInitializing_; }
    bool IsDeinitializing() const { return isDeinitializing_; }

    // The first service in start order whose class is T or derives from it;
    // nothing when none fits or it has no instance. No cache, no creation.
    template <class T>
    std::shared_ptr<T> GetService() const {
        const Utility::TypeInfo* wanted = types_.TypeOf<T>();
        if (wanted == nullptr) return nullptr;
        Found found = FindService(*wanted);
        if (found.cast == nullptr) return nullptr;
        return std::shared_ptr<T>(std::move(found.owner), static_cast<T*>(found.cast));
    }

    const std::vector<std::unique_ptr<CoreServiceInitializer>>& Initializers() const { return coreServiceInitializers_; }
    const std::shared_ptr<Config::Config>& GetConfig() const { return config_; }
    // The cached "servicesFacade" node (read with the configuration).
    std::shared_ptr<ServicesFacadeConfigNode> ServicesFacade() const { return servicesFacadeConfigNode_; }
    const std::shared_ptr<IRemoteConfigHandler>& RemoteConfigHandler() const { return remoteConfigHandler_; }

    // The text of the required-service error for one service, empty when its requirements hold.
    static std::string RequiredServicesError(const CoreServiceInitializer& service,
                                             const std::vector<DeclaredService>& missing,
                                             const std::vector<std::pair<DeclaredService, std::vector<const CoreServiceInitializer*>>>& redundant);
    // Matches an initializer against a declared type (obsolete types match related identities).
    static bool Matches(const CoreServiceInitializer& initializer, const Utility::TypeInfo* type);

private:
    void LoadLocalConfig();
    void SetUpRemoteConfigHandler();
    void StopWaiting();
    void InitializeServices();
    bool BuildServiceList();
    bool SortServices();
    void InitializeNext();
    void OnServiceInitialized(bool outcome);
    void RollBack(std::size_t count, std::function<void()> done);
    void DeinitializeFrom(std::size_t count);
    void FinishDeinitialization();
    void OnInitializationFinished(bool outcome);
    struct Found {
        std::shared_ptr<void> owner;
        void* cast = nullptr;
    };
    Found FindService(const Utility::TypeInfo& type) const;

    std::string coreClassName_;
    const Utility::ReflectionUtility& types_;
    Host host_;
    std::shared_ptr<IRemoteConfigHandler> remoteConfigHandler_;
    std::vector<std::unique_ptr<CoreServiceInitializer>> coreServiceInitializers_;
    std::vector<const Utility::TypeInfo*> keyedIdentities_;
    std::function<void(bool)> initializationCallback_;
    std::function<void()> deinitializationCallback_;
    bool clearOnDeinitialize_ = true;
    std::size_t currentlyInitializedServiceIndex_ = 0;
    std::shared_ptr<ServicesFacadeConfigNode> servicesFacadeConfigNode_;
    std::shared_ptr<Config::Config> config_;
    std::function<void()> cancelRemoteConfigTimeout_;
    std::function<void()> stopWaitPump_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool isInitialized_ = false;
    bool isInitializing_ = false;
    bool isDeinitializing_ = false;
};

}  // namespace Lumora
