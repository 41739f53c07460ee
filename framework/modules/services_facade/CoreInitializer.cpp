/*
 * Brings the services from discovery to running and back down, one at a time. A start loads the
 * configuration, chooses the remote-config handler and may wait for it, then builds the service
 * list, sorts it by dependency, creates the instances and starts them in that order. A failing
 * service rolls back the ones before it, and de-initialisation walks the same list backwards. Each
 * step goes on from the callback of the one before, at once or much later, so the progress lives
 * in members, and the shared alive_ flag stops answers that come after this object is gone.
 */
#include "framework/modules/services_facade/CoreInitializer.h"

#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonParserLimits.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/ExtensionMethods.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/services_facade/ServiceContracts.h"

namespace Lumora {

// The name appears in log messages and must not be empty.
CoreInitializer::CoreInitializer(std::string coreClassName, const Utility::ReflectionUtility& types, Host host)
    : coreClassName_(std::move(coreClassName)), types_(types), host_(std::move(host)) {
    if (coreClassName_.empty()) throw std::invalid_argument("coreClassType");
}

// Callbacks handed to services, timers and the handler hold their own share of alive_. They can
// still read the flag when this object no longer exists, find it false and leave without touching
// this.
CoreInitializer::~CoreInitializer() {
    *alive_ = false;
    StopWaiting();
}

// Each function is taken out of its member before it is called, so it runs once even if the call
// leads back here. Either may be absent: there is no timer without a timeout, and the host may
// offer no pump.
void CoreInitializer::StopWaiting() {
    if (cancelRemoteConfigTimeout_) std::exchange(cancelRemoteConfigTimeout_, nullptr)();
    if (stopWaitPump_) std::exchange(stopWaitPump_, nullptr)();
}

// Leaves config_ non-null: a host that has no loader or answers null gets an empty configuration.
// Exceptions from reading pass through to Initialize, which turns them into a failed start.
void CoreInitializer::LoadLocalConfig() {
    if (host_.loadConfig) config_ = host_.loadConfig();
    if (!config_) config_ = std::make_shared<Config::Config>(PropertyTree{}, types_);
    servicesFacadeConfigNode_ = config_->GetDeserializedPropertyTree<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::ConfigKey);
}

// A refused call only logs, and its callback is dropped uncalled. An accepted one keeps the
// callback in a member until OnInitializationFinished. After a failed start the call may be
// repeated, because that function resets isInitializing_.
void CoreInitializer::Initialize(std::function<void(bool)> callback) {
    if (isInitialized_) {
        Log::Warning("Core is already initialized. Cannot initialize it again until it's deinitialized.");
        return;
    }
    if (isInitializing_) {
        Log::Warning("Core is in process of initialization. Cannot Initialize it again until current initialization "
                         "process fails or until it's deinitialized.");
        return;
    }
    isInitializing_ = true;
    initializationCallback_ = std::move(callback);
    try {
        LoadLocalConfig();
    } catch (const std::exception&) {
        // The configuration tools have reported the broken file; the framework stays un-started.
        OnInitializationFinished(false);
        return;
    }
    SetUpRemoteConfigHandler();
}

