/*
 * Describes the asset module's types to the reflection registry: names, base types and the
 * attributes that link services and configuration. The links are plain text, so the compiler does
 * not check them. A registered name has to stay equal to the strings that refer to it, here and in
 * configuration.
 */
#include "framework/modules/assets/AssetsTypes.h"

#include <string>

#include "framework/modules/assets/AssetsConfigNode.h"
#include "framework/modules/assets/AssetsService.h"
#include "framework/modules/assets/BundleRequest.h"
#include "framework/modules/assets/TextureRequest.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterAssetsTypes(Utility::ReflectionUtility& types) {
    using Assets::AssetsModule;
    using Assets::AssetsResource;
    using Assets::AssetsResourceVariant;
    using Assets::AssetsService;
    using Assets::IAssetsService;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Assets";
    // The second argument of ServiceTypeKeyAttribute is the very name under which AssetsService is
    // registered below. Renaming one without the other breaks the link between the interface and
    // its implementation.
    RegisterType<IAssetsService>(types, "Lumora.Assets.IAssetsService", module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceTypeKeyAttribute::Name),
                   ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/assetsServiceType", "Lumora.Assets.AssetsService"}
                       .Value())
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), "true");
    // Marked obsolete but still registered, because AssetsService derives from it and lists it as
    // a base.
    RegisterType<AssetsModule>(types, "Lumora.Assets.AssetsModule", module).Interface().Obsolete().Base<IAssetsService>();
    // The two attributes differ: the host is a required service, while the logger configurator is
    // only named for the order of initialization.
    RegisterType<AssetsService>(types, "Lumora.Assets.AssetsService", module)
        .Base<CoreService>()
        .Base<AssetsModule>()
        .Base<IAssetsService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "Lumora.Host.IEngineHostService")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), "Lumora.Logging.ILoggerConfiguratorService");
    RegisterType<Assets::AssetRequest>(types, "Lumora.Assets.AssetRequest", module);
    RegisterType<Assets::TextureRequest>(types, "Lumora.Assets.TextureRequest", module).Base<Assets::AssetRequest>();
    RegisterType<Assets::BundleRequest>(types, "Lumora.Assets.BundleRequest", module).Base<Assets::AssetRequest>();
    RegisterType<Assets::Config::AssetsServerConfig>(types, "Lumora.Assets.Config.AssetsServerConfig", module);
    RegisterType<AssetsResourceVariant>(types, "Lumora.Assets.Config.AssetsResourceVariant", module);
    RegisterType<AssetsResource>(types, "Lumora.Assets.Config.AssetsResource", module);
    RegisterType<Assets::Config::AssetsConfigNode>(types, "Lumora.Assets.Config.AssetsConfigNode", module)
        .Base<Lumora::Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Assets::Config::AssetsConfigNode::ConfigKey));
    // Carries the same ConfigKey as its base AssetsConfigNode, so that key alone does not tell the
    // two types apart.
    RegisterType<Assets::Config::AssetsConfig>(types, "Lumora.Assets.Config.AssetsConfig", module)
        .Base<Assets::Config::AssetsConfigNode>()
        .Attribute("ConfigKey", std::string(Assets::Config::AssetsConfigNode::ConfigKey));
}

}  // namespace Lumora
