/*
 * Runs the social SDK under the user's consent answers and forwards app events, logins, graph
 * calls, shares and invites to it. Starting the service subscribes to consent changes and may
 * start the SDK; its completion callback then applies the consents, activates the app, releases
 * the held events and tells listeners. App events go through SendOrHold, which sends, queues or
 * drops them by SDK state and legal consent. The other calls pass through Ready, and those with a
 * callback answer it with an error when the SDK is not up. The event queue is emptied on init
 * completion and on later consent changes.
 */
#include "framework/garnisher/facebook_sdk/FacebookService.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Facebook {
namespace {

constexpr const char* FacebookServiceName = "FacebookService";

}  // namespace

using Privacy::ConsentStatus;

// Looked up on each call instead of cached, so a missing world shows up as null. Callers either
// test for null or run only after a check that the SDK is initialized.
Platform::SocialSdk* FacebookService::Sdk() const {
    Engine::World* world = ::Core::World();
    return world == nullptr ? nullptr : &world->GetSystem<Platform::SocialSdk>();
}

// The consent subscriptions are made before the automatic start is tried, so an answer that is
// still open now can start the SDK later through OnConsentChanged. Without a consent service the
// advertising status stays Unknown, and the SDK does not start by itself.
void FacebookService::InitializeService() {
    auto config = ::Core::Config();
    // With no config at hand a default node is used, so the later reads of configNode_ need no
    // special case.
    configNode_ = config ? config->GetConfigNode<FacebookConfigNode>(FacebookConfigNode::ConfigKey)
                         : std::make_shared<FacebookConfigNode>();
    // Checked before subscribing: a start that fails here leaves no consent handler behind.
    if (Sdk() == nullptr) {
        Log::Error("FacebookService has no world to run in: the social SDK stays off.");
        FailInitialization();
        return;
    }
    if (auto consent = ::Core::GetService<Privacy::IConsentService>()) {
        askForConsentFailed_ = consent->AskForConsentFailed().Subscribe([](const std::string& error) {
            Log::InfoFormat("{0} :: {1} :: {2}", FacebookServiceName, "ConsentFailed", error);
        });
        consentChanged_ = consent->ConsentChanged().Subscribe([this](Privacy::ConsentType type) { OnConsentChanged(type); });
    }
    if (!IsSdkInitialized() && configNode_->initializeAutomatically && HasAdvertisingIdConsents()) InitializeSdk();
}

// The consent handler captures a bare this, so its subscription must end with the service. The SDK
// itself is left as it is, and held events stay in the queue.
void FacebookService::DeinitializeService() {
    consentChanged_.Reset();
    askForConsentFailed_.Reset();
}

bool FacebookService::IsSdkInitialized() const {
    Platform::SocialSdk* sdk = Sdk();
    return sdk != nullptr && sdk->IsInitialized();
}

bool FacebookService::IsLoggedIn() const {
    Platform::SocialSdk* sdk = Sdk();
    return sdk != nullptr && sdk->IsLoggedIn();
}

// Only the first advertising identifier consent counts. No consent service and an empty list both
// read as Unknown, meaning not answered yet.
ConsentStatus FacebookService::AdvertisingIdStatus() const {
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    if (!consent) return ConsentStatus::Unknown;
    const auto consents = consent->GetConsents(Privacy::ConsentType::AdvertisingIdentifier);
    return consents.empty() ? ConsentStatus::Unknown : consents.front().Status();
}

// Without a consent service this is Unknown, which makes SendOrHold keep events rather than send
// or drop them.
ConsentStatus FacebookService::LegalStatus() const {
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    return consent ? consent->GetConsentStatus(UsercentricsServiceId) : ConsentStatus::Unknown;
}

// Tells whether the question is settled, not whether it was granted: Denied also returns true, and
// ApplyConsents then switches advertiser tracking off. Only Unknown keeps the automatic start
// waiting.
bool FacebookService::HasAdvertisingIdConsents() const {
    switch (AdvertisingIdStatus()) {
        case ConsentStatus::Unknown: return false;
        case ConsentStatus::Unavailable:
            Log::WarningFormat(
                "{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service configuration, Facebook "
                "required Advertising Id consent for proper working.",
                FacebookServiceName, "HasAdvertisingIdConsents");
            // Unavailable will not block the start; the warning points to the configuration
            // instead.
            return true;
        default: return true;
    }
}