// Chooses the handler and decides when the services start: after its answer or the timeout if it
// is awaitable and waitForRemoteConfig is set, otherwise right away. Having no handler at all does
// not stop the start.
void CoreInitializer::SetUpRemoteConfigHandler() {
    const Utility::TypeInfo* contract = types_.TypeOf<IRemoteConfigHandler>();
    std::shared_ptr<IRemoteConfigHandler> handler;
    if (contract != nullptr) {
        auto make = [&](std::string_view name) -> std::shared_ptr<IRemoteConfigHandler> {
            // Former names count too, so a configuration written before a type was renamed still
            // finds it. An unknown, abstract or unrelated type gives null, as does a constructor
            // that throws.
            const Utility::TypeInfo* type = types_.GetTypeIncludingFormerNames(name);
            if (type == nullptr || type->IsAbstract() || !Utility::ReflectionUtility::InheritsOrImplements(*type, *contract))
                return nullptr;
            try {
                return types_.CreateInstance<IRemoteConfigHandler>(type);
            } catch (const std::exception& error) {
                Log::Error("The remote config handler '" + std::string(name) + "' could not be created: " + error.what());
                return nullptr;
            }
        };
        const std::string& configured = servicesFacadeConfigNode_->remoteConfigHandlerTypeName;
        if (!configured.empty()) handler = make(configured);
        // The default steps in only for a configured name that failed and is not the default
        // itself, which would just fail again. An empty name means no handler: neither branch runs
        // and handler stays null.
        if (!handler && !configured.empty() && configured != DefaultRemoteConfigHandlerType) {
            Log::Error("The remote config handler type '" + configured +
                           "' is not a registered IRemoteConfigHandler. Using '" +
                           std::string(DefaultRemoteConfigHandlerType) + "' instead.");
            handler = make(DefaultRemoteConfigHandlerType);
        }
    }
    // Passed on even when null, so that the handler of an earlier failed start does not remain
    // with the host.
    remoteConfigHandler_ = handler;
    if (host_.setRemoteConfigHandler) host_.setRemoteConfigHandler(handler);
    if (handler && handler->IsAwaitable() && servicesFacadeConfigNode_->waitForRemoteConfig) {
        // Shared between the handler's answer and the timeout; the first to come sets it and the
        // other does nothing. With a timeout of 5 seconds and an answer after 7, the services
        // start at 5 and the answer at 7 returns at once. It lives on the heap because both
        // lambdas outlast this call.
        auto started = std::make_shared<bool>(false);
        auto alive = alive_;
        auto proceed = [this, started, alive] {
            // The alive test has to come first: when it fails, the object is gone, and || stops
            // before isInitializing_ would be read through this.
            if (!*alive || *started || !isInitializing_) return;
            *started = true;
            StopWaiting();
            InitializeServices();
        };
        const float timeout = servicesFacadeConfigNode_->remoteConfigTimeoutSeconds;
        // A timeout of zero or less means waiting without a limit, as does a host that cannot
        // schedule.
        if (timeout > 0.0f && host_.schedule) {
            cancelRemoteConfigTimeout_ = host_.schedule(timeout, [proceed, timeout, started] {
                if (*started) return;
                Log::Warning("Remote config did not arrive within " + std::to_string(timeout) +
                                 " s. Initializing services without it.");
                proceed();
            });
        }
        // Timer and pump are in place before the handler starts, because it may answer within its
        // Initialize call. StopWaiting then finds both; set up afterwards, they would go on after
        // the wait has ended.
        if (host_.pumpWhileWaiting) stopWaitPump_ = host_.pumpWhileWaiting();
        try {
            handler->Initialize(proceed);
        } catch (const std::exception& error) {
            // A handler that cannot start while awaited fails the start.
            Log::Error(std::string("Remote config handler failed to initialize: ") + error.what());
            *started = true;
            // With started already set, a late answer from the handler can no longer start the
            // services of this failed run.
            StopWaiting();
            OnInitializationFinished(false);
        }
        return;
    }
    if (handler) {
        try {
            // No callback is given because nobody waits. A failure here is logged and the services
            // start without the handler's help, unlike the awaited case above, where it ends the
            // start.
            handler->Initialize(nullptr);
        } catch (const std::exception& error) {
            Log::Error(std::string("Remote config handler failed to initialize: ") + error.what());
        }
    }
    InitializeServices();
    // InitializeServices may have finished, failed or still be under way. Both flags are false
    // after a failure, and the service list is then empty, so there is no plugins service to
    // report to.
    if (isInitializing_ || isInitialized_) {
        if (auto plugins = GetService<IPluginsService>()) {
            if (host_.isConfigFileUnchanged && !host_.isConfigFileUnchanged()) plugins->TrackEvent("core_config_hash_mismatch");
        }
    }
}

// Tells whether a service answers to a type that another one named as a dependency. Its own class
// or its identifying type has to be that very type. Inheritance, in either direction, counts only
// when the named type is marked obsolete, which lets older declarations still find the service. A
// null type matches nothing, so a required entry without a type is reported as missing.
bool CoreInitializer::Matches(const CoreServiceInitializer& initializer, const Utility::TypeInfo* type) {
    if (type == nullptr) return false;
    const Utility::TypeInfo* service = initializer.ServiceType();
    const Utility::TypeInfo* identifying = initializer.ServiceIdentifyingType();
    if (service == type || identifying == type) return true;
    if (identifying == nullptr || !type->obsolete) return false;
    return Utility::ReflectionUtility::InheritsOrImplements(*type, *identifying) ||
           Utility::ReflectionUtility::InheritsOrImplements(*identifying, *type);
}

