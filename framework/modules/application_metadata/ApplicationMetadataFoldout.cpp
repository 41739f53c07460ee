/*
 * Fills the tester panel with application identifiers from three independent sources: the device
 * system, the metadata service and the configuration node. A source that is absent does not stop
 * the others from being shown.
 */
#include "framework/modules/application_metadata/ApplicationMetadataFoldout.h"

#include "engine/core/World.h"
#include "framework/modules/application_metadata/ApplicationMetadataConfigNode.h"
#include "framework/modules/application_metadata/IApplicationMetadataService.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/ApplicationInfo.h"

namespace Lumora::TesterGUI {

void ApplicationMetadataFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    using Metadata::Configuration::ApplicationMetadataConfigNode;
    Engine::World* world = ::Core::World();
    // Without a world the call is still made, but with no value.
    factory->AddCopiableValue("App identifier",
                              world != nullptr ? IElementFactory::Value(world->GetSystem<::Platform::ApplicationInfo>().identifier())
                                               : std::nullopt);
    const auto service = ::Core::GetService<Metadata::IApplicationMetadataService>();
    // An empty identifier is treated like a missing service, so the label below stands for both
    // cases.
    if (service && !service->StoreApplicationIdentifier().empty())
        factory->AddCopiableValue("StoreApplicationIdentifier", service->StoreApplicationIdentifier());
    else
        factory->AddLabel(NoStoreIdentifierText);
    const auto config = ::Core::Config();
    // If the configuration, the key or the node is missing, this entry is left out with no label
    // in its place.
    if (config && config->ContainsPropertyTreeKey(ApplicationMetadataConfigNode::ConfigKey))
        if (const auto node = config->GetConfigNode<ApplicationMetadataConfigNode>(ApplicationMetadataConfigNode::ConfigKey))
            factory->AddCopiableValue("AppStore Id (meta)", node->appStoreId);
}

}  // namespace Lumora::TesterGUI
