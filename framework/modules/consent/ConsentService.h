#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/consent/ConsentConfigNode.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/consent/IConsentView.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/TypeInfo.h"

namespace Lumora::Privacy {

// Collects the user's consents through the configured consent views and keeps
// them in memory (the consent platform behind each view keeps the choice).
// Main thread only.
class ConsentService : public CoreService, public virtual IConsentService {
public:
    static constexpr const char* ClassName = "ConsentService";
    // The order views are shown in: the index of a view's first single type.
    static constexpr std::array<ConsentType, 2> ConsentPriority = {ConsentType::Legal, ConsentType::AdvertisingIdentifier};

    Engine::Event<ConsentType>& ConsentChanged() override { return consentChanged_; }
    Engine::Event<ConsentType, const std::string&, ConsentStatus>& ConsentStatusChanged() override {
        return consentStatusChanged_;
    }
    Engine::Event<const std::string&>& AskForConsentFailed() override { return askForConsentFailed_; }

    std::vector<Consent> GetConsents(ConsentType consentType) const override;
    ConsentStatus GetConsentStatus(const std::string& serviceId) const override;
    bool DidAskForConsent(ConsentType consentType) const override;
    Engine::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
    Engine::Task<ConsentViewResult> OpenConsentManagementAsync() override;

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    struct ViewInfo {
        const Utility::TypeInfo* type = nullptr;
        ConsentType consentTypes = ConsentType::None;
    };

    static int PriorityIndex(ConsentType types);
    Engine::Task<void> AskForConsentAutomatically();
    std::shared_ptr<IConsentView> CreateView(const ViewInfo& info) const;
    void ApplyConsents(const std::vector<Consent>& consents);
    void ReportAskFailure(const std::string& error);

    // The single types: every value but None and All.
    const std::array<ConsentType, 2> consentTypeValues_ = {ConsentType::Legal, ConsentType::AdvertisingIdentifier};
    std::shared_ptr<ConsentConfigNode> configNode_;
    // Latest consent per service identifier, in the order first stored.
    std::vector<Consent> consents_;
    std::vector<ViewInfo> consentViewInfos_;
    ConsentType supportedConsentTypes_ = ConsentType::None;
    std::map<ConsentType, bool> didAskForConsent_;

    // Expires with the service: an ask still waiting for a view when the
    // service goes ends there instead of touching it.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);

    Engine::Event<ConsentType> consentChanged_;
    Engine::Event<ConsentType, const std::string&, ConsentStatus> consentStatusChanged_;
    Engine::Event<const std::string&> askForConsentFailed_;
};

}  // namespace Lumora::Privacy
