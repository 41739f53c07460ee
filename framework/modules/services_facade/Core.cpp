/*
 * Holds the framework's whole state in one function-local object and leads it through set-up,
 * start, stop and tear-down. SetUp builds the resources, the configuration tools and a
 * CoreInitializer, whose host callbacks lead back into that state. Initialize, Deinitialize and
 * ShutDown go through the initializer and raise the events around its work. The initializer is
 * handed the property list, whose setters fill the slots that the typed accessors read. SetUp has
 * to come first: without an initializer Initialize does nothing, and Deinitialize and ShutDown
 * only answer their callback.
 */
#include "framework/modules/services_facade/Core.h"

#include "framework/modules/json_serializer/Json.h"

#include "platform/android/AnalyticsStandIn.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "framework/modules/engine_host/EngineHostService.h"
#include "framework/modules/foundation/CoreModuleInfo.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorOutputLoader.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/RemoteConfigWaitPump.h"

namespace {

using namespace Lumora;

// These values index CoreState::slots, and PropertyCount sizes that array, so it has to stay last.
// A new property goes in before it and also needs its AddProperty call in SetUp; otherwise its
// slot stays empty.
enum PropertyIndex : std::size_t {
    DataProperty, EngineHostProperty, ActivityProperty, StatesProperty, InputProperty, AssetsProperty, AdvertsProperty, AudioProperty,
    LocalizationProperty, PluginsProperty, UIProperty, LoggerConfiguratorProperty, PropertyCount
};

// A service kept without its type: owner holds the instance alive, cast is its address already
// adjusted to the property's interface. With several base classes the two addresses can differ, so
// the interface pointer has to come from cast, not from owner.
struct Slot {
    std::shared_ptr<void> owner;
    void* cast = nullptr;
};

// The object lasts until the process ends, so TearDown empties its members by hand. A member added
// here needs its line there too, or its value carries over into the next set-up.
struct CoreState {
    Core::Environment environment;
    std::unique_ptr<Engine::Resources> resources;
    std::unique_ptr<Config::ConfigTools> configTools;
    std::unique_ptr<CoreInitializer> initializer;
    std::shared_ptr<Config::Config> config;
    std::shared_ptr<IRemoteConfigHandler> remoteConfigHandler;
    std::string configOverrides;
    std::vector<CoreProperty> properties;
    std::array<Slot, PropertyCount> slots;
    std::vector<Engine::Ref<Engine::GameObject>> sceneObjects;
    Engine::Ref<Engine::GameObject> anchor;  // owns the start's timers
    bool isDeinitializing = false;
    bool isShuttingDown = false;
    // A shared_ptr<void> made from make_shared<T> remembers how to destroy a T, so the objects end
    // properly although the map no longer knows their types.
    std::map<std::type_index, std::shared_ptr<void>> setUpShared;
    Engine::Event<> willInitialize, initializationSucceeded, initializationFailed, willDeinitialize, deinitialized;
};

// Built on the first call, which lets static initializers of other source files reach it whatever
// order they run in.
CoreState& State() {
    static CoreState state;
    return state;
}

// The answer shares ownership with owner but points at cast, so holding the interface keeps the
// whole service alive. T must be the type AddProperty registered under this index, because a
// static_cast from void* checks nothing.
template <class T>
std::shared_ptr<T> SlotValue(PropertyIndex index) {
    const Slot& slot = State().slots[index];
    if (!slot.owner || slot.cast == nullptr) return nullptr;
    return std::shared_ptr<T>(slot.owner, static_cast<T*>(slot.cast));
}

// Registers an interface together with one function that fills its slot and one that empties it.
// An interface missing from the type registry gets a null type; BuildServiceList passes over such
// a property and the slot stays empty.
template <class T>
void AddProperty(std::string name, PropertyIndex index) {
    CoreState& state = State();
    state.properties.push_back(CoreProperty{
        std::move(name), state.environment.types->TypeOf<T>(),
        [index](const std::shared_ptr<void>& owner, void* cast) { State().slots[index] = {owner, cast}; },
        [index] { State().slots[index] = {}; }});
}

// Objects that were destroyed elsewhere answer null from Get and are skipped. The anchor is in
// this list as well, since CreateSceneObject made it. Without a world nothing happens.
void DestroySceneObjects() {
    CoreState& state = State();
    if (state.environment.world == nullptr) return;
    for (auto& object : state.sceneObjects)
        if (Engine::GameObject* alive = object.Get()) state.environment.world->Destroy(*alive);
    state.sceneObjects.clear();
}

// De-initialising while the start is on its way, or while another
// de-initialisation runs, would drop the configuration the start goes on
// with and announce an end that has not happened: refused before anything changes.
bool RefuseDeinitialization() {
    CoreState& state = State();
    // The initializer is used unchecked here, so Deinitialize and ShutDown test it for null first,
    // on the left of their ||.
    if (state.initializer->IsInitializing()) {
        Log::Warning("Cannot start deinitialization process until Core is initialized.");
        return true;
    }
    if (state.isDeinitializing) {
        Log::Warning("Core is being deinitialized. Cannot start another deinitialization process until current one "
                     "is finished.");
        return true;
    }
    return false;
}

}  // namespace