bool CoreInitializer::BuildServiceList() {
    coreServiceInitializers_.clear();
    keyedIdentities_.clear();
    const Utility::TypeInfo* serviceContract = types_.TypeOf<ICoreService>();
    if (serviceContract == nullptr) {
        Log::Error("The service contract is not registered; no service can start.");
        return true;
    }
    // The result can contain interfaces and abstract classes. These matter for the search for
    // keyed types below and are skipped when the plain services are collected.
    const auto discovered = types_.GetInheritingTypes(*serviceContract, true, true);
    std::vector<const Utility::TypeInfo*> keyed;
    for (const auto* type : discovered)
        if (ServiceTypeKeyAttribute::Read(*type)) keyed.push_back(type);

    std::vector<std::unique_ptr<CoreServiceInitializer>> keyedInitializers;
    for (const auto* type : keyed) {
        auto initializer = std::make_unique<TypeConfigurableCoreServiceInitializer>(types_, type, *config_);
        initializer->Initialize();
        // Recorded for each keyed type, even if nothing can be created for it later. SortServices
        // uses these as the default dependencies of undeclared services, where an identity without
        // a service just matches nothing.
        keyedIdentities_.push_back(type);
        keyedInitializers.push_back(std::move(initializer));
    }
    for (const auto* type : discovered) {
        if (type->IsAbstract()) continue;
        // Classes below a keyed type are represented by that type's own initializer. Listing them
        // here as well would enter the same service twice and make it a redundant match in
        // SortServices.
        bool underKeyed = std::any_of(keyed.begin(), keyed.end(), [&](const auto* k) {
            return Utility::ReflectionUtility::InheritsOrImplements(*type, *k);
        });
        if (underKeyed) continue;
        auto initializer = std::make_unique<TypeCoreServiceInitializer>(types_, *type);
        initializer->Initialize();
        coreServiceInitializers_.push_back(std::move(initializer));
    }
    // A keyed service with nothing to create drops out here. If another service declares it as
    // required, SortServices reports it missing and the start fails.
    for (auto& initializer : keyedInitializers)
        if (initializer->CanCreateInstance()) coreServiceInitializers_.push_back(std::move(initializer));

    if (host_.coreProperties != nullptr) {
        for (auto& initializer : coreServiceInitializers_) {
            // Compares the identifying type exactly, without inheritance, and the first property
            // that fits is taken. The stored address points into the host's list, which therefore
            // must not change while these initializers live.
            for (const CoreProperty& property : *host_.coreProperties) {
                if (property.type != nullptr && property.type == initializer->ServiceIdentifyingType()) {
                    initializer->CorePropertyInfo = &property;
                    break;
                }
            }
        }
    }
    return true;
}

// Puts all problems of one service into a single message. Missing entries share one line, such as
// 'IFoo', 'IBar', while each redundant entry gets its own line with the full names of the classes
// competing for it.
std::string CoreInitializer::RequiredServicesError(
    const CoreServiceInitializer& service, const std::vector<DeclaredService>& missing,
    const std::vector<std::pair<DeclaredService, std::vector<const CoreServiceInitializer*>>>& redundant) {
    std::string text = "Cannot Initialize Core. Services required by '" +
                       (service.ServiceType() ? service.ServiceType()->fullName : std::string("null")) +
                       "' are not set up correctly.";
    if (!missing.empty()) {
        text += "\nMissing required services: ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i > 0) text += ", ";
            text += "'" + missing[i].name + "'";
        }
    }
    if (!redundant.empty()) {
        text += "\nRedundant implementations found of required service types:";
        for (const auto& [declared, matches] : redundant) {
            text += "\n'" + declared.name + "': ";
            for (std::size_t i = 0; i < matches.size(); ++i) {
                if (i > 0) text += ", ";
                text += "'" + matches[i]->ServiceType()->fullName + "'";
            }
        }
    }
    text += "\nCheck Service Facade Config Node, install missing services or remove redundant implementations of services.";
    return text;
}

