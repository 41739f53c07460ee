/*
 * Looks up how long a fetch may wait, reading the live configuration at each call and falling back
 * to 30 seconds when there is no configuration or no node.
 */
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigConfigNode.h"

#include "framework/modules/services_facade/Core.h"

namespace Lumora::Firebase::Configuration {

float FirebaseRemoteConfigConfigNode::ConfiguredFetchTimeoutSeconds() {
    auto config = ::Core::Config();
    if (!config) return DefaultFetchTimeoutSeconds;
    auto node = config->GetDeserializedPropertyTree<FirebaseRemoteConfigConfigNode>(ConfigKey);
    return node ? node->fetchTimeoutSeconds : DefaultFetchTimeoutSeconds;
}

}  // namespace Lumora::Firebase::Configuration
