#pragma once
#include "framework/modules/consent/IConsentView.h"

namespace Lumora::Privacy {

// The advertising-identifier consent: no screen of its own, the platform's
// limit-ad-tracking choice decides.
class AdvertisingIdentifierConsentView final : public IConsentView {
public:
    ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    bool SupportsConsentManagement() const { return false; }
    // One AdvertisingIdentifier consent with the fetched status.
    Engine::Task<ConsentViewResult> Show() override;
    // There is nothing to manage: throws.
    Engine::Task<ConsentViewResult> ShowLegalConsentManagement() override;
};

}  // namespace Lumora::Privacy