// Depth-first, post-order. Answers false after logging a cycle.
bool CoreInitializer::SortServices() {
    const std::size_t count = coreServiceInitializers_.size();
    // Entry i lists the indices of the services that must start before service i. An index can
    // occur twice, for example when a service is named both in InitializeAfterServices and in
    // RequiredServices.
    std::vector<std::vector<std::size_t>> dependencies(count);
    bool requirementsHold = true;
    for (std::size_t i = 0; i < count; ++i) {
        const CoreServiceInitializer& service = *coreServiceInitializers_[i];
        std::vector<DeclaredService> required;
        const bool declared = service.RequiredServices.has_value();
        if (declared) {
            required = *service.RequiredServices;
        } else {
            // Not declared: after every configuration-keyed service but itself.
            for (const auto* identity : keyedIdentities_)
                if (identity != service.ServiceIdentifyingType()) required.push_back({identity->fullName, identity});
        }
        auto addMatches = [&](const std::vector<DeclaredService>& list) {
            for (std::size_t j = 0; j < count; ++j)
                for (const auto& entry : list)
                    if (Matches(*coreServiceInitializers_[j], entry.type)) dependencies[i].push_back(j);
        };
        // These affect the order alone: a name without a match is passed over in silence. Only a
        // declared RequiredServices list is checked for missing and redundant entries below.
        if (service.InitializeAfterServices) addMatches(*service.InitializeAfterServices);
        addMatches(required);
        if (!declared) continue;

        std::vector<DeclaredService> missing;
        std::vector<std::pair<DeclaredService, std::vector<const CoreServiceInitializer*>>> redundant;
        for (const auto& entry : required) {
            std::vector<const CoreServiceInitializer*> matches;
            // Searching the collected dependencies is enough, since addMatches has put each match
            // of required in there. Candidates are compared because of the repeated indices;
            // without that, one service listed twice would look like two competing ones.
            for (std::size_t j : dependencies[i]) {
                const auto* candidate = coreServiceInitializers_[j].get();
                if (Matches(*candidate, entry.type) && std::find(matches.begin(), matches.end(), candidate) == matches.end())
                    matches.push_back(candidate);
            }
            // A declared requirement needs exactly one provider: none makes it missing, two or
            // more make it redundant.
            if (matches.empty()) missing.push_back(entry);
            else if (matches.size() > 1) redundant.emplace_back(entry, std::move(matches));
        }
        if (!missing.empty() || !redundant.empty()) {
            Log::Error(RequiredServicesError(service, missing, redundant));
            // The loop goes on after an error, so one start logs the problems of all services and
            // not just the first.
            requirementsHold = false;
        }
    }
    if (!requirementsHold) return false;

    // Sorting is done on indices, because the initializers are held by unique_ptr and are moved
    // once, when the order is known.
    std::vector<std::size_t> source(count);
    for (std::size_t i = 0; i < count; ++i) source[i] = i;
    std::vector<std::size_t> order;
    try {
        // A service is placed after its dependencies. With three services where 0 depends on 2 and
        // 1 on nothing, visiting 0 first places 2, then 0, then 1, giving the order 2, 0, 1.
        order = ExtensionMethods::TopologicalSort(
            source, [&](std::size_t i) { return dependencies[i]; }, true,
            [&](std::size_t i) { return coreServiceInitializers_[i]->ToString(); });
    } catch (const std::invalid_argument& cycle) {
        Log::Error(std::string("Core initialization failed. Cyclic dependency between services found. Details can be "
                               "found in inner exception:\n'") + cycle.what() + "'");
        return false;
    }
    std::vector<std::unique_ptr<CoreServiceInitializer>> sorted;
    sorted.reserve(count);
    // Each index must occur exactly once in the order: a repeated one would move an empty pointer
    // into the list, and an absent one would lose its service.
    for (std::size_t i : order) sorted.push_back(std::move(coreServiceInitializers_[i]));
    coreServiceInitializers_ = std::move(sorted);
    return true;
}

