#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion/banner/BannerController.h"
#include "framework/modules/cross_promotion/config/CrossPromoConfigNode.h"
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"
#include "framework/modules/cross_promotion/controller/ICrossPromoQueueHost.h"
#include "framework/modules/cross_promotion/downloads/AssetsDownloadManager.h"
#include "framework/modules/cross_promotion/embedded_square/EmbeddedSquareController.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsController.h"
#include "framework/modules/cross_promotion/interstitial/InterstitialController.h"
#include "framework/modules/cross_promotion/more_games/MoreGamesController.h"
#include "framework/modules/cross_promotion/rewarded/RewardedController.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora::CrossPromo {

class IAd;
class IAdFilter;
class IAdInfo;
class IClickTarget;
class IImpressionTarget;
class ITrackingEvents;
class IWaterfallsSource;
struct DisplayedAdInfo;

// The publisher's own ad network: one controller per unit, filled by the
// configured campaign source; it picks the queue that answers a request
// (the "offline" queue while the network is down), hands clicks and
// impressions to their targets and keeps the advertising identifier for the
// tracking macros. Found by its class; main thread.
class CrossPromoService : public virtual ICoreService, public ICrossPromoQueueHost {
public:
    static constexpr const char* ZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* PlatformName = "Android";

    CrossPromoService();
    ~CrossPromoService() override;
    CrossPromoService(const CrossPromoService&) = delete;
    CrossPromoService& operator=(const CrossPromoService&) = delete;

    bool IsInitialized() const override { return isInitialized_; }
    void Initialize() override;
    void Deinitialize() override;

    // Requests the campaign queues once per process; true when it ran now.
    bool PrepareQueues();
    // The queues were requested (or the source already runs).
    bool AreQueuesPrepared() const;

    // Throws std::out_of_range ("adUnit") for a value outside AdUnit.
    IAdUnitController& GetAdUnitController(AdUnit adUnit);
    // Nothing before initialisation.
    const AdUnitConfiguration* GetAdUnitConfiguration(AdUnit adUnit) const;

    bool IsAdAvailable(AdUnit adUnit);
    bool IsAdAvailable(AdUnit adUnit, const std::optional<std::string>& placement);
    std::shared_ptr<IAd> GetAd(AdUnit adUnit);
    std::shared_ptr<IAd> GetAd(AdUnit adUnit, const std::optional<std::string>& placement);
    // Typed forms: the ad when it is a T, nothing otherwise.
    template <class T>
    std::shared_ptr<T> GetAdAs(AdUnit adUnit, const std::optional<std::string>& placement) {
        return std::dynamic_pointer_cast<T>(GetAd(adUnit, placement));
    }
    // `count` entries, each one further GetAd of the unit's default placement; null where none came (or no T).
    template <class T>
    std::vector<std::shared_ptr<T>> GetAdsInBulk(AdUnit adUnit, int count) {
        std::vector<std::shared_ptr<T>> ads;
        for (int i = 0; i < count; ++i) ads.push_back(std::dynamic_pointer_cast<T>(GetAd(adUnit)));
        return ads;
    }

    bool IsFullscreenAdCurrentlyDisplayed();
    bool CanShowAd(const AdFilterArgs& args) override;
    static bool IsAppOffline();
    Engine::Task<std::string> GetAdvertisingId();

    Engine::Task<bool> ExecuteClickAsync(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo);
    Engine::Task<bool> ExecuteClickAsync(AdUnit adUnit, const DisplayedAdInfo& displayedInfo, std::string appId,
                                         std::vector<std::string> eventEndpoints);
    // Both start the work and return at once.
    void ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, bool doAdvanceQueue);
    void ExecuteImpression(std::shared_ptr<IAdInfo> adInfo, std::vector<std::string> impressionEndpoints);

    IWaterfallsSource* WaterfallsSource() const { return waterfallsSource_.get(); }
    std::string CachedAdvertisingId() const override { return cachedAdvertisingId_; }
    IAdFilter* AdFilter() const { return adFilter_.get(); }
    CrossPromo::AssetsDownloadManager& AssetsDownloadManager() override { return assetsDownloadManager_; }
    std::string DefaultPlacement(AdUnit unit) const override;
    int AdsDownloadedInAdvance(AdUnit unit) const override;

    const std::vector<std::shared_ptr<IImpressionTarget>>& ImpressionTargets() const { return impressionTargets_; }
    IClickTarget* ClickTarget() const { return clickTarget_.get(); }
    CrossPromo::MoreGamesController& MoreGamesController() { return moreGamesController_; }
    // The registry implementations are found in; by default the set-up's.
    void SetTypes(const Utility::ReflectionUtility* types) { types_ = types; }
    // Every unit's controller reports its Initialize and Deinitialize to it (start-up order in tests).
    void SetControllerLifecycleHook(const AdUnitControllerBase::LifecycleHook& hook);

private:
    const Utility::ReflectionUtility* Types() const;
    void CreateAdFilter(const Utility::ReflectionUtility& types);
    bool CreateWaterfallsSource(const Utility::ReflectionUtility& types);
    void CreateImpressionTargets(const Utility::ReflectionUtility& types);
    void CreateClickTarget(const Utility::ReflectionUtility& types);
    void ApplyTrackingHosts() const;
    void OnConsentChanged();
    // Endpoints an ad's page supplied, macros replaced.
    std::vector<std::string> ProcessPageEndpoints(ITrackingEvents* events, std::vector<std::string> endpoints) const;
    Engine::Task<void> RunImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, bool doAdvanceQueue);
    Engine::Task<void> RunSplitImpression(std::shared_ptr<IAdInfo> adInfo, std::vector<std::string> impressionEndpoints);

    std::shared_ptr<CrossPromoConfigNode> configNode_;
    EmbeddedSquareController embeddedSquareController_{*this};
    InterstitialController interstitialController_{*this};
    BannerController bannerController_{*this};
    RewardedController rewardedController_{*this};
    CrossPromo::MoreGamesController moreGamesController_;
    InteractiveIcons::InteractiveIconsController interactiveIconsController_{*this};
    std::shared_ptr<IWaterfallsSource> waterfallsSource_;
    std::string cachedAdvertisingId_ = ZeroAdvertisingId;
    std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets_;
    std::shared_ptr<IClickTarget> clickTarget_;
    bool areQueuesPrepared_ = false;
    bool isInitialized_ = false;
    std::shared_ptr<IAdFilter> adFilter_;
    CrossPromo::AssetsDownloadManager assetsDownloadManager_;
    const Utility::ReflectionUtility* types_ = nullptr;
    Engine::Subscription consentChanged_;
    // Expires with the service: click and impression work still running ends there.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace Lumora::CrossPromo
