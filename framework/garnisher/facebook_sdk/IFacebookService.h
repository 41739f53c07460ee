/*
 * Sets the contract through which game code reaches the social network without touching the SDK.
 * Callers watch SdkInitialized or ask IsSdkInitialized, then make requests whose answers come
 * through typed callbacks. The two short overloads are plain forwards that fill in a default, so
 * an implementation overrides only the full forms.
 */
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/garnisher/facebook_sdk/GraphApiResult.h"
#include "framework/garnisher/facebook_sdk/HttpMethod.h"
#include "framework/garnisher/facebook_sdk/InviteResult.h"
#include "framework/garnisher/facebook_sdk/LoginResult.h"
#include "framework/garnisher/facebook_sdk/ShareResult.h"
#include "framework/modules/foundation/ICoreService.h"
#include "platform/sdk/SocialSdk.h"

namespace Lumora::Facebook {

// The social network's SDK: app events (held back until the SDK may send
// them), login, graph requests, link sharing and invites. Main thread.
class IFacebookService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Facebook.IFacebookService";

    using Parameters = Platform::SocialSdk::Parameters;
    // Takes the result by const reference; a receiver that needs it after the callback should copy
    // it.
    template <class R>
    using Callback = std::function<void(const R&)>;

    // FacebookService raises this once the consents are applied and the held events handled.
    virtual Engine::Event<>& SdkInitialized() = 0;
    // This and ViewClosed form a pair around an SDK view, which lets a game pause and resume.
    virtual Engine::Event<>& ViewWillShow() = 0;
    virtual Engine::Event<>& ViewClosed() = 0;

    virtual bool IsSdkInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // For starting by hand when the configuration does not start the SDK automatically.
    virtual void InitializeSdk() = 0;

    // Asks for read permissions, the default kind.
    void FacebookLogin(const std::vector<std::string>& permissions, Callback<LoginResult> callback) {
        FacebookLogin(permissions, true, std::move(callback));
    }
    // Read permissions (true) or publish permissions (false).
    virtual void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                               Callback<LoginResult> callback) = 0;
    virtual void FacebookLogout() = 0;

    // Has no callback: the caller is not told whether the event was sent, held or dropped.
    virtual void LogEvent(std::string_view logEventName) = 0;
    // An empty valueToSum means no value, which differs from a value of 0.
    virtual void LogEvent(std::string_view logEventName, std::optional<float> valueToSum,
                          const std::optional<Parameters>& parameters) = 0;
    virtual void LogLevelEvent(int level) = 0;
    virtual void LogCompletedTutorial(std::string_view contentId, bool success) = 0;
    virtual void LogSpentCreditsEvent(std::string_view contentId, std::string_view contentType, float totalValue) = 0;

    // Sends the request with no form data.
    void GraphApiCall(std::string_view query, Plugins::Social::HttpMethod httpMethod, Callback<GraphApiResult> callback) {
        GraphApiCall(query, httpMethod, std::map<std::string, std::string>(), std::move(callback));
    }
    virtual void GraphApiCall(std::string_view query, Plugins::Social::HttpMethod httpMethod,
                              const std::map<std::string, std::string>& formData, Callback<GraphApiResult> callback) = 0;
    // Failures, too, are reported through the callback, in the Error of the result.
    virtual void ShareLink(std::string_view link, Callback<ShareResult> callback) = 0;
    virtual void Invite(std::string_view message, Callback<InviteResult> callback) = 0;
};

}  // namespace Lumora::Facebook
