/*
 * Runs install attribution from set-up to tear-down. Initialisation finds or creates the listener
 * object, subscribes to its events, configures the SDK and starts it if the configuration allows.
 * Every start goes through StartAttributionProvider, which waits for a consent change when the
 * required answers are missing. Conversion answers arrive through the listener, are parsed and
 * stored on it, tag the analytics user and leave as this service's own events. The SDK's started
 * flag and the conversion map live on the listener and so outlast this service, while the status
 * belongs to the service instance.
 */
#include "framework/modules/appsflyer_sdk/AppsFlyerService.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseMessagingService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/application_metadata/IApplicationMetadataService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/sdk/AttributionSdk.h"

namespace Lumora::Attribution::AppsFlyer {
namespace {

constexpr const char* AppsFlyerServiceName = "AppsFlyerService";

// The SDK's own numbers of the mediation platforms; none for Other.
std::optional<int> AppsFlyerMediationNetwork(AdRevenueMediation mediation) {
    // The numbers are mapped one by one because the two sets differ: AppLovinMax is 1 in the
    // framework's enum but 3 for the SDK, so a plain cast would report the wrong platform.
    switch (mediation) {
        case AdRevenueMediation::LevelPlay: return 2;
        case AdRevenueMediation::AppLovinMax: return 3;
        case AdRevenueMediation::Custom: return 13;
        case AdRevenueMediation::Direct: return 14;
        default: return std::nullopt;
    }
}

}  // namespace

// Null when the framework has no world. The SDK is looked up on each use, so no pointer is kept
// past the world's life.
Platform::AttributionSdk* AppsFlyerService::Sdk() const {
    Engine::World* world = ::Core::World();
    return world == nullptr ? nullptr : &world->GetSystem<Platform::AttributionSdk>();
}

void AppsFlyerService::InitializeService() {
    auto config = ::Core::Config();
    configNode_ = config ? config->GetConfigNode<AppsFlyerConfigNode>(AppsFlyerConfigNode::ConfigKey)
                         : std::make_shared<AppsFlyerConfigNode>();
    // Called for the warnings it logs; the result is not used and the set-up goes on with the node
    // as it is.
    configNode_->IsValid();
    Engine::World* world = ::Core::World();
    if (world == nullptr) {
        Log::Error("AppsFlyerService has no world to run in: attribution stays off.");
        FailInitialization();
        return;
    }
    // A listener left by an earlier framework run is taken over together with its started flag and
    // conversion data. A new object is made when there is none or when it lacks the component.
    if (Engine::GameObject* existing = world->Find(AppsFlyerListener::ObjectName))
        listener_ = existing->GetComponent<AppsFlyerListener>();
    if (Listener() == nullptr) {
        Engine::GameObject& object = world->CreateGameObject(AppsFlyerListener::ObjectName);
        world->DontDestroyOnLoad(object);
        listener_ = object.AddComponent<AppsFlyerListener>();
    }
    // Subscribed before initSDK, so an answer that comes during the set-up is not missed.
    conversionSuccess_ =
        Listener()->ConversionDataSuccess().Subscribe([this](const std::string& data) { OnConversionDataSuccess(data); });
    conversionFail_ =
        Listener()->ConversionDataFail().Subscribe([this](const std::string& error) { OnConversionDataFail(error); });

    auto metadata = ::Core::GetService<Metadata::IApplicationMetadataService>();
    Platform::AttributionSdk& sdk = *Sdk();
    // The SDK gets the listener, not this service, as its receiver, since the listener outlives a
    // framework restart. Without a metadata service the store identifier is empty.
    sdk.initSDK(configNode_->devKey, metadata ? metadata->StoreApplicationIdentifier() : std::string(), Listener());
    sdk.setIsDebug(configNode_->debugMode);
    // Lets the SDK pick up the consent data that a TCF consent dialog has stored; set ahead of the
    // possible start below.
    sdk.enableTCFDataCollection(true);
    // Otherwise the start is left to others: to SetCustomUserId when a user id is required, or to
    // an outside call when the automatic start is off.
    if (configNode_->startAutomatically && !configNode_->startRequiresCustomUserId) StartAttributionProvider();
}

// The subscribed lambdas hold "this" while the listener lives on, so they must be cut here. The
// SDK itself keeps running and the listener's started flag stays set.
void AppsFlyerService::DeinitializeService() {
    conversionSuccess_.Reset();
    conversionFail_.Reset();
    consentChanged_.Reset();
    tokenReceived_.Reset();
}

std::string AppsFlyerService::UniqueDeviceId() const {
    Platform::AttributionSdk* sdk = Sdk();
    return sdk == nullptr ? std::string() : sdk->getAppsFlyerId();
}

// Read from the listener, so a new service instance can return a map from before a restart while
// its own status is still Unspecified.
std::optional<IAttributionService::ConversionMap> AppsFlyerService::ConversionData() const {
    AppsFlyerListener* listener = Listener();
    return listener == nullptr ? std::nullopt : listener->conversionData;
}

// Tests whether the answers are known, not whether they are grants: any advertising identifier
// status except Unknown lets the start go on, provided the user was asked for everything. No
// consent service or an empty list means not yet.
bool AppsFlyerService::HasRequiredConsents() const {
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    if (!consent || !consent->DidAskForConsent(Privacy::ConsentType::All)) return false;
    const auto consents = consent->GetConsents(Privacy::ConsentType::AdvertisingIdentifier);
    if (consents.empty()) return false;
    // Only the first entry decides. Unavailable passes with a warning instead of holding the start
    // back.
    switch (consents.front().Status()) {
        case Privacy::ConsentStatus::Unknown: return false;
        case Privacy::ConsentStatus::Unavailable:
            Log::WarningFormat(
                "{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service configuration AppsFlyer "
                "required Advertising Id consent for proper working.",
                AppsFlyerServiceName, "HasRequiredConsents");
            return true;
        default: return true;
    }
}

// May be called repeatedly. Once the listener records a start it does nothing; before the consents
// are known it leaves a subscription that leads back here through OnConsentChanged.
void AppsFlyerService::StartAttributionProvider() {
    AppsFlyerListener* listener = Listener();
    Platform::AttributionSdk* sdk = Sdk();
    if (listener == nullptr || sdk == nullptr || listener->sdkStarted) return;
    if (!HasRequiredConsents()) {
        // One subscription however often a start waits.
        if (!consentChanged_.Connected()) {
            if (auto consent = ::Core::GetService<Privacy::IConsentService>())
                consentChanged_ = consent->ConsentChanged().Subscribe([this](Privacy::ConsentType) { OnConsentChanged(); });
        }
        return;
    }
    Log::InfoFormat("{0} :: {1}", AppsFlyerServiceName, "StartAttributionProvider");
    // Set before the SDK calls and the event below, so a handler that asks for a start again
    // returns at the top.
    listener->sdkStarted = true;
    // The analytics instance id serves as the customer id only when nobody has given one and none
    // is demanded; without this test it would overwrite the id from SetCustomUserId.
    if (!hasCustomUserId_ && !configNode_->startRequiresCustomUserId) {
        if (auto analytics = ::Core::GetService<Firebase::IFirebaseService>()) {
            const std::optional<std::string> appInstanceId = analytics->AppInstanceId();
            if (appInstanceId && !appInstanceId->empty()) sdk->setCustomerUserId(*appInstanceId);
        }
    }
    // Set before the event, so its handlers already read true.
    isAttributionProviderStarted_ = true;
    if (configNode_->userInviteAttribution && !configNode_->oneLinkId.empty()) {
        Log::InfoFormat("{0} :: {1} :: {2}", AppsFlyerServiceName, "SetUserInviteAttribution", configNode_->oneLinkId);
        sdk->setAppInviteOneLinkID(configNode_->oneLinkId);
    }
    // The customer id and the invite link id have to be in place by now, because the start begins
    // the session that uses them.
    sdk->startSDK();
    TrackUninstalls();
    attributionProviderStarted_.Invoke();
}

// Hands the push token to the SDK for uninstall tracking: at once if messaging already has one,
// else when it arrives. Without a messaging service nothing is tracked.
void AppsFlyerService::TrackUninstalls() {
    auto messaging = ::Core::GetService<Firebase::IFirebaseMessagingService>();
    if (!messaging) return;
    if (const std::optional<std::string> token = messaging->PushToken()) {
        Sdk()->updateServerUninstallToken(*token);
        return;
    }
    tokenReceived_ = messaging->TokenReceived().Subscribe([this](const std::string& token) {
        // The token may come much later, so the SDK is looked up and checked anew.
        if (Platform::AttributionSdk* sdk = Sdk()) sdk->updateServerUninstallToken(token);
    });
}

// Runs on a change of any consent type and stays subscribed until the whole requirement is met.
// The subscription is then dropped before the start, since there is nothing left to wait for.
void AppsFlyerService::OnConsentChanged() {
    if (!HasRequiredConsents()) return;
    consentChanged_.Reset();
    StartAttributionProvider();
}

void AppsFlyerService::SetUserProperty(std::string_view name, std::string_view value) const {
    if (auto analytics = ::Core::GetService<Firebase::IFirebaseService>()) analytics->SetUserPropertyString(name, value);
}

// Parses and stores the answer, tags the analytics user, then announces the map. A failed parse
// and a failure in the tagging after it end differently.
void AppsFlyerService::OnConversionDataSuccess(const std::string& conversionData) {
    Log::InfoFormat("{0} :: {1} :: conversionData={2}", AppsFlyerServiceName, "OnConversionDataSuccess", conversionData);
    AppsFlyerListener* listener = Listener();
    if (listener == nullptr) return;
    // Separates the two failures: if the map was stored and a later step throws, the new map is
    // still announced below.
    bool storedThisAnswer = false;
    try {
        listener->conversionData = Platform::AttributionSdk::CallbackStringToDictionary(conversionData);
        storedThisAnswer = true;
        const ConversionMap& data = *listener->conversionData;
        const auto text = [&data](std::string_view key) {
            // A missing key reads as empty text, so absent and empty values are treated alike.
            const Platform::AttributionValue* value = data.Find(key);
            return value == nullptr ? std::string() : Platform::AttributionDictionary::Text(*value);
        };
        const std::string status = text("af_status");
        if (!status.empty()) {
            const std::string mediaSource = text("media_source");
            // "Non-organic" with the source "networkA" gives "networkA"; "Non-organic" without a
            // source, or any other status, gives "organic". With no status at all the property is
            // left alone.
            SetUserProperty("ad_network", status == "Non-organic" && !mediaSource.empty() ? mediaSource : "organic");
        }
        const std::string campaign = text("campaign");
        if (!campaign.empty()) SetUserProperty("campaign", campaign);
    } catch (const std::exception& e) {
        Log::WarningFormat("{0} :: {1} :: Exception while parsing conversion data={2}", AppsFlyerServiceName,
                           "OnConversionDataSuccess", e.what());
        // An unreadable answer never re-announces an older map.
        if (!storedThisAnswer) {
            // With an earlier map in hand, status and events stay as they were; failure is
            // reported only when there is no map to fall back on.
            if (listener->conversionData) return;
            conversionDataStatus_ = ConversionStatus::Failed;
            conversionDataFailed_.Invoke(std::string(e.what()));
            return;
        }
    }
    conversionDataStatus_ = ConversionStatus::Received;
    // A copy, so handlers keep reading the same map even if the listener's is replaced while the
    // event runs.
    const ConversionMap stored = *listener->conversionData;
    conversionDataReceived_.Invoke(stored);
}

// Leaves the listener's map alone, so ConversionData can still return an earlier answer while the
// status is Failed.
void AppsFlyerService::OnConversionDataFail(const std::string& error) {
    Log::InfoFormat("{0} :: {1} :: error={2}", AppsFlyerServiceName, "OnConversionDataFail", error);
    SetUserProperty("ad_network", "unknown");
    conversionDataStatus_ = ConversionStatus::Failed;
    conversionDataFailed_.Invoke(error);
}

void AppsFlyerService::SetCustomUserId(std::string_view customUserId) {
    // Set first, so the start below, or a later one, does not put the analytics instance id in
    // place of this one.
    hasCustomUserId_ = true;
    if (Platform::AttributionSdk* sdk = Sdk()) sdk->setCustomerUserId(customUserId);
    // Makes up for the start that InitializeService left out under the same two settings. Later
    // calls change the id only, as the SDK has then been started.
    if (configNode_->startAutomatically && configNode_->startRequiresCustomUserId) StartAttributionProvider();
}

void AppsFlyerService::SendEvent(std::string_view eventName, const StringMap& parameters) {
    if (Platform::AttributionSdk* sdk = Sdk()) sdk->sendEvent(eventName, parameters);
}

void AppsFlyerService::LogAdRevenue(std::string_view monetizationNetwork, AdRevenueMediation mediation, double revenue,
                                    std::string_view revenueCurrency, const StringMap& revenueParameters) {
    const std::optional<int> network = AppsFlyerMediationNetwork(mediation);
    if (!network) {
        Log::WarningFormat("{0} :: {1} :: AppsFlyer will not log ad revenue for mediation type other.",
                           AppsFlyerServiceName, "LogAdRevenue");
        return;
    }
    // The record's order is not the parameters' order: "networkA", AppLovinMax, 0.01 and "USD"
    // become {"networkA", 3, "USD", 0.01}.
    Platform::AdRevenueRecord record{std::string(monetizationNetwork), *network, std::string(revenueCurrency), revenue};
    if (Platform::AttributionSdk* sdk = Sdk()) sdk->logAdRevenue(record, revenueParameters);
}

void AppsFlyerService::SetAdditionalData(const StringMap& additionalData) {
    if (Platform::AttributionSdk* sdk = Sdk()) sdk->setAdditionalData(additionalData);
}

}  // namespace Lumora::Attribution::AppsFlyer
