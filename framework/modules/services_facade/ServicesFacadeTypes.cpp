/*
 * Fills the table of type names through which the framework finds its services, contracts and
 * configuration nodes. FrameworkBoot passes a fresh ReflectionUtility to RegisterFrameworkTypes,
 * which runs the modules' registrations in turn, this module's own among them. Contracts carry a
 * configuration path and a default implementation name; implementations are registered separately
 * under their own names. The two sides meet only by spelling, so renaming one alone compiles but
 * no longer resolves.
 */
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

#include <string>

#include "framework/extras/advertising_id/AdvertisingIdTypes.h"
#include "framework/extras/app_open_ads/AppOpenAdsTypes.h"
#include "framework/extras/dummy_ads_provider/DummyAdsProviderTypes.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromotionWaterfallSourceTypes.h"
#include "framework/extras/usercentrics/UsercentricsTypes.h"
#include "framework/garnisher/facebook_sdk/FacebookSdkTypes.h"
#include "framework/garnisher/firebase_crashlytics/FirebaseCrashlyticsTypes.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigTypes.h"
#include "framework/garnisher/firebase_sdk/FirebaseSdkTypes.h"
#include "framework/garnisher/orvex_facade/OrvexFacadeTypes.h"
#include "framework/garnisher/orvex_selector/OrvexSelectorTypes.h"
#include "framework/modules/advertisements/AdvertisementsTypes.h"
#include "framework/modules/advertisements_interface/AdvertisementsInterfaceTypes.h"
#include "framework/modules/application_metadata/ApplicationMetadataTypes.h"
#include "framework/modules/applovin_max_provider/ApplovinMaxProviderTypes.h"
#include "framework/modules/assets/AssetsTypes.h"
#include "framework/modules/business_logic/BusinessLogicTypes.h"
#include "framework/modules/appsflyer_sdk/AppsflyerSdkTypes.h"
#include "framework/modules/consent/ConsentTypes.h"
#include "framework/modules/cross_promotion/CrossPromotionTypes.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromotionAdsProviderTypes.h"
#include "framework/modules/cross_promotion_interface/CrossPromotionInterfaceTypes.h"
#include "framework/modules/engine_host/EngineHostTypes.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorTypes.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/services_facade/ActivityConfig.h"
#include "framework/modules/services_facade/ActivityService.h"
#include "framework/modules/services_facade/InputService.h"
#include "framework/modules/services_facade/ObsoleteAliases.h"
#include "framework/modules/services_facade/PluginsRemoteConfigHandler.h"
#include "framework/modules/services_facade/PluginsRemoteHandlerConfig.h"
#include "framework/modules/services_facade/ServicesFacadeConfigNode.h"
#include "framework/modules/tester_gui/TesterGUITypes.h"
#include "framework/modules/tester_gui_interface/TesterGUIInterfaceTypes.h"

namespace Lumora {
namespace {

// A key is appended directly, hence the trailing slash: "inputServiceType" gives
// servicesFacade/servicesConfig/inputServiceType, an entry of the servicesConfig map in
// ServicesFacadeConfigNode.
constexpr const char* kServicesConfig = "servicesFacade/servicesConfig/";
constexpr const char* kLoggerConfigurator = "Lumora.Logging.ILoggerConfiguratorService";

// Marks a contract as an interface based on ICoreService and attaches two attributes: where its
// implementation is configured, with a fallback name, and whether its failed start fails the whole
// start. For IStateService the first holds servicesFacade/servicesConfig/stateServiceType and
// Lumora.States.StateService, so a type name configured under stateServiceType wins over that
// fallback.
template <class T>
void Keyed(Utility::TypeBuilder<T>&& builder, const std::string& key, const char* defaultType, bool failsStartUp) {
    // The template keyword is required because the builder's type depends on T; without it the <
    // after Base would be read as less-than. The flag is stored as the text "true" or "false".
    builder.Interface()
        .template Base<ICoreService>()
        .Attribute(std::string(ServiceTypeKeyAttribute::Name),
                   ServiceTypeKeyAttribute{kServicesConfig + key, defaultType}.Value())
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), failsStartUp ? "true" : "false");
}

}  // namespace

