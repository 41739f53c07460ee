/*
 * Declares the consent-aware service over the social SDK and the state it keeps between calls. The
 * config node, the start flag and the event queue are shared by the start, consent and event paths
 * in the source file. The subscriptions feed consent changes in, and three events carry SDK
 * progress out to listeners. The weak handle behind self_ is the last member, so it is destroyed
 * first and late SDK callbacks stop before the other members go.
 */
#pragma once
#include <deque>
#include <memory>

#include "engine/core/Subscription.h"
#include "framework/garnisher/facebook_sdk/FacebookConfigNode.h"
#include "framework/garnisher/facebook_sdk/FbEvent.h"
#include "framework/garnisher/facebook_sdk/IFacebookService.h"
#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/consent/ConsentType.h"
#include "framework/modules/foundation/CoreService.h"

namespace Lumora::Facebook {

// The social SDK under the user's consent: started once the advertising
// identifier's answer is known; app events leave only while the legal consent
// of this service is granted (held while it is open, dropped when refused).
class FacebookService : public CoreService, public virtual IFacebookService {
public:
    static constexpr const char* FacebookNotInitializedMessage =
        "Facebook is not Initialized, check if method is not invoked too fast and if configuration is correct.";
    // The consent platform's template id of the social network's data processing.
    static constexpr const char* UsercentricsServiceId = "sim_social_001";
    // Limits memory while consent stays open; beyond it the oldest event is dropped.
    static constexpr std::size_t MaxHeldEvents = 1000;

    // Raised at the end of every completed start, after the held events were handled. A listener
    // that subscribes later should check IsSdkInitialized instead of waiting.
    Engine::Event<>& SdkInitialized() override { return sdkInitialized_; }
    Engine::Event<>& ViewWillShow() override { return viewWillShow_; }
    Engine::Event<>& ViewClosed() override { return viewClosed_; }

    bool IsSdkInitialized() const override;
    bool IsLoggedIn() const override;
    void InitializeSdk() override;

    using IFacebookService::FacebookLogin;
    // The using line above keeps the shorter overload visible, which this override would otherwise
    // hide.
    void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                       Callback<LoginResult> callback) override;
    void FacebookLogout() override;

    void LogEvent(std::string_view logEventName) override;
    void LogEvent(std::string_view logEventName, std::optional<float> valueToSum,
                  const std::optional<Parameters>& parameters) override;
    void LogLevelEvent(int level) override;
    void LogCompletedTutorial(std::string_view contentId, bool success) override;
    void LogSpentCreditsEvent(std::string_view contentId, std::string_view contentType, float totalValue) override;

    using IFacebookService::GraphApiCall;
    void GraphApiCall(std::string_view query, Plugins::Social::HttpMethod httpMethod,
                      const std::map<std::string, std::string>& formData, Callback<GraphApiResult> callback) override;
    void ShareLink(std::string_view link, Callback<ShareResult> callback) override;
    void Invite(std::string_view message, Callback<InviteResult> callback) override;

    // Events waiting for the SDK or for the legal answer; never more than MaxHeldEvents.
    std::size_t HeldEvents() const { return eventsQueue_.size(); }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    // Null when there is no world.
    Platform::SocialSdk* Sdk() const;
    bool HasAdvertisingIdConsents() const;
    Privacy::ConsentStatus LegalStatus() const;
    Privacy::ConsentStatus AdvertisingIdStatus() const;
    // Requires an initialized SDK.
    void ApplyConsents();
    void OnInitComplete();
    void OnHideUnity(bool gameHidden);
    void OnConsentChanged(Privacy::ConsentType consentType);
    void SendOrHold(const char* operation, FbEvent event);
    void Hold(FbEvent event);
    void ReleaseHeldEvents();
    // Requires an initialized SDK and granted legal consent.
    void Send(const FbEvent& event);
    // False (with the warning) before the SDK is ready.
    bool Ready(const char* operation) const;

    // Starts as a default node, so InitializeSdk can read it even before InitializeService
    // replaces it.
    std::shared_ptr<FacebookConfigNode> configNode_ = std::make_shared<FacebookConfigNode>();
    // True from the Init call until its completion callback.
    bool initStarted_ = false;
    // Oldest event at the front, which is both the first sent and the first dropped.
    std::deque<FbEvent> eventsQueue_;
    Engine::Subscription consentChanged_;
    Engine::Subscription askForConsentFailed_;
    Engine::Event<> sdkInitialized_;
    Engine::Event<> viewWillShow_;
    Engine::Event<> viewClosed_;
    // SDK answers that come after this service went are dropped.
    std::shared_ptr<FacebookService*> self_ = std::make_shared<FacebookService*>(this);
};

}  // namespace Lumora::Facebook
