/*
 * Enters the metadata module's types into the reflection registry under their full names, with the
 * bases and attributes that describe them. Base types that belong to the foundation or the tester
 * GUI are only referred to here, not registered.
 */
#include "framework/modules/application_metadata/ApplicationMetadataTypes.h"

#include <string>

#include "framework/modules/application_metadata/ApplicationMetadataFoldout.h"
#include "framework/modules/application_metadata/ApplicationMetadataService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterApplicationMetadataTypes(Utility::ReflectionUtility& types) {
    using namespace Metadata;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.ApplicationMetadata";
    // A plain record without bases, registered beside the node whose localizedUrls list holds it.
    RegisterType<Configuration::LocalizedPrivacyPolicyUrls>(
        types, "Lumora.Metadata.Configuration.LocalizedPrivacyPolicyUrls", module);
    // The attribute takes its key from the same constant that the service and the tester panel use
    // to find the node, so the three cannot drift apart.
    RegisterType<Configuration::ApplicationMetadataConfigNode>(
        types, "Lumora.Metadata.Configuration.ApplicationMetadataConfigNode", module)
        .Base<Config::ConfigNode>()
        .Base<Config::IVersionedConfigNode>()
        .Attribute("ConfigKey", std::string(Configuration::ApplicationMetadataConfigNode::ConfigKey));
    // Other modules require the service by this interface.
    RegisterType<IApplicationMetadataService>(types, "Lumora.Metadata.IApplicationMetadataService", module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    // The logger configurator is listed under the start-order attribute as text, so the compiler
    // will not notice if that service is registered under another name.
    RegisterType<ApplicationMetadataService>(types, "Lumora.Metadata.ApplicationMetadataService", module)
        .Base<CoreService>()
        .Base<IApplicationMetadataService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), "Lumora.Logging.ILoggerConfiguratorService");
    // Tool panel of the tester GUI.
    RegisterType<TesterGUI::ApplicationMetadataFoldout>(types, "Lumora.TesterGUI.ApplicationMetadataFoldout", module)
        .Base<TesterGUI::ITesterGUIFoldout>();
}

}  // namespace Lumora
