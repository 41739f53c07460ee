/*
 * Plain settings with usable defaults, found under the key "advertising_id" that Key() returns;
 * the ENGINE_FIELDS list repeats each field by name, so the two must be kept in step.
 */
#pragma once
#include <string>
#include <string_view>

#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "platform/device/GuidText.h"

namespace Lumora::AdvertisingId {

// Node "advertising_id": values for a platform without the Java library (the
// Android service reads none of them).
class AdvertisingIdConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "advertising_id";

    bool maskAdvertisingIdConsentValueWhenNotRequired = true;
    Privacy::ConsentStatus editorAdvertisingIdConsentStatus = Privacy::ConsentStatus::Granted;
    // Evaluated each time a node is constructed without a value for it, so two default nodes hold
    // different identifiers.
    std::string editorAdvertisingId = Platform::NewGuidText();

    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(AdvertisingIdConfigNode, maskAdvertisingIdConsentValueWhenNotRequired, editorAdvertisingIdConsentStatus,
                  editorAdvertisingId)
    LUMORA_FIELDS_BASE(AdvertisingIdConfigNode, ConfigNode)
};

}  // namespace Lumora::AdvertisingId