// A null world or missing types throw before any state has changed. After that the order counts:
// the environment is stored first because the later steps read it, the resources come before the
// tools built over them, and the initializer comes last because IsSetUp goes by it.
void Core::SetUp(Environment environment) {
    if (IsSetUp()) {
        Lumora::Log::Warning("Core is already set up.");
        return;
    }
    if (environment.world == nullptr || !environment.types) throw std::invalid_argument("Core needs a world and its types");
    // The simulated publisher Java classes exist before any service calls them
    // (the boot registers them earlier; a host that set up the world itself did not).
    auto& javaBridge = environment.world->GetSystem<Platform::Java::JavaBridge>();
    if (!javaBridge.HasClass(Platform::Android::AnalyticsStandIn::JavaName)) Platform::Android::RegisterStandIns(javaBridge);
    CoreState& state = State();
    state.environment = std::move(environment);
    state.resources = std::make_unique<Engine::Resources>(state.environment.resourcesRoot);
    // This is a bare pointer, so TearDown has to withdraw it with null before it destroys the
    // resources.
    ModuleInfo::CoreModuleInfo::UseResources(state.resources.get());
    state.configTools = std::make_unique<Config::ConfigTools>(*state.resources, state.environment.world->prefs(),
                                                              state.environment.buildHash, *state.environment.types);
    state.properties.clear();
    state.properties.reserve(PropertyCount);
    AddProperty<IDataService>("Data", DataProperty);
    AddProperty<Host::IEngineHostService>("EngineHost", EngineHostProperty);
    AddProperty<IActivityService>("Activity", ActivityProperty);
    AddProperty<IStateService>("States", StatesProperty);
    AddProperty<Input::IInputService>("Input", InputProperty);
    AddProperty<Lumora::Assets::IAssetsService>("Assets", AssetsProperty);
    AddProperty<IAdvertsService>("Adverts", AdvertsProperty);
    AddProperty<IAudioService>("Audio", AudioProperty);
    AddProperty<ILocalizationService>("Localization", LocalizationProperty);
    AddProperty<IPluginsService>("Plugins", PluginsProperty);
    AddProperty<IUIService>("UI", UIProperty);
    AddProperty<Logging::ILoggerConfiguratorService>("LoggerConfigurator", LoggerConfiguratorProperty);

    CoreInitializer::Host host;
    // LoadLocalConfig keeps a configuration that is already there, so the first start works on the
    // same object SetUp has read. After a de-initialisation it loads a new one.
    host.loadConfig = [] {
        LoadLocalConfig();
        return State().config;
    };
    host.isConfigFileUnchanged = [] { return State().configTools->IsConfigFileUnchanged(); };
    // The service initializers keep addresses of single elements of this list. It must therefore
    // not grow, shrink or move until TearDown has destroyed the initializer.
    host.coreProperties = &state.properties;
    host.setRemoteConfigHandler = [](std::shared_ptr<IRemoteConfigHandler> handler) {
        State().remoteConfigHandler = std::move(handler);
    };
    // The engine host runs on the world's frames; it needs the world before it starts.
    host.onServiceCreated = [](CoreServiceInitializer& initializer) {
        CoreState& s = State();
        const auto* hostType = s.environment.types->TypeOf<Host::EngineHostService>();
        if (hostType == nullptr) return;
        // This runs for each created service, and the cast gives null for those that are not the
        // engine host.
        if (void* cast = initializer.CastInstance(*hostType))
            static_cast<Host::EngineHostService*>(cast)->SetWorld(s.environment.world);
    };
    // The timer belongs to the anchor object, which is made on first need. The answer is a
    // function that cancels the timer, or an empty one when there is no world to hold an anchor;
    // StopWaiting checks for that.
    host.schedule = [](float seconds, std::function<void()> fn) -> std::function<void()> {
        CoreState& s = State();
        if (!s.anchor) s.anchor = CreateSceneObject("Core");
        if (!s.anchor) return {};
        auto handle = s.environment.world->Invoke(*s.anchor, seconds, std::move(fn), true);
        return [handle]() mutable { handle.Cancel(); };
    };
    // Puts a pump component on the anchor for as long as the start waits. The function it answers
    // removes just that component and leaves the anchor in place. It holds the pump through a Ref,
    // because the anchor may have been destroyed with the pump on it by then.
    host.pumpWhileWaiting = []() -> std::function<void()> {
        CoreState& s = State();
        if (!s.anchor) s.anchor = CreateSceneObject("Core");
        if (!s.anchor) return {};
        Engine::Ref<RemoteConfigWaitPump> pump(&s.anchor->AddComponent<RemoteConfigWaitPump>());
        return [pump] {
            CoreState& now = State();
            if (RemoteConfigWaitPump* alive = pump.Get(); alive != nullptr && now.environment.world != nullptr)
                now.environment.world->Destroy(*alive);
        };
    };
    // From this assignment on IsSetUp answers true, even when reading the configuration below
    // fails.
    state.initializer = std::make_unique<CoreInitializer>(CoreClassName, *state.environment.types, std::move(host));

    // While this stays false the framework is set up but idle, and someone has to call Initialize.
    bool automatic = false;
    try {
        LoadLocalConfig();
        automatic = state.initializer ? state.config
                                            ->GetDeserializedPropertyTree<ServicesFacadeConfigNode>(
                                                ServicesFacadeConfigNode::ConfigKey)
                                            ->initializeCoreAutomatically
                                      : false;
    } catch (const std::exception&) {
        // "Corrupted config file" is logged; the framework stays un-started and the game goes on.
        return;
    }
    if (automatic) Initialize();
}

