#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/modules/consent/Consent.h"
#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/consent/ConsentType.h"
#include "framework/modules/consent/ConsentViewResult.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Privacy {

// The user's privacy consents: what every other module may do with data.
// Registered as "Lumora.Privacy.IConsentService"; runs on the main thread.
class IConsentService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Privacy.IConsentService";

    virtual Engine::Event<ConsentType>& ConsentChanged() = 0;
    // (type, service identifier, status) of every applied consent.
    virtual Engine::Event<ConsentType, const std::string&, ConsentStatus>& ConsentStatusChanged() = 0;
    virtual Engine::Event<const std::string&>& AskForConsentFailed() = 0;

    // One single type only; anything else warns and answers nothing.
    virtual std::vector<Consent> GetConsents(ConsentType consentType) const = 0;
    // Unknown when no consent is stored for the id.
    virtual ConsentStatus GetConsentStatus(const std::string& serviceId) const = 0;
    virtual bool DidAskForConsent(ConsentType consentType) const = 0;
    virtual Engine::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
    virtual Engine::Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

}  // namespace Lumora::Privacy