// Asks for no consent itself; the two automatic callers check the advertising answer first.
// Calling it again while a start is running, or after it finished, does nothing.
void FacebookService::InitializeSdk() {
    Platform::SocialSdk* sdk = Sdk();
    if (sdk == nullptr || sdk->IsInitialized() || initStarted_) return;
    // Init reports back through a callback, so IsInitialized can still be false when a second call
    // comes. This flag covers that gap until OnInitComplete clears it.
    initStarted_ = true;
    Platform::SocialSdk::InitOptions options;
    options.appId = configNode_->appId;
    options.clientToken = configNode_->clientToken;
    options.cookie = configNode_->cookie;
    // The SDK's own logging follows whether our log shows Info messages.
    options.logging = Log::CanDisplayLog(FilteredLogger::Severity::Info);
    options.status = configNode_->status;
    options.xfbml = configNode_->xfbml;
    options.frictionlessRequests = true;
    options.javascriptSdkLocale = "en_US";
    // The SDK keeps these callbacks and may call them after the service is destroyed. They hold
    // only a weak reference to self_, so lock() then fails and the call is ignored.
    std::weak_ptr<FacebookService*> self = self_;
    options.onHideUnity = [self](bool gameHidden) {
        if (auto alive = self.lock()) (*alive)->OnHideUnity(gameHidden);
    };
    options.onInitComplete = [self] {
        if (auto alive = self.lock()) (*alive)->OnInitComplete();
    };
    sdk->Init(std::move(options));
}

// The order matters: consents are set before the app is activated, so activation runs under the
// user's choices. Held events go out before sdkInitialized_ is raised, so they precede whatever
// its listeners log.
void FacebookService::OnInitComplete() {
    Log::InfoFormat("{0} :: {1}", FacebookServiceName, "OnInitComplete");
    initStarted_ = false;
    ApplyConsents();
    Sdk()->ActivateApp();
    ReleaseHeldEvents();
    sdkInitialized_.Invoke();
}

// Needs an existing SDK, as Sdk() is dereferenced unchecked; both callers run once it is
// initialized. It can be repeated, since it reads the current statuses afresh each time.
void FacebookService::ApplyConsents() {
    Platform::SocialSdk& sdk = *Sdk();
    const ConsentStatus legal = LegalStatus();
    Log::InfoFormat("{0} :: {1} :: {2}", FacebookServiceName, "SetLegalConsent", Privacy::ToString(legal));
    if (legal == ConsentStatus::Granted) sdk.SetDataProcessingOptions({});
    // Any status but Granted turns automatic events off, including Unknown and Unavailable.
    sdk.SetAutoLogAppEventsEnabled(legal == ConsentStatus::Granted);
    const ConsentStatus advertisingId = AdvertisingIdStatus();
    Log::InfoFormat("{0} :: {1} :: {2}", FacebookServiceName, "SetAdvertisingIdConsent", Privacy::ToString(advertisingId));
    // Unknown and Unavailable touch nothing here, so the SDK keeps its current tracking setting.
    if (advertisingId == ConsentStatus::Granted) sdk.SetAdvertiserTrackingEnabled(true);
    else if (advertisingId == ConsentStatus::Denied) sdk.SetAdvertiserTrackingEnabled(false);
}

// The game being hidden means that an SDK view is about to cover it; its return means that the
// view was closed.
void FacebookService::OnHideUnity(bool gameHidden) {
    Log::InfoFormat("{0} :: {1} :: {2}", FacebookServiceName, "OnHideUnity", gameHidden ? "True" : "False");
    if (gameHidden) viewWillShow_.Invoke();
    else viewClosed_.Invoke();
}