// Lets go of users before the things they use. It may also run without a set-up, since the steps
// accept empty members and a null world.
void Core::TearDown() {
    CoreState& state = State();
    // Also after a de-initialisation (which forgets the configuration): the logger's node points
    // into this set-up's registry, which goes below.
    if (state.config || FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::LoadedNode())
        FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::UseConfig(nullptr);
    DestroySceneObjects();
    // Goes while the world is still known: the initializer's destructor ends a pending
    // remote-config wait, and removing the wait pump looks the world up in this state. It also has
    // to go before the property list it points into.
    state.initializer.reset();
    // Gives up the facade's share in each service; one that other code still holds lives on until
    // that holder lets go.
    for (auto& slot : state.slots) slot = {};
    state.remoteConfigHandler.reset();
    state.configOverrides.clear();
    state.config.reset();
    state.configTools.reset();
    ModuleInfo::CoreModuleInfo::UseResources(nullptr);
    state.resources.reset();
    state.properties.clear();
    state.anchor = nullptr;
    state.isDeinitializing = false;
    state.isShuttingDown = false;
    state.environment = {};
    // Moved out first: what it holds may look itself up while going.
    auto shared = std::move(state.setUpShared);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    state.setUpShared.clear();
    shared.clear();
    // Listeners are forgotten as well and have to subscribe again for the next set-up.
    state.willInitialize.Clear();
    state.initializationSucceeded.Clear();
    state.initializationFailed.Clear();
    state.willDeinitialize.Clear();
    state.deinitialized.Clear();
}

bool Core::IsSetUp() { return State().initializer != nullptr; }

