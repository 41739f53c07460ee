#pragma once
#include <string>
#include <string_view>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/IVtsdkConfigurationImportingConfigNode.h"

namespace Lumora::Facebook {

// Node "facebook". The app id and the client token are build secrets: never logged.
class FacebookConfigNode : public Config::ConfigNode, public Config::IVtsdkConfigurationImportingConfigNode {
public:
    static constexpr std::string_view ConfigKey = "facebook";

    std::string appId;
    std::string displayName;
    std::string clientToken;
    bool initializeAutomatically = true;
    bool cookie = true;
    bool status = true;
    bool xfbml = false;
    bool enableContentProvider = true;

    std::string_view Key() const override { return ConfigKey; }
    // The display name, then (only when that worked) the app id.
    bool ImportConfigurationFromVtsdk(const Config::IVtsdkConfigurationImporter& importer) override;

    ENGINE_FIELDS(FacebookConfigNode, appId, displayName, clientToken, initializeAutomatically, cookie, status, xfbml,
                  enableContentProvider)
    LUMORA_FIELDS_BASE(FacebookConfigNode, ConfigNode)

private:
    static bool ImportValue(const Config::IVtsdkConfigurationImporter& importer, std::string_view key,
                            std::string& field);
};

}  // namespace Lumora::Facebook