// Before the SDK runs, only a change that touches the advertising identifier can start it. Once it
// runs, any change reapplies both consents, whatever its type.
void FacebookService::OnConsentChanged(Privacy::ConsentType consentType) {
    if (IsSdkInitialized()) {
        // A withdrawal turns automatic events off at once; a grant lets the held ones go.
        ApplyConsents();
        // Comes after ApplyConsents, so the SDK already has the new settings when the queue is
        // sent. A refusal empties the queue without sending.
        ReleaseHeldEvents();
        return;
    }
    if (Privacy::Intersects(consentType, Privacy::ConsentType::AdvertisingIdentifier) &&
        configNode_->initializeAutomatically && HasAdvertisingIdConsents())
        InitializeSdk();
}

// Callers must have checked that the SDK is initialized and the legal consent granted; nothing is
// checked here.
void FacebookService::Send(const FbEvent& event) { Sdk()->LogAppEvent(event.eventName, event.eventValue, event.parameters); }

// Keeps the newest MaxHeldEvents events: with 1000 waiting, the next one pushes out the first, and
// the size stays 1000.
void FacebookService::Hold(FbEvent event) {
    if (eventsQueue_.size() >= MaxHeldEvents) {
        Log::WarningFormat("{0} :: {1} :: Too many held events, dropped the oldest one: {2}", FacebookServiceName,
                           "LogEvent", eventsQueue_.front().eventName);
        eventsQueue_.pop_front();
    }
    eventsQueue_.push_back(std::move(event));
}

// The shared path of the Log methods; operation only names the caller in the warnings. The SDK
// state is tested first, so before the start events are held even if legal consent is already
// refused, and ReleaseHeldEvents settles them later.
void FacebookService::SendOrHold(const char* operation, FbEvent event) {
    if (!IsSdkInitialized()) {
        Log::WarningFormat("{0} :: {1} :: {2}", FacebookServiceName, operation, FacebookNotInitializedMessage);
        Hold(std::move(event));
        return;
    }
    switch (LegalStatus()) {
        case ConsentStatus::Granted: Send(event); break;
        case ConsentStatus::Unknown: Hold(std::move(event)); break;
        // Denied and Unavailable both end here: the question is closed, so waiting would not help.
        default:
            Log::WarningFormat("{0} :: {1} :: No legal consent for Facebook, the event {2} is dropped.",
                               FacebookServiceName, operation, event.eventName);
            break;
    }
}

// While the legal status is Unknown the queue is left alone. Otherwise it is emptied: sent oldest
// first when granted, dropped with one warning for any other status.
void FacebookService::ReleaseHeldEvents() {
    const ConsentStatus legal = LegalStatus();
    if (legal == ConsentStatus::Unknown || eventsQueue_.empty()) return;
    // Takes the whole queue and leaves the member empty before sending, so the loop runs over a
    // local copy that a new Hold cannot change.
    std::deque<FbEvent> held = std::exchange(eventsQueue_, {});
    if (legal == ConsentStatus::Granted) {
        for (const FbEvent& event : held) Send(event);
        return;
    }
    Log::WarningFormat("{0} :: {1} :: No legal consent for Facebook, {2} held events are dropped.", FacebookServiceName,
                       "LogEvent", static_cast<int>(held.size()));
}

void FacebookService::LogEvent(std::string_view logEventName) {
    SendOrHold("LogEvent", {std::string(logEventName), {}, std::nullopt});
}

// Missing parameters become an empty set, while a missing valueToSum stays empty and is passed on
// as no value.
void FacebookService::LogEvent(std::string_view logEventName, std::optional<float> valueToSum,
                               const std::optional<Parameters>& parameters) {
    SendOrHold("LogEvent", {std::string(logEventName), parameters.value_or(Parameters()), valueToSum});
}

// LogLevelEvent(7) sends fb_mobile_level_achieved with fb_level 7 and no value to sum.
void FacebookService::LogLevelEvent(int level) {
    SendOrHold("LogLevelEvent", {"fb_mobile_level_achieved", {{"fb_level", std::int64_t{level}}}, std::nullopt});
}

