/*
 * Declares the service that stands between the event sources and the two trackers. It keeps the
 * trackers for its own lifetime and a shared pointer to each event source while bound. What a
 * fetch callback needs sits in a separate state object, so a late answer has no need of the
 * service itself. Initialisation fills these members, and the handlers rely on that having
 * happened.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "framework/modules/business_logic/IBusinessLogicService.h"
#include "framework/modules/foundation/CoreService.h"
#include "platform/sdk/AttributionDictionary.h"

namespace Lumora::Advertisements {
class IInterstitialAdResult;
class IRewardedAdResult;
class IInterstitialController;
class IRewardedController;
class IAdvertisementsService;
}  // namespace Lumora::Advertisements
namespace Lumora::Attribution {
class IAttributionService;
}
namespace Lumora::Firebase {
class IFirebaseRemoteConfigService;
}
namespace Lumora::BusinessLogic::Configuration {
class BusinessLogicConfigNode;
}

namespace Lumora::BusinessLogic {

class AdImpressionTracking;
// The type is incomplete here, and the unique_ptr below needs it complete to delete it. The
// constructor and destructor are therefore defined in the .cpp, which includes its header.
class BasicAnalyticsTracking;

// Wires the ad service, attribution and remote configuration to the revenue
// and the basic ad analytics.
class BusinessLogicService : public CoreService, public IBusinessLogicService {
public:
    // Sent as "ad_type". TrackAdDisplay compares against its own literal "rewarded", so changing
    // this constant alone would end the "ad_video" events.
    static constexpr const char* RewardedAdType = "rewarded";
    static constexpr const char* InterstitalAdType = "interstitial";
    using RemoteValues = std::map<std::string, std::string>;

    BusinessLogicService();
    ~BusinessLogicService() override;

    void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& adImpressionInfo) override;
    // Null until the service has been initialised.
    const std::shared_ptr<AdImpressionTracking>& ImpressionTracking() const { return adImpressionTracking_; }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    // What the fetch callbacks may still reach once the service is gone.
    struct RemoteState {
        std::shared_ptr<Configuration::BusinessLogicConfigNode> configNode;
        std::shared_ptr<AdImpressionTracking> tracking;
        std::optional<RemoteValues> remoteConfig;  // none until a fetch succeeded
        void Apply() const;
    };

    // A handler added here needs its matching removal in UnbindCoreEvents, with the same object
    // and method.
    void BindCoreEvents();
    void FetchRemoteConfig();
    void UnbindCoreEvents();
    void RemoteConfigUpdated(const RemoteValues& values, const std::vector<std::string>& changedKeys);
    void AdImpression(const std::shared_ptr<Advertisements::IAdImpressionInfo>& info);
    void ConversionDataReceived(const Platform::AttributionDictionary& data);
    void ConversionDataFail(const std::string& error);
    void RewardedReady();
    void RewardedFinished(const std::shared_ptr<Advertisements::IRewardedAdResult>& result);
    void InterstitialFinished(const std::shared_ptr<Advertisements::IInterstitialAdResult>& result);

    // The only lasting owner of the state: fetch callbacks hold it weakly, so it goes away with
    // the service.
    std::shared_ptr<RemoteState> state_;
    std::shared_ptr<AdImpressionTracking> adImpressionTracking_;
    std::unique_ptr<BasicAnalyticsTracking> analyticsTracking_;
    // What was bound, so exactly that is removed.
    std::shared_ptr<Firebase::IFirebaseRemoteConfigService> remoteConfigService_;
    // Set only when remote config was not yet initialised at binding time.
    Engine::Subscription remoteConfigReady_;
    std::shared_ptr<Advertisements::IAdvertisementsService> adService_;
    std::shared_ptr<Attribution::IAttributionService> attributionService_;
    std::shared_ptr<Advertisements::IInterstitialController> interstitial_;
    std::shared_ptr<Advertisements::IRewardedController> rewarded_;
};

}  // namespace Lumora::BusinessLogic