// Runs after the remote-config step, so changes that have reached the configuration by then count
// when the services are chosen. Diagnostics and parser limits are set before the first service
// exists.
void CoreInitializer::InitializeServices() {
    Exceptions::Initialize(config_->GetPropertyTree("diagnostics").get());
    // Texts read from now on (patches, downloads) are held to the configured limits.
    Serialization::Json::JsonParser::SetLimits(Serialization::Json::JsonParserLimits::FromConfig(
        config_->GetPropertyTree(std::string(Serialization::Json::JsonParserLimits::ConfigKey)).get()));
    BuildServiceList();
    if (!SortServices()) {
        coreServiceInitializers_.clear();
        OnInitializationFinished(false);
        return;
    }
    // All instances are created before the first one is initialised, so a service can look up
    // another while it starts. That other one may not have started yet, unless it is a dependency.
    // A creation that throws is logged here, and the entry keeps its place and gets its turn in
    // InitializeNext.
    for (auto& initializer : coreServiceInitializers_) {
        try {
            initializer->CreateServiceInstance();
            if (host_.onServiceCreated && initializer->ServiceInstance()) host_.onServiceCreated(*initializer);
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception while initializing services:\n") + error.what());
        }
    }
    currentlyInitializedServiceIndex_ = 0;
    InitializeNext();
}

// Starts the service at the current index and returns. Its answer goes to OnServiceInitialized,
// which raises the index and calls this again, so no service starts before the previous one has
// answered. Services that answer at once make these calls nest, one level per service.
void CoreInitializer::InitializeNext() {
    if (currentlyInitializedServiceIndex_ >= coreServiceInitializers_.size()) {
        OnInitializationFinished(true);
        return;
    }
    auto alive = alive_;
    auto* initializer = coreServiceInitializers_[currentlyInitializedServiceIndex_].get();
    initializer->InitializeService([this, alive, initializer](bool outcome) {
        // An answer counts only while its service is the current one. If the service at index 3
        // answers a second time when the index is already 4, the pointers differ and the answer is
        // ignored; without this the service at 4 would be skipped over before it is ready.
        if (!*alive || !isInitializing_ || currentlyInitializedServiceIndex_ >= coreServiceInitializers_.size() ||
            coreServiceInitializers_[currentlyInitializedServiceIndex_].get() != initializer)
            return;
        OnServiceInitialized(outcome);
    });
}

void CoreInitializer::OnServiceInitialized(bool outcome) {
    const CoreServiceInitializer& service = *coreServiceInitializers_[currentlyInitializedServiceIndex_];
    const std::string& name = service.ServiceType()->fullName;
    Log::Info("Initialize service of type '" + name + "'");
    if (!outcome) {
        // A failure is passed over if the service itself does not insist on success, or if its
        // full type name is listed in the configuration. The start then moves on to the next
        // service as after a success.
        const auto& ignored = servicesFacadeConfigNode_->ignoredInitializationFailureTypes;
        const bool ignore = !service.FailCoreInitializationOnServiceInitializationFail() ||
                            std::find(ignored.begin(), ignored.end(), name) != ignored.end();
        if (!ignore) {
            Log::Error("Core initialization failed. Service that failed to initialize is '" + name + "'");
            // Nothing half-started stays running: the services already up go down again, last first.
            RollBack(currentlyInitializedServiceIndex_, [this] { OnInitializationFinished(false); });
            return;
        }
    }
    ++currentlyInitializedServiceIndex_;
    InitializeNext();
}

// Takes down the first count services from the highest index to the lowest and then calls done. If
// the service at index 3 failed, count is 3 and the services 2, 1 and 0 go down; the failed one is
// not touched. Services that are not up are skipped in the loop, and for the others the rest of
// the work continues from their callback.
void CoreInitializer::RollBack(std::size_t count, std::function<void()> done) {
    while (count > 0) {
        --count;
        auto& initializer = *coreServiceInitializers_[count];
        if (!initializer.IsServiceInitialized()) continue;
        auto alive = alive_;
        initializer.DeinitializeService([this, alive, count, done]() mutable {
            if (*alive) RollBack(count, std::move(done));
        });
        return;
    }
    done();
}