// One configuration object per run of the framework: whoever binds to it
// (the logger, typed nodes) keeps seeing the live one. De-initialisation forgets it.
void Core::SetConfigOverrides(std::string json) { State().configOverrides = std::move(json); }

void Core::LoadLocalConfig() {
    CoreState& state = State();
    // A configuration given through SetConfig is used as it stands: neither the file nor the
    // overrides are read over it.
    if (state.config) return;
    state.configTools->ResetConfigCache();
    state.config = state.configTools->LoadConfig();
    if (state.config && !state.configOverrides.empty()) {
        // Faulty overrides are logged and the loaded configuration stays in use. An exception from
        // LoadConfig above is not caught here; it reaches SetUp or the initializer, which then do
        // not start the services.
        try {
            state.config->Update(*Serialization::Json::Json::GetPropertyTreeFromJson(state.configOverrides));
        } catch (const std::exception& error) {
            Log::ErrorFormat("The configuration overrides were not applied: {0}", std::string(error.what()));
        }
    }
    // The logger follows the one live configuration, patches included.
    FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::UseConfig(state.config);
}

// With no set-up, or with a start running or done, the call returns without calling the callback.
// Otherwise the outcome may arrive within this call or later, depending on how the services
// answer.
void Core::Initialize(std::function<void(bool)> callback) {
    CoreState& state = State();
    if (!state.initializer || state.initializer->IsInitialized() || state.initializer->IsInitializing()) return;
    state.willInitialize.Invoke();
    state.initializer->Initialize([callback = std::move(callback)](bool outcome) {
        CoreState& s = State();
        if (outcome) {
            // StartUp is called before the event, so listeners of the event and the callback find
            // the state service already told to start.
            if (auto states = States()) states->StartUp();
            s.initializationSucceeded.Invoke();
        } else {
            s.initializationFailed.Invoke();
        }
        if (callback) callback(outcome);
    });
}

// The way down is the states first, then the scene objects, then the services, then the
// configuration. A refused call answers its callback too, so the callback alone does not prove
// that the framework is down; IsInitialized tells.
void Core::Deinitialize(std::function<void()> callback) {
    CoreState& state = State();
    if (!state.initializer || RefuseDeinitialization()) {
        if (callback) callback();
        return;
    }
    state.willDeinitialize.Invoke();
    // Stays set until the initializer has answered, and a second Deinitialize or ShutDown in the
    // meantime is refused because of it.
    state.isDeinitializing = true;
    // Handed to the state service as its callback, so the services keep running until the states
    // have finished shutting down. It is mutable because it moves the callback on to the next
    // step.
    auto proceed = [callback = std::move(callback)]() mutable {
        DestroySceneObjects();
        CoreState& s = State();
        s.initializer->Deinitialize(true, [callback = std::move(callback)] {
            CoreState& done = State();
            // Configuration and flag are cleared before the event and the callback, so either of
            // them may call Initialize again and get a freshly loaded configuration.
            done.config.reset();
            done.isDeinitializing = false;
            done.deinitialized.Invoke();
            if (callback) callback();
        });
    };
    if (auto states = States()) {
        states->ShutDown(std::move(proceed));
        return;
    }
    proceed();
}

// Unlike Deinitialize, this neither asks the state service to shut down first nor destroys the
// scene objects, which stay until a later Deinitialize or TearDown. The caller decides whether the
// initializer clears the service instances.
void Core::ShutDown(bool clearServiceInstances, std::function<void()> callback) {
    CoreState& state = State();
    if (!state.initializer || RefuseDeinitialization()) {
        if (callback) callback();
        return;
    }
    // Set before the event, so its listeners can tell a shutdown from a plain de-initialisation
    // through IsShuttingDown.
    state.isShuttingDown = true;
    state.willDeinitialize.Invoke();
    state.isDeinitializing = true;
    state.initializer->Deinitialize(clearServiceInstances, [callback = std::move(callback)] {
        CoreState& done = State();
        done.config.reset();
        done.isShuttingDown = false;
        done.isDeinitializing = false;
        done.deinitialized.Invoke();
        if (callback) callback();
    });
}