void RegisterServiceContracts(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.ServicesFacade";
    // Not keyed: the handler is chosen by remoteConfigHandlerTypeName in ServicesFacadeConfigNode,
    // not by a servicesConfig entry.
    RegisterType<IRemoteConfigHandler>(types, "Lumora.IRemoteConfigHandler", module).Interface();

    Keyed(RegisterType<IActivityService>(types, "Lumora.IActivityService", module), "activityModuleType",
          "Lumora.ActivityService", true);
    Keyed(RegisterType<Input::IInputService>(types, "Lumora.Input.IInputService", module), "inputServiceType",
          "Lumora.Input.InputService", true);
    Keyed(RegisterType<IStateService>(types, "Lumora.States.IStateService", module), "stateServiceType",
          "Lumora.States.StateService", true);
    Keyed(RegisterType<IUIService>(types, "Lumora.UI.IUIService", module), "uiModuleType", "Lumora.UI.UIService", true);
    Keyed(RegisterType<ILocalizationService>(types, "Lumora.Localization.ILocalizationService", module),
          "localizationServiceType", "Lumora.Localization.LocalizationService", true);
    Keyed(RegisterType<IAudioService>(types, "Lumora.Audio.IAudioService", module), "audioServiceType",
          "Lumora.Audio.AudioService", true);
    Keyed(RegisterType<IAdvertsService>(types, "Lumora.Advertisements.IAdvertsService", module), "advertsServiceType",
          "Lumora.Advertisements.AdvertsService", true);
    Keyed(RegisterType<IDataService>(types, "Lumora.Data.IDataService", module), "dataServiceType",
          "Lumora.Data.DataService", true);
    // The false flag lets the start go on when the plug-ins fail; PluginsRemoteConfigHandler
    // allows for that by returning early when it gets no plug-ins service.
    Keyed(RegisterType<IPluginsService>(types, "Lumora.Plugins.IPluginsService", module), "pluginsServiceType",
          "Lumora.TestPlugins.TestPluginsService", false);
    Keyed(RegisterType<IDateTimeProviderService>(types, "Lumora.IDateTimeProviderService", module),
          "dateTimeServiceType", "", false);

    // The older names bypass Keyed, so they are given no configuration key or default of their own
    // here; a Base link leads from an alias to the contract or class it stands for.
    RegisterType<ICoreModuleBase>(types, "ICoreModuleBase", module).Interface().Obsolete().Base<ICoreServiceBase>();
    RegisterType<ICoreModule>(types, "ICoreModule", module).Interface().Obsolete().Base<ICoreService>();
    RegisterType<IAsyncCoreModule>(types, "IAsyncCoreModule", module).Interface().Obsolete().Base<IAsyncCoreService>();
    // Abstract instead of Interface, because CoreModule and AsyncCoreModule derive from the
    // service base classes and not from contracts.
    RegisterType<CoreModule>(types, "CoreModule", module).Abstract().Obsolete().Base<CoreService>();
    RegisterType<AsyncCoreModule>(types, "AsyncCoreModule", module).Abstract().Obsolete().Base<AsyncCoreService>();
    RegisterType<IActivityModule>(types, "Lumora.IActivityModule", module).Interface().Obsolete().Base<IActivityService>();
    RegisterType<IInputModule>(types, "Lumora.Input.IInputModule", module).Interface().Obsolete().Base<Input::IInputService>();
    RegisterType<IStateModule>(types, "Lumora.States.IStateModule", module).Interface().Obsolete().Base<IStateService>();
    RegisterType<IUIModule>(types, "Lumora.UI.IUIModule", module).Interface().Obsolete().Base<IUIService>();
    RegisterType<ILocaleModule>(types, "Lumora.Localization.ILocaleModule", module)
        .Interface()
        .Obsolete()
        .Base<ILocalizationService>();
    RegisterType<IPluginsModule>(types, "Lumora.Plugins.IPluginsModule", module).Interface().Obsolete().Base<IPluginsService>();
    // These last two aliases are empty classes registered without a Base, so their names resolve
    // but lead to no contract.
    RegisterType<ActivityModule>(types, "Lumora.ActivityModule", module).Obsolete();
    RegisterType<DefaultInputModule>(types, "Lumora.Input.DefaultInputModule", module).Obsolete();

    // The ConfigKey attribute repeats the node's static key, here servicesFacade, so the key can
    // be read from the type's registration without creating a node.
    RegisterType<ServicesFacadeConfigNode>(types, "Lumora.ServicesFacadeConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(ServicesFacadeConfigNode::ConfigKey));
    RegisterType<Config::ActivityConfig>(types, "Lumora.Config.ActivityConfig", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Config::ActivityConfig::ConfigKey));
    RegisterType<Config::InputConfig>(types, "Lumora.Config.InputConfig", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Config::InputConfig::ConfigKey));
    RegisterType<Initialization::PluginsRemoteHandlerConfig>(types, "Lumora.Initialization.PluginsRemoteHandlerConfig", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Initialization::PluginsRemoteHandlerConfig::ConfigKey));
}

