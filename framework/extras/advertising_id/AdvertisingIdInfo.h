#pragma once
#include <string>
#include <utility>

#include "framework/modules/consent/ConsentStatus.h"

namespace Lumora::AdvertisingId {

// One answer of the platform: the identifier, whether it may be used, and
// what went wrong fetching it.
class AdvertisingIdInfo {
public:
    AdvertisingIdInfo() = default;
    AdvertisingIdInfo(bool isSupported, std::string id, Privacy::ConsentStatus consentStatus, std::string errorMessage)
        : isSupported_(isSupported), id_(std::move(id)), consentStatus_(consentStatus), errorMessage_(std::move(errorMessage)) {}

    bool IsSupported() const { return isSupported_; }
    const std::string& Id() const { return id_; }
    Privacy::ConsentStatus ConsentStatus() const { return consentStatus_; }
    const std::string& ErrorMessage() const { return errorMessage_; }

private:
    bool isSupported_ = false;
    std::string id_;
    Privacy::ConsentStatus consentStatus_ = Privacy::ConsentStatus::Unknown;
    std::string errorMessage_;
};

}  // namespace Lumora::AdvertisingId