// The outcome is sent as the integer 1 or 0, not as a bool.
void FacebookService::LogCompletedTutorial(std::string_view contentId, bool success) {
    SendOrHold("LogCompletedTutorial",
               {"fb_mobile_tutorial_completion",
                {{"fb_content_id", std::string(contentId)}, {"fb_success", std::int64_t{success ? 1 : 0}}},
                std::nullopt});
}

// The amount travels as the event's value to sum, not among the parameters.
void FacebookService::LogSpentCreditsEvent(std::string_view contentId, std::string_view contentType, float totalValue) {
    SendOrHold("LogSpentCreditsEvent",
               {"fb_mobile_spent_credits",
                {{"fb_content_id", std::string(contentId)}, {"fb_content_type", std::string(contentType)}},
                totalValue});
}

// The gate for calls other than app events. Unlike SendOrHold it queues nothing, so a refused call
// has to be made again by the caller.
bool FacebookService::Ready(const char* operation) const {
    if (IsSdkInitialized()) return true;
    Log::WarningFormat("{0} :: {1} :: {2}", FacebookServiceName, operation, FacebookNotInitializedMessage);
    return false;
}

namespace {

// A not-ready answer, so the caller's callback still comes.
Platform::SocialSdkAnswer FacebookNotReadyAnswer() {
    Platform::SocialSdkAnswer answer;
    answer.error = FacebookService::FacebookNotInitializedMessage;
    return answer;
}

}  // namespace

// When the SDK is not ready the callback runs at once, before this method returns. An empty
// callback is allowed on both paths.
void FacebookService::FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                                    Callback<LoginResult> callback) {
    if (!Ready("FacebookLogin")) {
        if (callback) callback(LoginResult(FacebookNotReadyAnswer(), IsLoggedIn()));
        return;
    }
    Platform::SocialSdk* sdk = Sdk();
    auto answered = [sdk, callback = std::move(callback)](const Platform::SocialSdkAnswer& answer) {
        // The login state is read when the answer arrives, so the result shows the state after the
        // attempt and not the one before it.
        if (callback) callback(LoginResult(answer, sdk->IsLoggedIn()));
    };
    if (readPermission) sdk->LogInWithReadPermissions(permissions, std::move(answered));
    else sdk->LogInWithPublishPermissions(permissions, std::move(answered));
}

void FacebookService::FacebookLogout() {
    if (Ready("FacebookLogout")) Sdk()->LogOut();
}

// The method goes to the SDK as its number, so the HttpMethod values must stay in step with it:
// Post is passed as 1.
void FacebookService::GraphApiCall(std::string_view query, Plugins::Social::HttpMethod httpMethod,
                                   const std::map<std::string, std::string>& formData,
                                   Callback<GraphApiResult> callback) {
    if (!Ready("GraphApiCall")) {
        if (callback) callback(GraphApiResult(FacebookNotReadyAnswer()));
        return;
    }
    Sdk()->API(query, static_cast<int>(httpMethod), formData,
               [callback = std::move(callback)](const Platform::SocialSdkAnswer& answer) {
                   if (callback) callback(GraphApiResult(answer));
               });
}

// Not ready gives a ShareResult whose Error is set, on the caller's own stack; otherwise the SDK's
// answer is wrapped when it comes.
void FacebookService::ShareLink(std::string_view link, Callback<ShareResult> callback) {
    if (!Ready("ShareLink")) {
        if (callback) callback(ShareResult(FacebookNotReadyAnswer()));
        return;
    }
    Sdk()->ShareLink(link, "", "", [callback = std::move(callback)](const Platform::SocialSdkAnswer& answer) {
        if (callback) callback(ShareResult(answer));
    });
}

// Follows the same pattern as ShareLink, with the request id and recipients taken from the answer.
void FacebookService::Invite(std::string_view message, Callback<InviteResult> callback) {
    if (!Ready("Invite")) {
        if (callback) callback(InviteResult(FacebookNotReadyAnswer()));
        return;
    }
    Sdk()->AppRequest(message, [callback = std::move(callback)](const Platform::SocialSdkAnswer& answer) {
        if (callback) callback(InviteResult(answer));
    });
}

}  // namespace Lumora::Facebook