// The common end of a start, whether it succeeded, failed early or was rolled back.
void CoreInitializer::OnInitializationFinished(bool outcome) {
    Log::Info("'" + coreClassName_ + "' initialization finished with " + (outcome ? "success" : "failure") + ".");
    isInitializing_ = false;
    isInitialized_ = outcome;
    currentlyInitializedServiceIndex_ = 0;
    if (!outcome) {
        // A failed start hands out nothing: the list goes with its instances.
        for (auto& initializer : coreServiceInitializers_) initializer->ClearServiceInstance();
        coreServiceInitializers_.clear();
    }
    // The flags and the list are settled by now, so the callback may call Initialize again after a
    // failure. The member is emptied before the call; clearing it afterwards would wipe out the
    // callback of that new start.
    if (auto callback = std::exchange(initializationCallback_, nullptr)) callback(outcome);
}

// A refused call still answers its callback, unlike a refused Initialize, so a caller waiting for
// the end does not wait forever.
void CoreInitializer::Deinitialize(bool clearServiceInstances, std::function<void()> callback) {
    if (!isInitialized_) {
        Log::Warning("Cannot start deinitialization process until Core is initialized.");
        if (callback) callback();
        return;
    }
    if (isDeinitializing_) {
        Log::Warning("Core is being deinitialized. Cannot start another deinitialization process until current one "
                         "is finished.");
        if (callback) callback();
        return;
    }
    deinitializationCallback_ = std::move(callback);
    clearOnDeinitialize_ = clearServiceInstances;
    isDeinitializing_ = true;
    Log::Info("Deinitializing Core class of type '" + coreClassName_ + "'");
    DeinitializeFrom(coreServiceInitializers_.size());
}

// Here count is the number of services still to go down. With three services the calls run with 3,
// 2 and 1, stopping the indices 2, 1 and 0, and the call with 0 turns to the remote-config
// handler. Going backwards stops a service before the ones it depends on.
void CoreInitializer::DeinitializeFrom(std::size_t count) {
    if (count == 0) {
        if (remoteConfigHandler_) {
            auto alive = alive_;
            // The local copy keeps the handler alive during its own Deinitialize: if it answers at
            // once, FinishDeinitialization resets the member while that call is still running.
            auto handler = remoteConfigHandler_;
            handler->Deinitialize([this, alive] {
                if (*alive) FinishDeinitialization();
            });
            return;
        }
        FinishDeinitialization();
        return;
    }
    auto& initializer = *coreServiceInitializers_[count - 1];
    Log::Info("Deinitialize service of type '" + initializer.ServiceType()->fullName + "'");
    auto alive = alive_;
    initializer.DeinitializeService([this, alive, count] {
        if (*alive) DeinitializeFrom(count - 1);
    });
}

// Reached after the last service and the handler have answered. The list and the configuration go
// in either case, and clearOnDeinitialize_ decides only whether the instances are cleared
// explicitly first. Both flags are reset before the callback, which may therefore begin a new
// start.
void CoreInitializer::FinishDeinitialization() {
    if (clearOnDeinitialize_) {
        for (auto& initializer : coreServiceInitializers_) initializer->ClearServiceInstance();
    }
    if (host_.setRemoteConfigHandler) host_.setRemoteConfigHandler(nullptr);
    remoteConfigHandler_.reset();
    if (config_) config_->ClearWeakReferences();
    config_.reset();
    servicesFacadeConfigNode_.reset();
    coreServiceInitializers_.clear();
    isInitialized_ = false;
    isDeinitializing_ = false;
    if (auto callback = std::exchange(deinitializationCallback_, nullptr)) callback();
}

// The first service in list order whose class fits the type is taken, even if its instance could
// not be created; the search does not go on to a second candidate. The result pairs the owning
// pointer with the address cast to the requested type. It is empty when nothing fits, as before a
// start or after de-initialisation, when the list is empty.
CoreInitializer::Found CoreInitializer::FindService(const Utility::TypeInfo& type) const {
    for (const auto& initializer : coreServiceInitializers_) {
        const Utility::TypeInfo* service = initializer->ServiceType();
        if (service == nullptr || !Utility::ReflectionUtility::InheritsOrImplements(*service, type)) continue;
        return {initializer->ServiceInstance(), initializer->CastInstance(type)};
    }
    return {};
}

}  // namespace Lumora
