/*
 * Builds the revenue tracker and the ad analytics at initialisation, then forwards events from the
 * ad, attribution and remote config services to them. Impressions go to the revenue tracker, ad
 * results and conversion data to the analytics, and remote values pass through the shared
 * RemoteState into the tracker's configuration. The state and both trackers must exist before
 * binding, because binding may at once replay an attribution answer or start a fetch. Unbinding
 * removes the handlers and lets go of the services.
 */
#include "framework/modules/business_logic/BusinessLogicService.h"

#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfigService.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/business_logic/AdImpressionTracking.h"
#include "framework/modules/business_logic/BasicAnalyticsTracking.h"
#include "framework/modules/business_logic/configuration/BusinessLogicConfigNode.h"
#include "framework/modules/foundation/Config.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::BusinessLogic {

using Configuration::BusinessLogicConfigNode;

BusinessLogicService::BusinessLogicService() = default;
// A framework torn down without de-initialising must not leave handlers on this service behind.
BusinessLogicService::~BusinessLogicService() { UnbindCoreEvents(); }

void BusinessLogicService::RemoteState::Apply() const {
    // The tracker gets a pointer into this state, or null while nothing has been fetched. A later
    // fetch or update overwrites the map behind it.
    tracking->SetConfiguration(*configNode, remoteConfig ? &*remoteConfig : nullptr);
}

void BusinessLogicService::InitializeService() {
    auto config = ::Core::Config();
    std::shared_ptr<BusinessLogicConfigNode> node =
        config ? config->GetDeserializedPropertyTree<BusinessLogicConfigNode>(BusinessLogicConfigNode::ConfigKey) : nullptr;
    // A missing config service and a missing node both end in a default node, so the code below
    // and the fetch callbacks can use the node without a null check.
    if (node == nullptr) node = std::make_shared<BusinessLogicConfigNode>();
    node->Validate();
    const std::pair<const char*, const Configuration::ThresholdCalculatorConfiguration*> asConfigured[] = {
        {"mmpAdRevenueThresholds", &node->mmpAdRevenueThresholds},
        {"facebookAdRevenueThresholds", &node->facebookAdRevenueThresholds}};
    // This check only warns. Initialisation goes on with the same node, whatever the result.
    for (const auto& [name, ladder] : asConfigured)
        if (!ladder->IsWellFormed())
            Log::WarningFormat("{0} :: {1} :: {2} is not ascending from 0; steps below an earlier one are never reached",
                               "BusinessLogicService", "Initialize", std::string(name));
    state_ = std::make_shared<RemoteState>();
    state_->configNode = node;
    // The tracker and the state share one node, so the configuration applied after a fetch is the
    // same object the tracker was built with.
    adImpressionTracking_ = std::make_shared<AdImpressionTracking>(node);
    state_->tracking = adImpressionTracking_;
    analyticsTracking_ = std::make_unique<BasicAnalyticsTracking>();
    BindCoreEvents();
}

// Only the bindings end here. The trackers and the state live on until the service is destroyed or
// initialised again, so TrackCustomAdImpression still reaches the tracker after this.
void BusinessLogicService::DeinitializeService() { UnbindCoreEvents(); }

void BusinessLogicService::TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& adImpressionInfo) {
    // The tracker is null until InitializeService has run; an impression reported before that is
    // dropped.
    if (adImpressionTracking_) adImpressionTracking_->TrackAdImpression(adImpressionInfo);
}

void BusinessLogicService::BindCoreEvents() {
    // With the import switched off there is neither a fetch nor an update handler, so nothing here
    // calls SetConfiguration and the tracker keeps what its constructor set up.
    if (state_->configNode->importFirebaseConfig) {
        remoteConfigService_ = ::Core::GetService<Firebase::IFirebaseRemoteConfigService>();
        if (remoteConfigService_) {
            // The fetch waits for the platform side: one started earlier would
            // outlive a framework torn down before the platform answered.
            if (remoteConfigService_->IsRemoteConfigInitialized()) {
                FetchRemoteConfig();
            } else {
                // The handler captures a raw `this`, so the subscription is kept in a member that
                // UnbindCoreEvents resets before the service goes away. It also resets itself on
                // the first signal, which leaves one fetch per binding.
                remoteConfigReady_ = remoteConfigService_->FirebaseRemoteConfigInitializedSuccessful().Subscribe([this] {
                    remoteConfigReady_.Reset();
                    FetchRemoteConfig();
                });
            }
            remoteConfigService_->RemoteConfigUpdated().Add(this, &BusinessLogicService::RemoteConfigUpdated);
        }
    }
    adService_ = ::Core::GetService<Advertisements::IAdvertisementsService>();
    if (adService_) adService_->AdImpression().Add(this, &BusinessLogicService::AdImpression);

    attributionService_ = ::Core::GetService<Attribution::IAttributionService>();
    if (attributionService_) {
        // The attribution answer may have come before this service subscribed, and that event
        // would be missed. The stored status is therefore handled first, and the handlers added
        // below cover later answers. A status with neither outcome yet does nothing here.
        const Attribution::ConversionStatus status = attributionService_->ConversionDataStatus();
        if (status == Attribution::ConversionStatus::Received) {
            if (auto data = attributionService_->ConversionData()) analyticsTracking_->ConversionDataReceived(*data);
        } else if (status == Attribution::ConversionStatus::Failed) {
            analyticsTracking_->ConversionDataFail("Error conversion status have status failed.");
        }
        attributionService_->ConversionDataReceived().Add(this, &BusinessLogicService::ConversionDataReceived);
        attributionService_->ConversionDataFailed().Add(this, &BusinessLogicService::ConversionDataFail);
    }

    if (adService_) {
        // Either controller may be null, in which case its handlers are left out and the other is
        // still bound.
        interstitial_ = Advertisements::AdvertisementsServiceExtensions::GetInterstitialController(*adService_);
        if (interstitial_) interstitial_->Finished().Add(this, &BusinessLogicService::InterstitialFinished);
        rewarded_ = Advertisements::AdvertisementsServiceExtensions::GetRewardedController(*adService_);
        if (rewarded_) {
            rewarded_->Ready().Add(this, &BusinessLogicService::RewardedReady);
            rewarded_->Finished().Add(this, &BusinessLogicService::RewardedFinished);
        }
    }
}