// The UI gets the request first, and the state service gets it too, whatever the UI did with it.
void Core::RequestBack() {
    if (auto ui = UI()) ui->RequestBack();
    if (auto states = States()) states->RequestBack();
}

bool Core::IsInitialized() { return State().initializer && State().initializer->IsInitialized(); }
bool Core::IsInitializing() { return State().initializer && State().initializer->IsInitializing(); }
bool Core::IsDeinitializing() { return State().isDeinitializing; }
bool Core::IsShuttingDown() { return State().isShuttingDown; }

std::shared_ptr<Config::Config> Core::Config() { return State().config; }
// Replaces the facade's pointer alone. The logger, and an initializer that has already loaded its
// configuration, go on with the object they took before.
void Core::SetConfig(std::shared_ptr<Lumora::Config::Config> config) { State().config = std::move(config); }
Config::ConfigTools* Core::ConfigTools() { return State().configTools.get(); }

// This accessor and the ones below answer null while no service fills the slot, so callers have to
// check.
std::shared_ptr<IDataService> Core::Data() { return SlotValue<IDataService>(DataProperty); }
std::shared_ptr<Host::IEngineHostService> Core::EngineHost() {
    return SlotValue<Host::IEngineHostService>(EngineHostProperty);
}
std::shared_ptr<IActivityService> Core::Activity() { return SlotValue<IActivityService>(ActivityProperty); }
std::shared_ptr<IStateService> Core::States() { return SlotValue<IStateService>(StatesProperty); }
std::shared_ptr<Input::IInputService> Core::Input() { return SlotValue<Input::IInputService>(InputProperty); }
std::shared_ptr<Lumora::Assets::IAssetsService> Core::Assets() {
    return SlotValue<Lumora::Assets::IAssetsService>(AssetsProperty);
}
std::shared_ptr<IAdvertsService> Core::Adverts() { return SlotValue<IAdvertsService>(AdvertsProperty); }
std::shared_ptr<IAudioService> Core::Audio() { return SlotValue<IAudioService>(AudioProperty); }
std::shared_ptr<ILocalizationService> Core::Localization() { return SlotValue<ILocalizationService>(LocalizationProperty); }
std::shared_ptr<IPluginsService> Core::Plugins() { return SlotValue<IPluginsService>(PluginsProperty); }
std::shared_ptr<IUIService> Core::UI() { return SlotValue<IUIService>(UIProperty); }
std::shared_ptr<Logging::ILoggerConfiguratorService> Core::LoggerConfigurator() {
    return SlotValue<Logging::ILoggerConfiguratorService>(LoggerConfiguratorProperty);
}
std::shared_ptr<IRemoteConfigHandler> Core::RemoteConfigHandler() { return State().remoteConfigHandler; }

Engine::Event<>& Core::WillInitialize() { return State().willInitialize; }
Engine::Event<>& Core::InitializationSucceeded() { return State().initializationSucceeded; }
Engine::Event<>& Core::InitializationFailed() { return State().initializationFailed; }
Engine::Event<>& Core::WillDeinitialize() { return State().willDeinitialize; }
Engine::Event<>& Core::Deinitialized() { return State().deinitialized; }

Engine::World* Core::World() { return State().environment.world; }
const Engine::Resources* Core::Resources() { return State().resources.get(); }

// Answers null without a world. The caller does not own the object: it is recorded in
// sceneObjects, and DestroySceneObjects takes it down.
Engine::GameObject* Core::CreateSceneObject(std::string name) {
    CoreState& state = State();
    if (state.environment.world == nullptr) return nullptr;
    Engine::GameObject& object = state.environment.world->CreateGameObject(std::move(name));
    state.environment.world->DontDestroyOnLoad(object);
    state.sceneObjects.emplace_back(object);
    return &object;
}

const CoreInitializer* Core::Initializer() { return State().initializer.get(); }

const Utility::ReflectionUtility* Core::Types() { return State().environment.types.get(); }

// The first request for a type adds an empty entry, which SetUpShared then fills. References into
// a std::map survive later insertions, so the constructor of one shared object may ask for another
// while its own slot is still being held.
std::shared_ptr<void>& Core::SetUpSlot(std::type_index type) { return State().setUpShared[type]; }
