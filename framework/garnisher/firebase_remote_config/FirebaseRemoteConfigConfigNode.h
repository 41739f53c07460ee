#pragma once
#include <string>
#include <string_view>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Firebase::Configuration {

// Node "core_firebaseRemoteConfig": where the core configuration diff lives
// among the remote values, and how long a fetch may stay unanswered.
class FirebaseRemoteConfigConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "core_firebaseRemoteConfig";
    static constexpr std::string_view DefaultConfigName = "Firebase Remote Config Config Node";
    static constexpr float DefaultFetchTimeoutSeconds = 30.0f;

    std::string coreDiffKey = "CORE_CONFIG_DIFF";
    // 0 or less: a fetch waits for its answer for ever.
    float fetchTimeoutSeconds = DefaultFetchTimeoutSeconds;

    std::string_view Key() const override { return ConfigKey; }

    // Main thread: the live configuration's value, the default without one.
    static float ConfiguredFetchTimeoutSeconds();

    ENGINE_FIELDS(FirebaseRemoteConfigConfigNode, coreDiffKey, fetchTimeoutSeconds)
    LUMORA_FIELDS_BASE(FirebaseRemoteConfigConfigNode, ConfigNode)
};

}  // namespace Lumora::Firebase::Configuration

namespace Lumora::Firebase {
using Configuration::FirebaseRemoteConfigConfigNode;
}