void BusinessLogicService::FetchRemoteConfig() {
    if (remoteConfigService_ == nullptr) return;
    // The callbacks capture the state weakly and not `this`. An answer that comes after the
    // service is destroyed fails to lock and does nothing.
    std::weak_ptr<RemoteState> weak = state_;
    remoteConfigService_->FetchRemoteConfig(
        [weak](const RemoteValues& values) {
            if (auto state = weak.lock()) {
                state->remoteConfig = values;
                state->Apply();
            }
        },
        [weak] {
            // A failed fetch still applies the configuration, with the values of an earlier
            // success if there are any and otherwise with null.
            if (auto state = weak.lock()) state->Apply();
        });
}

// An ordinary teardown gets here twice, from DeinitializeService and from the destructor. The
// service pointers are cleared at the end, so the second run finds nothing left to remove.
void BusinessLogicService::UnbindCoreEvents() {
    remoteConfigReady_.Reset();
    // Of the remote bindings only the update subscription; the fetch callbacks
    // lapse with the state they hold weakly.
    if (remoteConfigService_) {
        // The exception is caught around this one removal so that the handlers below are still
        // removed and nothing escapes the destructor.
        try {
            remoteConfigService_->RemoteConfigUpdated().Remove(this, &BusinessLogicService::RemoteConfigUpdated);
        } catch (const std::exception& error) {
            // The process-wide remote config may already be gone at teardown.
            Log::WarningFormat("{0} :: {1} :: {2}", "BusinessLogicService", "UnbindCoreEvents", std::string(error.what()));
        }
    }
    if (adService_) adService_->AdImpression().Remove(this, &BusinessLogicService::AdImpression);
    if (attributionService_) {
        attributionService_->ConversionDataReceived().Remove(this, &BusinessLogicService::ConversionDataReceived);
        attributionService_->ConversionDataFailed().Remove(this, &BusinessLogicService::ConversionDataFail);
    }
    if (interstitial_) interstitial_->Finished().Remove(this, &BusinessLogicService::InterstitialFinished);
    if (rewarded_) {
        rewarded_->Ready().Remove(this, &BusinessLogicService::RewardedReady);
        rewarded_->Finished().Remove(this, &BusinessLogicService::RewardedFinished);
    }
    remoteConfigService_.reset();
    adService_.reset();
    attributionService_.reset();
    interstitial_.reset();
    rewarded_.reset();
}

// The list of changed keys is not used: the whole map replaces the stored copy. Before a
// successful fetch there is no copy to replace, so Apply() runs with null.
void BusinessLogicService::RemoteConfigUpdated(const RemoteValues& values, const std::vector<std::string>&) {
    // The service updates one live dictionary in place: a stored copy follows it.
    if (state_->remoteConfig) state_->remoteConfig = values;
    state_->Apply();
}

void BusinessLogicService::AdImpression(const std::shared_ptr<Advertisements::IAdImpressionInfo>& info) {
    if (info && adImpressionTracking_) adImpressionTracking_->TrackAdImpression(*info);
}

void BusinessLogicService::ConversionDataReceived(const Platform::AttributionDictionary& data) {
    analyticsTracking_->ConversionDataReceived(data);
}

void BusinessLogicService::ConversionDataFail(const std::string& error) { analyticsTracking_->ConversionDataFail(error); }

// Interstitials have no such handler, so the "ad_fill" events sent from here are for rewarded ads
// only.
void BusinessLogicService::RewardedReady() { analyticsTracking_->TrackAdFill(RewardedAdType); }

void BusinessLogicService::RewardedFinished(const std::shared_ptr<Advertisements::IRewardedAdResult>& result) {
    // A null result counts as a failure and is reported with an empty placement, so a finished ad
    // gives either a display or a fail event.
    if (result && result->WasSuccess())
        analyticsTracking_->TrackAdDisplay(RewardedAdType, result->Placement());
    else
        analyticsTracking_->TrackAdFail(RewardedAdType, result ? result->Placement() : std::string());
}

void BusinessLogicService::InterstitialFinished(const std::shared_ptr<Advertisements::IInterstitialAdResult>& result) {
    if (result && result->WasSuccess())
        analyticsTracking_->TrackAdDisplay(InterstitalAdType, result->Placement());
    else
        analyticsTracking_->TrackAdFail(InterstitalAdType, result ? result->Placement() : std::string());
}

}  // namespace Lumora::BusinessLogic
