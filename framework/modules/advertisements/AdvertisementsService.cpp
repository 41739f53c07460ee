/*
 * Starts and stops the ad controllers and looks them up by result type. InitializeService loads
 * the configuration, lists the registered result interfaces and has CreateController make a
 * controller for each. The pairs go into controllerDict, which FindController searches; a lookup
 * before the start runs Initialize itself. The host's quit event is subscribed last and shuts the
 * service down with the application.
 */
#include "framework/modules/advertisements/AdvertisementsService.h"

#include "framework/modules/advertisements_interface/IAdResult.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Advertisements {

AdvertisementsService::~AdvertisementsService() = default;

// Non-interface types deriving from IAdResult are filtered out, so a concrete result class does
// not count as a format. The list is empty when IAdResult itself is not registered.
std::vector<const Utility::TypeInfo*> AdvertisementsService::GetAdResultTypes(const Utility::ReflectionUtility& types) {
    std::vector<const Utility::TypeInfo*> formats;
    const Utility::TypeInfo* result = types.TypeOf<IAdResult>();
    if (result == nullptr) return formats;
    for (const Utility::TypeInfo* type : types.GetInheritingTypes(*result, true, true))
        if (type->IsInterface()) formats.push_back(type);
    return formats;
}

// The node is cached until the next InitializeService. Without a configuration a
// default-constructed node takes its place.
std::shared_ptr<AdvertisementsConfigNode> AdvertisementsService::Node() {
    if (!configNode) {
        auto config = Core::Config();
        configNode = config ? config->GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey)
                            : std::make_shared<AdvertisementsConfigNode>();
    }
    return configNode;
}

void AdvertisementsService::InitializeService() {
    const Utility::ReflectionUtility* types = Core::Types();
    // Dropping the cached node makes Node() read the current configuration at each start.
    configNode = nullptr;
    std::shared_ptr<AdvertisementsConfigNode> node = Node();
    if (node->adUnitConfigs.empty()) {
        Log::InfoFormat("[{0}] No ad unit configurations found, creating defaults", "AdvertisementsService");
        node->InitializeTypes();
    }
    // Created before the loop, so a lookup from inside a controller's Initialize finds a list and
    // does not start the service again.
    controllerDict.emplace();
    // A new set of controllers gets its own event lists.
    adEventDelegates.clear();
    if (types != nullptr) {
        for (const Utility::TypeInfo* resultType : GetAdResultTypes(*types)) {
            if (auto controller = CreateController(*resultType)) {
                // Listed before it is initialised, so a lookup during its own Initialize already
                // finds it.
                controllerDict->emplace_back(resultType, controller);
                controller->Initialize();
            } else {
                Log::InfoFormat("[{0}] Controller not created for {1}", "AdvertisementsService", resultType->fullName);
            }
            if (controllerDict->empty()) Log::InfoFormat("[{0}] No suitable providers found", "AdvertisementsService");
        }
    }
    if (auto host = Core::GetService<Host::IEngineHostService>())
        quitSubscription = host->ApplicationQuit().Subscribe([this] {
            if (IsInitialized()) Deinitialize();
        });
}

void AdvertisementsService::DeinitializeService() {
    // Unsubscribed first, so a quit event during the shutdown does not call back into this
    // service. The list is kept: later lookups return these controllers and do not restart the
    // service.
    quitSubscription.Reset();
    if (controllerDict)
        for (const auto& [type, controller] : *controllerDict) controller->Deinitialize();
}

// Finds the class through its registered base. For IRewardedAdResult the definition
// AdUnitController`1 is closed over that interface, and the class registered under the closed
// type, RewardedController, is created. Core::Types() must not be null here; InitializeService
// checks it before the call.
std::shared_ptr<IAdUnitControllerBase> AdvertisementsService::CreateController(const Utility::TypeInfo& resultType) {
    const Utility::ReflectionUtility& types = *Core::Types();
    const std::string resultName = AdTypeNames::SimpleName(resultType);
    const Utility::TypeInfo* definition = types.GetType(AdUnitControllerDefinition);
    const Utility::TypeInfo* closed =
        definition != nullptr ? types.GetType(Utility::ReflectionUtility::ClosedGenericName(*definition, {&resultType}))
                              : nullptr;
    std::vector<const Utility::TypeInfo*> found;
    if (closed != nullptr) found = types.GetInheritingTypes(*closed);
    // Several matches are logged but not refused: the first one found is used.
    if (found.size() > 1)
        Log::InfoFormat("[{0}:{1}] Multiple controller types found for {2},", "AdvertisementsService", "Initialize",
                        resultName);
    if (found.empty()) {
        Log::InfoFormat("[{0}:{1}] Failed creating a type of controller for {2}", "AdvertisementsService", "Initialize",
                        resultName);
        return nullptr;
    }
    auto controller = types.CreateInstance<IAdUnitControllerBase>(found.front());
    // A type was found, so closed is not null here. A null controller makes InitializeService skip
    // the format.
    if (!controller)
        Log::InfoFormat("[{0}:{1}] Failed creating an instance of {2}", "AdvertisementsService", "Initialize",
                        GetTypeLabel(*closed));
    return controller;
}

std::shared_ptr<IAdUnitControllerBase> AdvertisementsService::FindController(const std::type_info& resultType) {
    if (!controllerDict) {
        // Asked before the host started the service: start it here. A failing
        // start is the caller's "nothing", not an exception into game code.
        try {
            Initialize();
        } catch (const std::exception& error) {
            Log::ErrorFormat("[{0}:{1}] Exception while starting the service: {2}", "AdvertisementsService",
                             "GetAdUnitController", error.what());
        }
    }
    // The search compares TypeInfo addresses, so the wanted type has to come from the same
    // registry as the listed ones.
    const Utility::TypeInfo* wanted = AdTypeNames::Registered(resultType);
    if (controllerDict && wanted != nullptr) {
        for (const auto& [type, controller] : *controllerDict)
            if (type == wanted) return controller;
    }
    Log::InfoFormat("[{0}:{1}] could not find an instance of controller for result type {2}", "AdvertisementsService",
                    "GetAdUnitController", AdTypeNames::ClassName(resultType));
    return nullptr;
}

// A standard exception from a subscriber is logged here, so it does not travel through RaiseEvent
// into the code that raised the ad event.
void AdvertisementsService::InvokeFullscreenAdShown(bool shown) {
    try {
        fullscreenAdShown.Invoke(shown);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}] Exception while invoking event {2}.", "AdvertisementsService", "FullscreenAdShown",
                         error.what());
    }
}

}  // namespace Lumora::Advertisements