// The names given to ActivityService and InputService must equal the defaults passed to Keyed
// above, and the handler's name must equal the default of remoteConfigHandlerTypeName. A mismatch
// would leave that default naming no registered type.
void RegisterDefaultServices(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.ServicesFacade";
    RegisterType<Initialization::PluginsRemoteConfigHandler>(types, "Lumora.Initialization.PluginsRemoteConfigHandler", module)
        .Base<IRemoteConfigHandler>();

    // The activity mode works through the state machine and the UI's activity window, so both are
    // listed to start ahead of it, along with the logger configurator.
    RegisterType<ActivityService>(types, "Lumora.ActivityService", module)
        .Base<AsyncCoreService>()
        .Base<IActivityService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List({kLoggerConfigurator, "Lumora.States.IStateService", "Lumora.UI.IUIService"}));
    // Input lists the logger configurator alone, as its start-up uses just the configuration, the
    // world and a scene object, none of which comes from the state or UI service.
    RegisterType<Input::InputService>(types, "Lumora.Input.InputService", module)
        .Base<CoreService>()
        .Base<Input::IInputService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), kLoggerConfigurator);
}

void RegisterServicesFacadeTypes(Utility::ReflectionUtility& types) {
    RegisterServiceContracts(types);
    RegisterDefaultServices(types);
}

// The module order is the discovery order: a format's providers are found in it.
void RegisterFrameworkTypes(Utility::ReflectionUtility& types, bool mediation) {
    RegisterFoundationTypes(types);
    RegisterServicesFacadeTypes(types);
    RegisterLoggerConfiguratorTypes(types);
    RegisterEngineHostTypes(types);
    RegisterAssetsTypes(types);
    RegisterAppsflyerSdkTypes(types);
    RegisterTesterGUIInterfaceTypes(types);
    RegisterTesterGUITypes(types);
    RegisterAdvertisementsInterfaceTypes(types);
    RegisterAdvertisementsTypes(types);
    // Before the mediation module: admitted simulated providers lead each format.
    RegisterDummyAdsProviderTypes(types);
    // With mediation false these two modules are not registered here, so discovery and configured
    // type names cannot reach them through this table; the other modules are registered either
    // way.
    if (mediation) {
        RegisterApplovinMaxProviderTypes(types);
        RegisterAppOpenAdsTypes(types);
    }
    // Position still counts below: cross-promotion's ads provider is registered after the
    // mediation modules, so discovery meets its providers later than theirs. Place a new module by
    // the rank its providers need.
    RegisterApplicationMetadataTypes(types);
    RegisterConsentTypes(types);
    RegisterAdvertisingIdTypes(types);
    RegisterCrossPromotionInterfaceTypes(types);
    RegisterCrossPromotionTypes(types);
    RegisterCrossPromotionWaterfallSourceTypes(types);
    RegisterCrossPromotionAdsProviderTypes(types);
    RegisterUsercentricsTypes(types);
    RegisterFirebaseSdkTypes(types);
    RegisterFirebaseCrashlyticsTypes(types);
    RegisterFirebaseRemoteConfigTypes(types);
    RegisterOrvexSelectorTypes(types);
    RegisterFacebookSdkTypes(types);
    RegisterBusinessLogicTypes(types);
    // The facade's panels reach the modules above.
    RegisterOrvexFacadeTypes(types);
}

}  // namespace Lumora
