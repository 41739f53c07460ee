/*
 * Fetches cross-promotion queues from a server and turns them into waterfall entries for the ad
 * unit controllers. Initialize settles the app id and the settings, then follows the
 * advertising-identifier consent, which decides whether an identifier or zeros go into the query.
 * QueryForAdUnitsQueue sends that query, and the answer passes through ParseResponse,
 * ProcessQueueResponse and ConvertToWaterfallEntry before a controller receives it.
 * PrepareQueueByName enters the same path for a named queue and can keep the answer on disk.
 * Deinitialize drops the settings, which stops an answer still under way short of the controllers.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSource.h"

#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/FileUtility.h"
#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceUtils.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/SignResponse.h"
#include "framework/modules/application_metadata/IApplicationMetadataService.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/cross_promotion_interface/IAdSignature.h"
#include "framework/modules/cross_promotion_interface/controller/IAdUnitController.h"
#include "framework/modules/cross_promotion_interface/model/Asset.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/ApplicationInfo.h"

namespace Lumora::CrossPromo::WaterfallSource {
namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;
using Serialization::Json::Json;

// The answer map lives for one framework set-up.
struct CachedWaterfallResponsesHolder {
    // Raw answer text by queue name. A nullopt records an answer that came back empty, as distinct
    // from a queue with no answer yet.
    std::map<std::string, std::optional<std::string>> responses;
};

const char* SourceUnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::Banner: return "Banner";
        case AdUnit::EmbeddedSquare: return "EmbeddedSquare";
        case AdUnit::InteractiveIcon: return "InteractiveIcon";
        case AdUnit::Interstitial: return "Interstitial";
        case AdUnit::Rewarded: return "Rewarded";
        case AdUnit::MoreGames: return "MoreGames";
    }
    // Reached only by a value outside the enum, so that the log line still gets a name.
    return "Unknown";
}

// What the log line shows of a converted entry.
struct ConvertedEntryLogRecord {
    std::optional<std::string> targetPlacement;
    std::optional<std::string> displayName;
    std::int32_t adUnit = 0;
    std::optional<std::string> campaignId;
    std::optional<std::string> creativeId;
    std::optional<std::string> bundleId;
    std::optional<std::string> vendorBundleId;
    std::optional<std::string> storeUrl;
    std::optional<std::string> webUrl;
    std::optional<std::string> utmSource;
    std::vector<std::string> contents;
    std::vector<std::string> clickUrls;
    std::vector<std::string> impressionUrls;

    ENGINE_FIELDS(ConvertedEntryLogRecord, targetPlacement, displayName, adUnit, campaignId, creativeId, bundleId,
                  vendorBundleId, storeUrl, webUrl, utmSource, contents, clickUrls, impressionUrls)
};

// Copies the entry into a record of plain fields and prints that as JSON. The finished text goes
// through MaskIdentifiers because the click and impression addresses are part of it and the result
// is written to the log.
std::string DescribeConvertedEntry(const WaterfallEntry& entry) {
    ConvertedEntryLogRecord record;
    record.targetPlacement = entry.targetPlacement;
    record.displayName = entry.displayName;
    record.adUnit = static_cast<std::int32_t>(entry.adUnit);
    record.campaignId = entry.campaignId;
    record.creativeId = entry.creativeId;
    record.bundleId = entry.bundleId;
    record.vendorBundleId = entry.vendorBundleId;
    record.storeUrl = entry.storeUrl;
    record.webUrl = entry.webUrl;
    record.utmSource = entry.utmSource;
    for (const Content& content : entry.contents.value_or(std::vector<Content>{})) {
        // A missing page or video is shown as a dash, so an embedded square, which has no page,
        // reads as a dash, a bar and the video's address.
        const Asset* host = content.HtmlAsset();
        const Asset* video = content.VideoAsset();
        record.contents.push_back((host ? host->RemoteUri : std::string("-")) + " | " +
                                  (video ? video->RemoteUri : std::string("-")));
    }
    record.clickUrls = entry.clickUrls.value_or(std::vector<std::string>{});
    record.impressionUrls = entry.impressionUrls.value_or(std::vector<std::string>{});
    const Utility::ReflectionUtility plainRecords;
    return TrackingUrlPolicy::MaskIdentifiers(Json::SerializeToString(record, plainRecords, true));
}

// The pointers lead into the given vector and keep its order; they hold only while that vector is
// neither changed nor destroyed.
std::vector<const QueueAsset*> AssetsOfFormat(const std::vector<QueueAsset>& assets, const char* format) {
    std::vector<const QueueAsset*> found;
    for (const QueueAsset& asset : assets)
        if (asset.adUnitFormat == format) found.push_back(&asset);
    return found;
}

// Interstitial and rewarded: landscape lists where the screen is and they
// exist, each list falling back on its own; pairs up to the shorter list,
// then each split page alone.
void AddPagedContents(std::vector<Content>& contents, const std::vector<QueueAsset>& assets, bool landscape,
                      const char* htmlLandscape, const char* videoLandscape, const char* html, const char* video) {
    // With landscape pages but no landscape videos, the landscape pages end up paired with the
    // ordinary videos.
    std::vector<const QueueAsset*> pages = landscape ? AssetsOfFormat(assets, htmlLandscape) : std::vector<const QueueAsset*>{};
    std::vector<const QueueAsset*> videos = landscape ? AssetsOfFormat(assets, videoLandscape) : std::vector<const QueueAsset*>{};
    if (pages.empty()) pages = AssetsOfFormat(assets, html);
    if (videos.empty()) videos = AssetsOfFormat(assets, video);
    // Three pages and two videos give the pairs 0-0 and 1-1; page 2 has no partner and is used
    // only if the next loop finds it split.
    for (std::size_t i = 0; i < pages.size() && i < videos.size(); ++i)
        contents.emplace_back(CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*pages[i]),
                              CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*videos[i]));
    // A split page that was paired above is added again here without a video. With three pages,
    // two videos and pages 0 and 2 split, the list ends with four contents.
    for (const QueueAsset* page : pages)
        if (page->isSplitScreen) contents.emplace_back(CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*page), nullptr);
}

void AddFramedContents(std::vector<Content>& contents, const std::vector<QueueAsset>& assets, const char* preferred,
                       const char* fallback, const std::string& container) {
    // The two formats are never mixed: a single asset of the preferred format is enough to leave
    // out all those of the fallback format. Each asset found gets its own page asset made from the
    // container.
    std::vector<const QueueAsset*> found = AssetsOfFormat(assets, preferred);
    if (found.empty()) found = AssetsOfFormat(assets, fallback);
    for (const QueueAsset* asset : found)
        contents.emplace_back(std::make_shared<Asset>(container), CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*asset));
}

// One filled queue is enough, whichever ad unit it belongs to. The result decides whether an
// answer may replace the stored one.
bool SourceAnswerHoldsCampaigns(const CrossPromoWaterfallResponse& response) {
    if (!response.queues) return false;
    for (const CrossPromoQueue& queue : *response.queues)
        if (queue.queue && !queue.queue->empty()) return true;
    return false;
}

std::filesystem::path SourceCacheFilePath(const std::string& fileName) {
    return std::filesystem::path(Host::Application::PersistentDataPath()) / fileName;
}

// Whole or not at all: a temporary file renamed onto the cache file.
void WriteSourceCacheFile(const std::string& fileName, const std::string& text) {
    // The temporary file sits beside the cache file, so the rename stays within one directory and
    // need not copy across file systems.
    const std::filesystem::path path = SourceCacheFilePath(fileName);
    const std::filesystem::path temporary = path.string() + ".tmp";
    const Engine::FileStatus written = Engine::FileUtility::WriteText(temporary, text);
    std::error_code error;
    if (written.Ok()) std::filesystem::rename(temporary, path, error);
    // The rename is tried only after a complete write. If either step fails, the temporary file is
    // removed and the earlier cache file stays as it was; the caller is not told, since losing the
    // cache does not spoil the answer in hand.
    if (!written.Ok() || error) {
        std::filesystem::remove(temporary, error);
        Log::WarningFormat("{0} Could not store the answer in {1}.", CrossPromoWaterfallSource::LogPrefix, fileName);
    }
}

// A missing, unreadable or empty file gives nullopt alike, so a caller that does get text has
// something to parse.
std::optional<std::string> ReadSourceCacheFile(const std::string& fileName) {
    const std::filesystem::path path = SourceCacheFilePath(fileName);
    if (!Engine::FileUtility::FileExists(path)) return std::nullopt;
    auto text = Engine::FileUtility::ReadText(path);
    if (!text.Ok() || text.value.empty()) return std::nullopt;
    return text.value;
}

}  // namespace

CrossPromoWaterfallSource::CrossPromoWaterfallSource() = default;

CrossPromoWaterfallSource::~CrossPromoWaterfallSource() = default;

// Within a framework set-up the map belongs to that set-up. Outside one, a static map stands in,
// so callers get a usable reference either way.
std::map<std::string, std::optional<std::string>>& CrossPromoWaterfallSource::CachedWaterfallsResponses() {
    if (!::Core::IsSetUp()) {
        static std::map<std::string, std::optional<std::string>> outsideSetUp;
        return outsideSetUp;
    }
    return ::Core::SetUpShared<CachedWaterfallResponsesHolder>().responses;
}

// Accepts letters, digits, underscore and hyphen only, so a queue name cannot add a path separator
// or a dot to the file name. The name "extra-1" gives "cross-promo-extra-1-cached-response.json",
// while "a/b" and the empty name give an empty string, which the caller takes as "do not cache".
std::string CrossPromoWaterfallSource::CacheFileName(const std::string& queueName) {
    if (queueName.empty()) return {};
    for (char c : queueName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
    return "cross-promo-" + queueName + "-cached-response.json";
}

// The order counts: the lookup, the settings and the app id must be in place before the consent
// part, since that may send the first query before this method returns.
void CrossPromoWaterfallSource::Initialize(AdControllerLookup getAdController) {
    moreGamesWaterfallSource_ = std::make_unique<MoreGamesWaterfallSource>();
    getAdController_ = std::move(getAdController);
    auto config = ::Core::Config();
    configNode_ = config ? config->GetConfigNode<CrossPromoWaterfallSourceConfigNode>(
                               CrossPromoWaterfallSourceConfigNode::ConfigKey)
                         : nullptr;
    // A missing node is replaced by one with default settings, so after this line a null
    // configNode_ means that the source was deinitialized.
    if (!configNode_) configNode_ = std::make_shared<CrossPromoWaterfallSourceConfigNode>();

    appId_.clear();
    if (auto metadata = ::Core::GetService<Metadata::IApplicationMetadataService>())
        appId_ = metadata->StoreApplicationIdentifier();
    // The platform's own identifier is the second choice. If this is empty too, QueryServiceForAds
    // refuses to ask.
    if (appId_.empty())
        if (Engine::World* world = ::Core::World()) appId_ = world->GetSystem<Platform::ApplicationInfo>().identifier();
    idfv_.clear();
    // Lets the first status through even if it equals the one kept from an earlier initialization;
    // otherwise a second Initialize with unchanged consent would send no query.
    isFirstConsentCallback_ = true;

    auto consent = ::Core::GetService<Privacy::IConsentService>();
    auto advertisingId = ::Core::GetService<AdvertisingId::IAdvertisingIdService>();
    // Drops the subscription of an earlier Initialize, so that one consent change is not handled
    // twice.
    consentChanged_.Reset();
    if (consent && advertisingId) {
        // No early fetch to warm the identifier up: the platform is asked only
        // after the legal consent, when the identifier consent is asked for.
        consentChanged_ = consent->ConsentChanged().Subscribe([this](ConsentType type) {
            if (Privacy::Intersects(type, ConsentType::AdvertisingIdentifier)) OnAdvertisingIdConsentChanged();
        });
        // The present status is read right away, because consent settled earlier may bring no
        // further change event.
        OnAdvertisingIdConsentChanged();
        return;
    }
    Log::WarningFormat("{0} Consent Service implementation is not available in project. App might be liable for using "
                       "IDFA w/o consent.",
                       LogPrefix);
    // Without a consent answer the identifier stays zeros.
    idfa_ = ZeroIdfa;
    QueryServiceForAds();
}

// The event tells only which type changed, so the status is read anew from the service. With no
// service or no matching consent it stays Unknown, which keeps the source waiting.
void CrossPromoWaterfallSource::OnAdvertisingIdConsentChanged() {
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    ConsentStatus status = ConsentStatus::Unknown;
    if (consent) {
        const auto consents = consent->GetConsents(ConsentType::AdvertisingIdentifier);
        if (!consents.empty()) status = consents.front().Status();
    }
    ProcessConsentStatus(status);
}

// Queries at most once per change of status. Granted first fetches the identifier, Unknown waits
// for a later event, and Denied and Unavailable go on with zeros. Going from Unknown to Denied
// sends one query; a second Denied event is stopped by the comparison at the top.
void CrossPromoWaterfallSource::ProcessConsentStatus(ConsentStatus status) {
    if (status == lastConsentStatus_ && !isFirstConsentCallback_) {
        Log::InfoFormat("{0} consent status not actually changed", LogPrefix);
        return;
    }
    isFirstConsentCallback_ = false;
    lastConsentStatus_ = status;
    Log::InfoFormat("{0} Processing consent status change, new status is {1}.", LogPrefix, Privacy::ToString(status));
    switch (status) {
        // Returns here because the fetch sends the query itself once the identifier is known;
        // falling through would overwrite it with zeros and query too early.
        case ConsentStatus::Granted: GetIdfaAndRequestAds().Forget(); return;
        case ConsentStatus::Unknown:
            Log::InfoFormat("{0} Ads will not be initialized yet. Waiting for advertising identifier consent resolution...",
                            LogPrefix);
            return;
        case ConsentStatus::Unavailable:
            Log::WarningFormat("{0} Advertising identifier consent is unavailable. Ads will be initialized without "
                               "advertising identifier.",
                               LogPrefix);
            break;
        case ConsentStatus::Denied: break;
    }
    // Also replaces an identifier kept from an earlier grant, so the queries built after a refusal
    // carry zeros.
    idfa_ = ZeroIdfa;
    QueryServiceForAds();
}

// Runs detached from its caller, so the object may be destroyed during the wait. The weak pointer
// to lifetime_ is a local of the coroutine and can still be checked then.
Engine::Task<void> CrossPromoWaterfallSource::GetIdfaAndRequestAds() {
    std::weak_ptr<const bool> alive = lifetime_;
    std::string error;
    std::string id;
    try {
        auto service = ::Core::GetService<CrossPromoService>();
        if (!service) throw std::runtime_error("the cross-promotion service is not running");
        id = co_await service->GetAdvertisingId();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Must come before any member is touched, on the failure path as well.
    if (alive.expired()) co_return;
    if (!error.empty()) {
        Log::ErrorFormat("{0} Error fetching Advertising Identifier. {1}.", LogPrefix, error);
        // A failed fetch ends here without a query; it is not treated like a refusal, which would
        // query with zeros.
        co_return;
    }
    // An empty identifier counts as none and becomes zeros, so the query carries a value in either
    // case.
    idfa_ = id.empty() ? std::string(ZeroIdfa) : id;
    QueryServiceForAds();
}

// Sends the default queue's query and the more-games query, each under its own settings. An empty
// app id stops both. After Deinitialize the settings are null, so an identifier that arrives late
// leads to no query.
void CrossPromoWaterfallSource::QueryServiceForAds() {
    Log::InfoFormat("{0} Querying service for ads ", LogPrefix);
    if (appId_.empty()) {
        Log::WarningFormat("{0} App Id is not set . Won't query service for ads.", LogPrefix);
        return;
    }
    if (!configNode_) return;
    // Banners alone never ask for the queue.
    if (configNode_->queryForEmbeddedSquare || configNode_->queryForInterstitials || configNode_->queryForRewarded ||
        configNode_->queryForInteractiveIcons)
        QueryForAdUnitsQueue(DefaultQueueName, false).Forget();
    if (configNode_->queryForMoreGames && moreGamesWaterfallSource_)
        moreGamesWaterfallSource_->QueryForMoreGames(appId_, idfa_, idfv_);
}

// Asks for one queue by name, whatever the queryFor settings say; those are applied later, when
// the answer is shared out among the ad units. With caching on, the answer may be stored on disk
// or replaced by the stored one.
void CrossPromoWaterfallSource::PrepareQueueByName(const std::string& queueName, bool cache) {
    if (!configNode_) {
        Log::WarningFormat("{0} Queue {1} asked for before the source was initialized.", LogPrefix, queueName);
        return;
    }
    QueryForAdUnitsQueue(queueName, cache).Forget();
}

// Built afresh for each query, so it carries the identifier and the screen size of that moment.
CrossPromoWaterfallQuery CrossPromoWaterfallSource::GetQuery(const std::string& queueName) const {
    CrossPromoWaterfallQuery query;
    query.productId = appId_;
    query.queueName = queueName;
    query.idfa = idfa_;
    // Set only when there is a value; otherwise the field keeps its default.
    if (!idfv_.empty()) query.idfv = idfv_;
    const std::string region = Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName();
    // The same two-letter code fills both region and country.
    query.userRegion = region;
    query.userCountry = region;
    query.osType = CrossPromoWaterfallSourceUtils::GetPlatformID(configNode_.get());
    query.supportedClickTargets = CrossPromoWaterfallSourceUtils::GetSupportedClickTargets();
    query.adUnits = configNode_ ? configNode_->GetSupportedAdUnits() : CrossPromoWaterfallSourceConfigNode().GetSupportedAdUnits();
    // Without a world the screen and device fields keep their defaults and the query can still be
    // sent.
    if (const Engine::World* world = ::Core::World()) {
        const Engine::Device& device = world->device();
        query.resolution = CrossPromoScreenResolution{device.ScreenWidth(), device.ScreenHeight()};
        query.osVersion = device.OperatingSystem();
        query.deviceModel = device.DeviceModel();
    }
    return query;
}

// The queue name is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first wait. An answer with campaigns is used and, with caching
// on, stored. With caching on, an answer without campaigns gives way to the stored one if that can
// be parsed. With caching off, any answer that parses is used.
Engine::Task<void> CrossPromoWaterfallSource::QueryForAdUnitsQueue(std::string queueName, bool cache) {
    std::weak_ptr<const bool> alive = lifetime_;
    Log::InfoFormat("{0} Querying for ad units, queueName: {1}.", LogPrefix, queueName);
    const std::string fileName = cache ? CacheFileName(queueName) : std::string();
    if (cache && fileName.empty()) {
        Log::WarningFormat("{0} Queue name `{1}` cannot name a file; its answer is not cached.", LogPrefix, queueName);
        // Only the caching is given up; the query itself is still sent.
        cache = false;
    }
    std::string error;
    try {
        if (!configNode_) co_return;
        const CrossPromoWaterfallQuery query = GetQuery(queueName);
        NetworkHandler handler;
        const std::string text = co_await handler.SendJsonPostAsync(
            configNode_->ServiceUrl(), CrossPromoWaterfallSourceConfigNode::QueueApiRoute, query, LogPrefix, cache);
        // The object may have gone during the wait, so nothing of it may be used before this
        // check.
        if (alive.expired()) co_return;
        // Looked up only after the wait, because the map belongs to a set-up that may have changed
        // in the meantime.
        auto& cached = CachedWaterfallsResponses();
        cached[queueName] = text.empty() ? std::nullopt : std::optional<std::string>(text);
        std::shared_ptr<CrossPromoWaterfallResponse> answer = text.empty() ? nullptr : ParseResponse(text);
        const bool holdsCampaigns = answer && SourceAnswerHoldsCampaigns(*answer);
        // Only an answer with campaigns replaces the stored one.
        if (holdsCampaigns && cache) WriteSourceCacheFile(fileName, text);
        // Without caching, an answer lacking campaigns is passed on too, so that each ad unit
        // asked for gets its no-fill line in the log.
        if (holdsCampaigns || (answer && !cache)) {
            ProcessQueueResponse(queueName, answer);
            co_return;
        }
        if (cache) {
            if (std::optional<std::string> stored = ReadSourceCacheFile(fileName)) {
                Log::InfoFormat("{0} Using the stored answer of queue {1}.", LogPrefix, queueName);
                // The map now holds the stored text in place of the answer just received, so that
                // it matches what is processed next.
                cached[queueName] = stored;
                if (auto storedAnswer = ParseResponse(*stored)) {
                    ProcessQueueResponse(queueName, storedAnswer);
                    co_return;
                }
            }
        }
        // Reached only with caching on and no usable stored answer. The answer without campaigns
        // is then processed after all; if there was none that parsed, nothing happens.
        if (answer) ProcessQueueResponse(queueName, answer);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // An exception's text may quote the request, so it is masked before it reaches the log.
    if (!error.empty())
        Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", LogPrefix,
                         TrackingUrlPolicy::MaskIdentifiers(error));
}

// Gives null both for text that cannot be parsed and for a body that is itself null, so callers
// need a single check. Parse errors are logged here and do not reach the caller.
std::shared_ptr<CrossPromoWaterfallResponse> CrossPromoWaterfallSource::ParseResponse(const std::string& text) const {
    std::shared_ptr<CrossPromoWaterfallResponse> response;
    try {
        const Utility::ReflectionUtility plainRecords;
        response = Json::DeserializeFromString<CrossPromoWaterfallResponse>(text, plainRecords);
    } catch (const std::exception& e) {
        Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", LogPrefix, std::string(e.what()));
        return nullptr;
    }
    if (!response) Log::InfoFormat("{0} Queue response was successful, but the response body is null!", LogPrefix);
    return response;
}

void CrossPromoWaterfallSource::ProcessQueueResponse(const std::string& queueName,
                                                     std::shared_ptr<CrossPromoWaterfallResponse> response) {
    // Kept before any check, so LastResponse also returns an answer that came after Deinitialize.
    // The response must not be null, as it is dereferenced next; the callers test for that.
    lastResponses_[queueName] = response;
    // A differing app id is only reported; the answer is still processed.
    if (response->productId.value_or("") != appId_)
        Log::WarningFormat("{0} Queue response has a different app id than queried!. Queried: `{1}` Got: `{2}`", LogPrefix,
                           appId_, response->productId.value_or(""));
    // Deinitialize may have run while the query was under way.
    if (!configNode_) {
        Log::WarningFormat("{0} Service has been de-initialized before the response has arrived from the server, "
                           "therefore it cannot be processed.",
                           LogPrefix);
        return;
    }
    // Banners are listed although they never start a query alone: when another unit has caused
    // one, a banner queue in the same answer is used if queryForBanners is set.
    const std::pair<AdUnit, bool> units[] = {
        {AdUnit::Banner, configNode_->queryForBanners},
        {AdUnit::EmbeddedSquare, configNode_->queryForEmbeddedSquare},
        {AdUnit::InteractiveIcon, configNode_->queryForInteractiveIcons},
        {AdUnit::Interstitial, configNode_->queryForInterstitials},
        {AdUnit::Rewarded, configNode_->queryForRewarded},
    };
    // The waterfall id of the answer becomes the campaign id of every entry made from it.
    const std::string campaignId = response->waterfallId.value_or("");
    for (const auto& [unit, asked] : units) {
        if (!asked) continue;
        const CrossPromoQueue* queue = CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(*response, unit);
        if (queue && queue->queue && !queue->queue->empty())
            ProcessResponse(*queue, unit, campaignId, queueName);
        else
            Log::WarningFormat("{0} No Fill. Response for {1} was successful, but the queue is empty.", LogPrefix,
                               SourceUnitName(unit));
    }
    // Set once an answer has been gone through, even if no unit had a fill.
    isInitialized_ = true;
}

// Gathers what the conversion needs from the device and the settings, once per queue, so that all
// its entries are judged by the same orientation and platform. Without a world or settings the
// matching facts keep their defaults.
CrossPromoWaterfallSource::ConversionFacts CrossPromoWaterfallSource::CurrentConversionFacts() {
    ConversionFacts facts;
    if (const Engine::World* world = ::Core::World()) facts.landscape = IsLandscape(world->device());
    facts.platformId = CrossPromoWaterfallSourceUtils::GetPlatformID(configNode_.get());
    if (configNode_) facts.bannerHtmlContainer = configNode_->bannerHtmlContainer;
    return facts;
}

// Converts one unit's queue and hands the result to that unit's controller. The inner queue must
// be present, as it is dereferenced without a check; ProcessQueueResponse makes sure of that.
void CrossPromoWaterfallSource::ProcessResponse(const CrossPromoQueue& queue, AdUnit unit, const std::string& campaignId,
                                                const std::string& queueName) {
    const std::vector<QueueItem>& items = *queue.queue;
    Log::InfoFormat("{0} processing {1} response {2} count.", LogPrefix, SourceUnitName(unit), items.size());
    IAdUnitController* controller = getAdController_ ? getAdController_(unit) : nullptr;
    if (controller == nullptr) {
        Log::ErrorFormat("{0} Could not communicate with Ad Controller to set waterfalls data", LogPrefix);
        return;
    }
    const ConversionFacts facts = CurrentConversionFacts();
    std::vector<WaterfallEntry> entries;
    for (const QueueItem& item : items) {
        // Caught per item, so that one malformed ad does not cost the unit its others.
        try {
            if (auto entry = ConvertToWaterfallEntry(&item, unit, campaignId, queueName, facts))
                entries.push_back(std::move(*entry));
        } catch (const std::exception& e) {
            Log::WarningFormat("{0} Malformed ad metadata. The ad will be skipped. Error: {1}", LogPrefix,
                               std::string(e.what()));
        }
    }
    const std::array<Log::FormatArg, 4> args{LogPrefix, SourceUnitName(unit), items.size(), entries.size()};
    Log::InfoFormat("{0} {1} processing queue of items {2} found {3} waterfall items.",
                    std::span<const Log::FormatArg>(args));
    // Called even when no entry was left. Of five items with two skipped the controller gets
    // three, in the order of the queue.
    controller->SetWaterfallsData(entries);
}

// The longer side decides where the sides differ: 1920 by 1080 is landscape, 1080 by 1920 is not.
// Only a square screen, say 1000 by 1000, goes on to the orientation settings.
bool CrossPromoWaterfallSource::IsLandscape(const Engine::Device& device) {
    if (device.ScreenWidth() != device.ScreenHeight()) return device.ScreenWidth() > device.ScreenHeight();
    const auto screen = device.Orientation();
    if (screen == Engine::ScreenOrientation::LandscapeLeft || screen == Engine::ScreenOrientation::LandscapeRight)
        return true;
    // A fixed orientation other than the two landscape ones is final. Only under auto-rotation
    // does the way the device is held count.
    if (screen != Engine::ScreenOrientation::AutoRotation) return false;
    const auto held = device.PhysicalOrientation();
    return held == Engine::DeviceOrientation::LandscapeLeft || held == Engine::DeviceOrientation::LandscapeRight;
}

// Builds one entry from a queue item, or gives nullopt if the item is null, has no assets, yields
// no content for this unit, yields an invalid content, or has no usable click target. The screen
// and platform come in through facts, so this step does not ask the device itself.
std::optional<WaterfallEntry> CrossPromoWaterfallSource::ConvertToWaterfallEntry(const QueueItem* item, AdUnit unit,
                                                                                  const std::string& campaignId,
                                                                                  const std::string& queueName,
                                                                                  const ConversionFacts& facts) {
    if (item == nullptr) {
        Log::WarningFormat("{0} Malformed ad during processing. Queue returned missing element.", LogPrefix);
        return std::nullopt;
    }
    WaterfallEntry entry;
    entry.targetPlacement = queueName;
    entry.displayName = item->productName;
    entry.adUnit = unit;
    entry.campaignId = campaignId;
    entry.creativeId = item->creativeId;
    entry.creativeName = item->creativeName;
    const std::string productName = item->productName.value_or("");
    const std::string productId = item->productId.value_or("");
    if (!item->assets || item->assets->empty()) {
        Log::WarningFormat("{0} Malformed ad during processing id: {1}. The ad does not contain assets, therefore it "
                           "cannot be displayed and will be skipped.",
                           LogPrefix, productId);
        return std::nullopt;
    }
    const std::vector<QueueAsset>& assets = *item->assets;
    std::vector<Content> contents;
    switch (unit) {
        // Video only: the page is left null, unlike the banner and icon cases, which put the
        // container page around their asset.
        case AdUnit::EmbeddedSquare:
            for (const QueueAsset* asset : AssetsOfFormat(assets, EmbeddedVideoFormat))
                contents.emplace_back(nullptr, CrossPromoWaterfallSourceUtils::CreateFromQueueModel(*asset));
            break;
        case AdUnit::Banner:
            AddFramedContents(contents, assets, HdBannerFormat, SdBannerFormat, facts.bannerHtmlContainer);
            break;
        case AdUnit::InteractiveIcon:
            AddFramedContents(contents, assets, BigInteractiveIconsFormat, SmallInteractiveIconsFormat,
                              facts.bannerHtmlContainer);
            break;
        case AdUnit::Interstitial:
            AddPagedContents(contents, assets, facts.landscape, HtmlInterstitialFormatLandscape,
                             VideoInterstitialFormatLandscape, HtmlInterstitialFormat, VideoInterstitialFormat);
            break;
        case AdUnit::Rewarded:
            AddPagedContents(contents, assets, facts.landscape, HtmlRewardedFormatLandscape, VideoRewardedFormatLandscape,
                             HtmlRewardedFormat, VideoRewardedFormat);
            break;
        // More games has a source of its own. Here it yields no content, so the entry is dropped
        // by the check below.
        case AdUnit::MoreGames: break;
    }
    if (contents.empty()) {
        Log::WarningFormat("{0} The entry does not have video content! The entry will be skipped. ProductName: {1}. "
                           "ProductId: {2} ",
                           LogPrefix, productName, productId);
        return std::nullopt;
    }
    // A single invalid content rejects the whole entry, even if its other contents are valid.
    for (const Content& content : contents) {
        if (content.IsValid()) continue;
        Log::WarningFormat("{0} The entry has malformed data. The entry will be skipped. ProductName: {1}. ProductId: {2}",
                           LogPrefix, productName, productId);
        return std::nullopt;
    }
    entry.contents = std::move(contents);
    // A local copy, and the target pointer chosen below leads into it, so it has to live until the
    // entry is filled.
    const CrossPromoClickTarget targets = item->clickTargets.value_or(CrossPromoClickTarget{});
    entry.appStoreProductPageId = targets.appStore ? targets.appStore->productPageId.value_or("") : std::string();
    entry.webUrl = targets.web ? targets.web->url.value_or("") : std::string();
    std::vector<std::string> impressions, clicks;
    if (item->analytics) {
        // A tracked item without an address still adds an empty string, so the list has as many
        // elements as the answer gave.
        for (const auto& tracked : item->analytics->onImpression.value_or(std::vector<CrossPromoAnalyticsItem>{}))
            impressions.push_back(tracked.uri.value_or(""));
        for (const auto& tracked : item->analytics->onClick.value_or(std::vector<CrossPromoAnalyticsItem>{}))
            clicks.push_back(tracked.uri.value_or(""));
    }
    entry.impressionUrls = std::move(impressions);
    entry.clickUrls = std::move(clicks);

    // A store's own target is taken only if the platform matches and the target is present;
    // everything else goes to Google Play. On "amazon" with only a Google Play target, the entry
    // gets the Google Play address and vendor id. On "android" with only an Amazon target, no
    // target is found and the entry is skipped.
    const CrossPromoAndroidTarget* target = nullptr;
    if (facts.platformId == "amazon" && targets.amazonStore) {
        target = &*targets.amazonStore;
        entry.vendorBundleId = CrossPromoWaterfallSourceUtils::AmazonStore;
    } else if (facts.platformId == "samsung" && targets.samsungStore) {
        target = &*targets.samsungStore;
        entry.vendorBundleId = CrossPromoWaterfallSourceUtils::SamsungStore;
    } else {
        entry.vendorBundleId = CrossPromoWaterfallSourceUtils::GooglePlayStore;
        if (targets.googlePlay) {
            target = &*targets.googlePlay;
            if (facts.platformId != "android")
                Log::InfoFormat("{0} Source platform is {1}, but click targets for this platform were not included. "
                                "Defaulting to Google Play Store.",
                                LogPrefix, facts.platformId);
        }
    }
    if (target == nullptr) {
        Log::ErrorFormat("{0} There is missing a click target. The entry will be skipped! ProductName: {1}. ProductId: {2}",
                         LogPrefix, productName, productId);
        return std::nullopt;
    }
    entry.useDefaultPage = target->useDefaultPage;
    entry.storeUrl = target->url;
    // A missing and an empty source are treated alike, and both give the default.
    entry.utmSource = target->utmSource.value_or("").empty() ? std::string(DefaultUtmSource) : *target->utmSource;
    entry.bundleId = target->bundleId;
    // The bundle id also serves as the entry's internal id.
    entry.internalId = target->bundleId;
    entry.mediaType = "app";
    Log::InfoFormat("{0} converted waterfall entry {1}.", LogPrefix, DescribeConvertedEntry(entry));
    return entry;
}

// Queries under way are not cancelled. They find the settings gone when they arrive and stop
// before reaching a controller. The responses already received stay readable through LastResponse.
void CrossPromoWaterfallSource::Deinitialize() {
    getAdController_ = nullptr;
    configNode_.reset();
    // A later consent change finds nothing to do here.
    consentChanged_.Reset();
}

// Answers at once with a default-made SignResponse; the three arguments do not affect it.
Engine::Task<std::shared_ptr<IAdSignature>> CrossPromoWaterfallSource::GetSkAdNetworkSignatureAsync(std::string, AdUnit,
                                                                                                   std::uint16_t) {
    co_return std::make_shared<SignResponse>();
}

// Has an effect only after Initialize, which creates the more-games source. A further Initialize
// creates a new one, so the controller has to be attached again.
void CrossPromoWaterfallSource::AttachMoreGamesController(IMoreGamesController* controller) {
    if (moreGamesWaterfallSource_) moreGamesWaterfallSource_->AttachController(controller);
}

// Gives null for a queue without a processed answer. The map keeps ownership, and the next answer
// for the same queue replaces the object, so the pointer should not be kept across queries.
const CrossPromoWaterfallResponse* CrossPromoWaterfallSource::LastResponse(const std::string& queueName) const {
    auto it = lastResponses_.find(queueName);
    return it == lastResponses_.end() ? nullptr : it->second.get();
}

}  // namespace Lumora::CrossPromo::WaterfallSource
