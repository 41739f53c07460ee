#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/tasks/Task.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceConfigNode.h"
#include "framework/garnisher/cross_promotion_waterfall_source/MoreGamesWaterfallSource.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallQuery.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallResponse.h"
#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/cross_promotion_interface/model/WaterfallEntry.h"
#include "framework/modules/cross_promotion_interface/source/IMoreGamesWaterfallSource.h"
#include "framework/modules/cross_promotion_interface/source/IWaterfallsSource.h"

namespace Engine {
class Device;
}

namespace Lumora::CrossPromo::WaterfallSource {

// The campaign source: once the advertising-identifier consent is known it
// asks the campaign server for this app's "default" queue, answers the
// service's named queues at once, turns each unit's queue into campaign
// entries for its controller and keeps the answers of cached queues in a file
// for starts without network. Answers and files are outside input: read
// first, kept only when they hold campaigns. Main thread.
class CrossPromoWaterfallSource : public IWaterfallsSource, public IMoreGamesWaterfallSource {
public:
    static constexpr const char* LogPrefix = "[CPWaterfallSource]";
    static constexpr const char* DefaultUtmSource = "vantor_crosspromo";
    static constexpr const char* DefaultQueueName = "default";
    static constexpr const char* ZeroIdfa = CrossPromoWaterfallQuery::ZeroAdvertisingId;

    static constexpr const char* EmbeddedVideoFormat = "hdEmbeddedFormat";
    static constexpr const char* VideoRewardedFormat = "videoRewardedFormat";
    static constexpr const char* HtmlRewardedFormat = "htmlRewardedFormat";
    static constexpr const char* VideoRewardedFormatLandscape = "videoRewardedFormatLandscape";
    static constexpr const char* HtmlRewardedFormatLandscape = "htmlRewardedFormatLandscape";
    static constexpr const char* VideoInterstitialFormat = "videoInterstitialFormat";
    static constexpr const char* HtmlInterstitialFormat = "htmlInterstitialFormat";
    static constexpr const char* HtmlInterstitialFormatLandscape = "htmlInterstitialFormatLandscape";
    static constexpr const char* VideoInterstitialFormatLandscape = "videoInterstitialFormatLandscape";
    static constexpr const char* HdBannerFormat = "hdBannerFormat";
    static constexpr const char* SdBannerFormat = "sdBannerFormat";
    static constexpr const char* SmallInteractiveIconsFormat = "smallInteractiveIconsFormat";
    static constexpr const char* BigInteractiveIconsFormat = "bigInteractiveIconsFormat";

    // What a conversion depends on besides the item.
    struct ConversionFacts {
        bool landscape = false;
        std::string platformId = "android";
        std::string bannerHtmlContainer = CrossPromoWaterfallSourceConfigNode::DefaultBannerHtmlContainer;
    };

    CrossPromoWaterfallSource();
    ~CrossPromoWaterfallSource() override;
    CrossPromoWaterfallSource(const CrossPromoWaterfallSource&) = delete;
    CrossPromoWaterfallSource& operator=(const CrossPromoWaterfallSource&) = delete;

    bool IsInitialized() const override { return isInitialized_; }
    void Initialize(AdControllerLookup getAdController) override;
    // Never waits for consent: the identifier known now goes out.
    void PrepareQueueByName(const std::string& queueName, bool cache) override;
    // Detaches from the controllers, the configuration and the consent service.
    void Deinitialize() override;
    Engine::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(std::string promotedAppId, AdUnit adUnit,
                                                                            std::uint16_t fidelityType) override;
    void AttachMoreGamesController(IMoreGamesController* controller) override;

    const std::string& Idfa() const { return idfa_; }
    const std::string& AppId() const { return appId_; }
    const MoreGamesWaterfallSource* MoreGames() const { return moreGamesWaterfallSource_.get(); }
    // Null before an answer of that queue was read.
    const CrossPromoWaterfallResponse* LastResponse(const std::string& queueName) const;
    CrossPromoWaterfallQuery GetQuery(const std::string& queueName) const;

    // Queue name -> raw text of its last answer (nothing after a failed
    // request); for the framework set-up, shared by its sources.
    static std::map<std::string, std::optional<std::string>>& CachedWaterfallsResponses();
    // "cross-promo-" + name + "-cached-response.json"; empty for a name that may not name a file.
    static std::string CacheFileName(const std::string& queueName);
    // Wider than high; a square screen by its orientation (automatic rotation: the device's).
    static bool IsLandscape(const Engine::Device& device);
    static std::optional<WaterfallEntry> ConvertToWaterfallEntry(const QueueItem* item, AdUnit unit,
                                                                 const std::string& campaignId,
                                                                 const std::string& queueName,
                                                                 const ConversionFacts& facts);

private:
    void ProcessConsentStatus(Privacy::ConsentStatus status);
    void OnAdvertisingIdConsentChanged();
    Engine::Task<void> GetIdfaAndRequestAds();
    void QueryServiceForAds();
    Engine::Task<void> QueryForAdUnitsQueue(std::string queueName, bool cache);
    std::shared_ptr<CrossPromoWaterfallResponse> ParseResponse(const std::string& text) const;
    void ProcessQueueResponse(const std::string& queueName, std::shared_ptr<CrossPromoWaterfallResponse> response);
    void ProcessResponse(const CrossPromoQueue& queue, AdUnit unit, const std::string& campaignId,
                         const std::string& queueName);
    ConversionFacts CurrentConversionFacts();

    AdControllerLookup getAdController_;
    std::shared_ptr<CrossPromoWaterfallSourceConfigNode> configNode_;
    std::string idfa_ = ZeroIdfa;
    std::string idfv_;
    std::string appId_;
    Privacy::ConsentStatus lastConsentStatus_ = Privacy::ConsentStatus::Unknown;
    bool isFirstConsentCallback_ = true;
    std::unique_ptr<MoreGamesWaterfallSource> moreGamesWaterfallSource_;
    std::map<std::string, std::shared_ptr<CrossPromoWaterfallResponse>> lastResponses_;
    bool isInitialized_ = false;
    Engine::Subscription consentChanged_;
    // Expires with the source: answers still on their way end there.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace Lumora::CrossPromo::WaterfallSource
