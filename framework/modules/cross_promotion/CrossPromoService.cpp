/*
 * Runs the cross-promotion ads: it creates a filter, a campaign source, impression targets and a
 * click target from registered types and joins them to one controller per ad unit. Initialize
 * reads the configuration first because the later steps depend on it, and PrepareQueues then gives
 * the source access to the controllers. Ad requests go to the unit's controller, under the offline
 * queue name while the network is down. Clicks go to one target; impressions are offered by
 * descending priority until a target answers true. The impression and identifier coroutines watch
 * lifetime_ to notice the service's destruction during a wait.
 */
#include "framework/modules/cross_promotion/CrossPromoService.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <set>
#include <stdexcept>

#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/cross_promotion/android/TrackingEventsAndroid.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/IAdFilter.h"
#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"
#include "framework/modules/cross_promotion_interface/click/IClickTarget.h"
#include "framework/modules/cross_promotion_interface/source/IMoreGamesWaterfallSource.h"
#include "framework/modules/cross_promotion_interface/source/IWaterfallsSource.h"
#include "framework/modules/cross_promotion_interface/tracking/IImpressionTarget.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

namespace {

// Rethrowing is the standard way to look inside an exception_ptr. A null pointer and a thrown
// object not derived from std::exception both end in the fallback text.
std::string CrossPromoErrorText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

// The concrete registered classes implementing I, in discovery order.
template <class I>
std::vector<const Utility::TypeInfo*> CrossPromoImplementations(const Utility::ReflectionUtility& types) {
    const Utility::TypeInfo* contract = types.TypeOf<I>();
    // An unregistered interface gives an empty list, so callers treat it just like a contract that
    // nobody implements.
    if (contract == nullptr) return {};
    return types.GetInheritingTypes(*contract);
}

}  // namespace

CrossPromoService::CrossPromoService() = default;

CrossPromoService::~CrossPromoService() = default;

// A registry given through SetTypes wins over the one from Core. Initialize checks the result for
// null.
const Utility::ReflectionUtility* CrossPromoService::Types() const { return types_ ? types_ : ::Core::Types(); }

// The more-games controller gets the hook separately from the list of base pointers, so all six
// units report to it.
void CrossPromoService::SetControllerLifecycleHook(const AdUnitControllerBase::LifecycleHook& hook) {
    for (AdUnitControllerBase* controller : std::initializer_list<AdUnitControllerBase*>{
             &embeddedSquareController_, &interstitialController_, &bannerController_, &rewardedController_,
             &interactiveIconsController_})
        controller->SetLifecycleHook(hook);
    moreGamesController_.SetLifecycleHook(hook);
}

// isInitialized_ turns true only near the end, so each early return leaves the service
// uninitialised and a later call starts from the top. The early returns all come before the
// impression targets are created, so such a retry does not append them twice.
void CrossPromoService::Initialize() {
    if (isInitialized_) {
        // A second run would create every target again beside the first ones.
        Log::Warning("[CP] CrossPromoService is already initialized; Initialize ignored.");
        return;
    }
    auto config = ::Core::Config();
    // A missing configuration and a missing node are handled alike: both leave configNode_ null
    // and stop here.
    configNode_ = config ? config->GetConfigNode<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigKey) : nullptr;
    if (!configNode_) {
        Log::ErrorFormat("Config {0} was null. This breaks {1} initialization.", "CrossPromoConfigNode",
                         "CrossPromoService");
        return;
    }
    // The download limit and the tracking hosts are applied before the source exists, so they
    // already hold when it starts to work.
    assetsDownloadManager_.SetMaximumActiveDownloads(configNode_->maximumConcurrentDownloads);
    ApplyTrackingHosts();
    if (configNode_->waterfallsSource.empty()) {
        Log::Error("Could not initialize Cross-Promotion service. The waterfall source is not set!");
        return;
    }
    const Utility::ReflectionUtility* types = Types();
    if (types == nullptr) {
        Log::Error("Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to IWaterfallsSource!");
        return;
    }
    CreateAdFilter(*types);
    // Of the four creation steps only this one ends the start-up on failure. A missing filter,
    // impression target or click target leaves the service usable in part.
    if (!CreateWaterfallsSource(*types)) return;
    CreateImpressionTargets(*types);
    if (adFilter_) adFilter_->Initialize();
    CreateClickTarget(*types);

    embeddedSquareController_.Initialize();
    bannerController_.Initialize();
    interstitialController_.Initialize();
    rewardedController_.Initialize();
    // The click target is handed over before the controller's own Initialize. It may be null here,
    // because CreateClickTarget only logs when it finds no implementation.
    moreGamesController_.SetClickTarget(clickTarget_);
    moreGamesController_.Initialize();
    interactiveIconsController_.Initialize();

    // Consent is optional for the start-up: without the service there is no subscription, and
    // changes go unnoticed.
    if (auto consent = ::Core::GetService<Privacy::IConsentService>()) {
        // The lambda captures this, so the subscription must not outlive the service. Deinitialize
        // resets it before the targets and controllers are shut down.
        consentChanged_ = consent->ConsentChanged().Subscribe([this](Privacy::ConsentType type) {
            // Consent types combine as bit flags, so a change covering several types at once also
            // passes, provided the advertising identifier is among them.
            if ((type & Privacy::ConsentType::AdvertisingIdentifier) != Privacy::ConsentType::None) OnConsentChanged();
        });
    }

    // Set before PrepareQueues, so code called back while the queues are being requested already
    // sees an initialised service.
    isInitialized_ = true;
    // With this option off, the source is created but not initialised until someone calls
    // PrepareQueues.
    if (configNode_->prepareQueuesOnInit) {
        Log::Info("[CP] Initialized.");
        PrepareQueues();
    } else {
        Log::Info("[CP] Initialized without queues.");
    }
}

// Needs configNode_ to be set; Initialize calls it only after the null check.
void CrossPromoService::ApplyTrackingHosts() const {
    TrackingUrlPolicy* policy = WaterfallSource::NetworkHandler::TrackingPolicy();
    if (!configNode_->trackingHosts) {
        Log::Warning("[CP] No trackingHosts configured: tracking requests may go to any https host.");
        // The empty list replaces any hosts that were set in the shared policy earlier.
        if (policy) policy->SetAllowedHosts({});
        return;
    }
    if (policy) policy->SetAllowedHosts(*configNode_->trackingHosts);
}

void CrossPromoService::CreateAdFilter(const Utility::ReflectionUtility& types) {
    adFilter_.reset();
    for (const Utility::TypeInfo* type : CrossPromoImplementations<IAdFilter>(types)) {
        adFilter_ = types.CreateInstance<IAdFilter>(type);
        // The first type in discovery order decides. Further implementations are ignored, even
        // when creating this one returned null.
        break;
    }
    if (!adFilter_) Log::Error("Could not find IAdFilter type in cross promotion service.");
}

bool CrossPromoService::CreateWaterfallsSource(const Utility::ReflectionUtility& types) {
    // Cleared first, so a failed attempt cannot leave the source of an earlier run in place.
    waterfallsSource_.reset();
    // Only a registered source type is ever constructed: the name may come from a remote patch.
    const Utility::TypeInfo* type = types.GetTypeIncludingFormerNames(configNode_->waterfallsSource);
    const Utility::TypeInfo* contract = types.TypeOf<IWaterfallsSource>();
    // The name must resolve to a registered, concrete class that implements the source interface.
    // A failed check and a creation that returns null both end in the same error below.
    if (type != nullptr && contract != nullptr && !type->IsAbstract() &&
        Utility::ReflectionUtility::InheritsOrImplements(*type, *contract))
        waterfallsSource_ = types.CreateInstance<IWaterfallsSource>(type);
    if (!waterfallsSource_) {
        Log::Error(
            "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to IWaterfallsSource!");
        return false;
    }
    return true;
}

void CrossPromoService::CreateImpressionTargets(const Utility::ReflectionUtility& types) {
    for (const Utility::TypeInfo* type : CrossPromoImplementations<IImpressionTarget>(types)) {
        auto target = types.CreateInstance<IImpressionTarget>(type);
        if (!target) continue;
        impressionTargets_.push_back(target);
        // Targets are initialised in discovery order, before the sort, so priority decides only
        // who is asked first about an impression.
        target->Initialize();
    }
    // Higher priority comes first, and the stable sort keeps discovery order among equals: A with
    // 1, B with 5 and C with 5 become B, C, A.
    std::stable_sort(impressionTargets_.begin(), impressionTargets_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

// Takes the first implementation found, as CreateAdFilter does. Without one, clicks are logged and
// answered with false.
void CrossPromoService::CreateClickTarget(const Utility::ReflectionUtility& types) {
    clickTarget_.reset();
    for (const Utility::TypeInfo* type : CrossPromoImplementations<IClickTarget>(types)) {
        clickTarget_ = types.CreateInstance<IClickTarget>(type);
        break;
    }
    if (!clickTarget_) {
        Log::ErrorFormat("The platform {0} does not have a proper implementation of IClickTarget!", PlatformName);
        return;
    }
    clickTarget_->Initialize();
}

bool CrossPromoService::PrepareQueues() {
    // Does nothing without a source, with one that already runs, or after an earlier request. No
    // code in this class sets areQueuesPrepared_ back to false, so the request is made at most
    // once per service object.
    if (!waterfallsSource_ || waterfallsSource_->IsInitialized() || areQueuesPrepared_) return false;
    Log::Info("[CP] Queues preparation has been requested...");
    // Raised before the source is called, so a nested call to PrepareQueues returns false instead
    // of starting again.
    areQueuesPrepared_ = true;
    // The source receives a lookup rather than the controllers themselves. The lookup captures
    // this, so it must not be used after the service is destroyed.
    waterfallsSource_->Initialize([this](AdUnit unit) { return &GetAdUnitController(unit); });
    if (configNode_ && configNode_->additionalQueues) {
        // Repeated names are requested once, in configured order: a, b, a asks for a and then b.
        std::set<std::string> requested;
        for (const auto& name : *configNode_->additionalQueues)
            if (requested.insert(name).second) waterfallsSource_->PrepareQueueByName(name, false);
    }
    // Requested whatever the configuration lists, because IsAdAvailable and GetAd switch to this
    // queue while the app is offline.
    waterfallsSource_->PrepareQueueByName(CrossPromoConfigNode::OfflineQueueName, true);
    // Support for more games is optional for a source, so it is discovered by a cast and its
    // absence is only logged.
    if (auto* moreGames = dynamic_cast<IMoreGamesWaterfallSource*>(waterfallsSource_.get()))
        moreGames->AttachMoreGamesController(&moreGamesController_);
    else
        Log::Info("[CP] current waterfallSource does not support MoreGames.");
    return true;
}

bool CrossPromoService::AreQueuesPrepared() const {
    return areQueuesPrepared_ || (waterfallsSource_ && waterfallsSource_->IsInitialized());
}

void CrossPromoService::Deinitialize() {
    // Stands before the initialised check, so a repeated Deinitialize still reaches the source,
    // while the steps below run once per successful Initialize.
    if (waterfallsSource_) waterfallsSource_->Deinitialize();
    if (!isInitialized_) return;
    consentChanged_.Reset();
    for (const auto& target : impressionTargets_) target->Deinitialize();
    // CreateImpressionTargets only appends, so without this a new Initialize would keep the old
    // targets beside the new ones.
    impressionTargets_.clear();
    if (clickTarget_) clickTarget_->Deinitialize();
    embeddedSquareController_.Deinitialize();
    bannerController_.Deinitialize();
    interstitialController_.Deinitialize();
    rewardedController_.Deinitialize();
    moreGamesController_.Deinitialize();
    interactiveIconsController_.Deinitialize();
    if (adFilter_) adFilter_->Deinitialize();
    assetsDownloadManager_.StopAllDownloads();
    // Dropped after the controllers have shut down, so they can still ask for their settings until
    // then. From here on GetAdUnitConfiguration returns null and its callers use their fallbacks.
    configNode_.reset();
    isInitialized_ = false;
}

IAdUnitController& CrossPromoService::GetAdUnitController(AdUnit adUnit) {
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return embeddedSquareController_;
        case AdUnit::Banner: return bannerController_;
        case AdUnit::Interstitial: return interstitialController_;
        case AdUnit::Rewarded: return rewardedController_;
        case AdUnit::MoreGames: return moreGamesController_;
        case AdUnit::InteractiveIcon: return interactiveIconsController_;
    }
    // Reached only by a value outside the enumeration. The switch has no default label, which lets
    // a compiler warn when a new unit is not handled.
    throw std::out_of_range("adUnit");
}

// The pointer leads into configNode_, so it must not be kept past Deinitialize. The unit is
// examined before the node, so an invalid unit throws even when there is no configuration.
const AdUnitConfiguration* CrossPromoService::GetAdUnitConfiguration(AdUnit adUnit) const {
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return configNode_ ? &configNode_->embeddedSquareConfiguration : nullptr;
        case AdUnit::Banner: return configNode_ ? &configNode_->bannerConfiguration : nullptr;
        case AdUnit::Interstitial: return configNode_ ? &configNode_->interstitialConfiguration : nullptr;
        case AdUnit::Rewarded: return configNode_ ? &configNode_->rewardedConfiguration : nullptr;
        case AdUnit::MoreGames: return configNode_ ? &configNode_->moreGamesConfiguration : nullptr;
        case AdUnit::InteractiveIcon: return configNode_ ? &configNode_->interactiveIconsConfiguration : nullptr;
    }
    throw std::out_of_range("adUnit");
}

std::string CrossPromoService::DefaultPlacement(AdUnit unit) const {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(unit);
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

int CrossPromoService::AdsDownloadedInAdvance(AdUnit unit) const {
    if (const AdUnitConfiguration* configuration = GetAdUnitConfiguration(unit))
        return configuration->adsDownloadedInAdvance;
    // Without a configuration the initial values of the structs apply. The embedded square reads
    // its own derived type, so a different default there is respected.
    return unit == AdUnit::EmbeddedSquare ? EmbeddedSquareAdUnitConfiguration{}.adsDownloadedInAdvance
                                          : AdUnitConfiguration{}.adsDownloadedInAdvance;
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit) {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
    // Without a configuration the placement is absent rather than empty; the overload below
    // answers false for both.
    return IsAdAvailable(adUnit, configuration ? std::optional(configuration->defaultPlacementIdentifier) : std::nullopt);
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit, const std::optional<std::string>& placement) {
    // Tested before the offline switch, so a request without a placement is refused even if the
    // offline queue could serve it.
    if (!placement || placement->empty()) return false;
    // Online, the placement "menu" is looked up as "menu"; offline, the same call asks for the
    // offline queue instead.
    return GetAdUnitController(adUnit).IsAdAvailableForPlacement(IsAppOffline() ? CrossPromoConfigNode::OfflineQueueName
                                                                                 : *placement);
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit) {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
    return GetAd(adUnit, configuration ? std::optional(configuration->defaultPlacementIdentifier) : std::nullopt);
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit, const std::optional<std::string>& placement) {
    const std::string name = placement.value_or(std::string());
    // Unlike IsAdAvailable, a request without a placement is not refused here: the empty name goes
    // to the controller unchanged, even offline.
    const bool replace = !name.empty() && IsAppOffline();
    return GetAdUnitController(adUnit).GetAdForPlacement(replace ? CrossPromoConfigNode::OfflineQueueName : name);
}

bool CrossPromoService::IsFullscreenAdCurrentlyDisplayed() {
    for (AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded,
                        AdUnit::MoreGames, AdUnit::InteractiveIcon}) {
        // Controllers that do not implement the fullscreen interface give null and are skipped.
        // The first one showing an ad ends the search.
        auto* fullscreen = dynamic_cast<IFullscreenAdController*>(&GetAdUnitController(unit));
        if (fullscreen && fullscreen->IsCurrentlyDisplayingFullscreenAd()) return true;
    }
    return false;
}

bool CrossPromoService::CanShowAd(const AdFilterArgs& args) {
    // Without a filter each ad passes, which matches a start-up that goes on when no filter type
    // is found.
    if (!adFilter_) return true;
    try {
        return adFilter_->IsTargetAppNotInstalled(args);
    } catch (const std::exception& e) {
        // A broken filter must not hide every ad.
        Log::WarningFormat("[CP] The ad filter failed: {0}. The ad passes.", e.what());
        return true;
    }
}

bool CrossPromoService::IsAppOffline() { return WaterfallSource::NetworkHandler::Offline(); }

Engine::Task<std::string> CrossPromoService::GetAdvertisingId() {
    auto service = ::Core::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!service) {
        Log::Info("[CP] Advertisement service was not available.");
        // The cached value is the all-zero identifier until an answer with granted consent has
        // been stored.
        co_return cachedAdvertisingId_;
    }
    // Taken before the wait, because the service may be destroyed while the answer is pending.
    std::weak_ptr<const bool> alive = lifetime_;
    const AdvertisingId::AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
    // The members are gone in this case, so the answer comes from a constant and not from the
    // cache.
    if (alive.expired()) co_return std::string(ZeroAdvertisingId);
    // Only a granted answer may put the real identifier into the tracking addresses.
    if (info.IsSupported() && info.ErrorMessage().empty() && !info.Id().empty() &&
        info.ConsentStatus() == Privacy::ConsentStatus::Granted)
        cachedAdvertisingId_ = info.Id();
    co_return cachedAdvertisingId_;
}

void CrossPromoService::OnConsentChanged() {
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    if (!consent) return;
    // A refusal wipes the cached identifier at once, without waiting for the next request. A
    // granted consent changes nothing here: the real identifier enters the cache only through
    // GetAdvertisingId.
    for (const auto& given : consent->GetConsents(Privacy::ConsentType::AdvertisingIdentifier)) {
        if (given.Status() == Privacy::ConsentStatus::Denied || given.Status() == Privacy::ConsentStatus::Unavailable) {
            cachedAdvertisingId_ = ZeroAdvertisingId;
            return;
        }
    }
}

Engine::Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) {
    // The local copy keeps the target alive through the wait, even if the service is destroyed or
    // gets another target meanwhile.
    std::shared_ptr<IClickTarget> target = clickTarget_;
    std::exception_ptr error;
    try {
        // Throwing sends a missing target down the same path as a failing one: a warning and the
        // answer false.
        if (!target) throw std::runtime_error("no click target");
        co_return co_await target->ExecuteClick(adUnit, std::move(adInfo));
    } catch (...) {
        error = std::current_exception();
    }
    // No member is touched after the wait, so this coroutine needs no lifetime check.
    Log::WarningFormat("[CP] Click aborted with error: {0}", CrossPromoErrorText(error));
    co_return false;
}

Engine::Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, const DisplayedAdInfo& displayedInfo,
                                                        std::string appId, std::vector<std::string> eventEndpoints) {
    std::shared_ptr<IClickTarget> target = clickTarget_;
    // displayedInfo is a reference and is read only here, before the wait; what the click needs
    // later is held by this shared pointer. The application id and endpoints arrive by value and
    // live in the coroutine.
    std::shared_ptr<IAdInfo> info = displayedInfo.AsAdInfo();
    std::exception_ptr error;
    try {
        if (!target) throw std::runtime_error("no click target");
        // Done inside the try block, so an error while preparing the endpoints also aborts the
        // click with false.
        std::vector<std::string> processed = ProcessPageEndpoints(info->TrackingEvents(), std::move(eventEndpoints));
        co_return co_await target->ExecuteClick(adUnit, info, std::move(appId), std::move(processed));
    } catch (...) {
        error = std::current_exception();
    }
    Log::WarningFormat("[CP] Click aborted with error: {0}", CrossPromoErrorText(error));
    co_return false;
}

std::vector<std::string> CrossPromoService::ProcessPageEndpoints(ITrackingEvents* events,
                                                                std::vector<std::string> endpoints) const {
    // The page names these addresses: the real identifier goes only to the configured tracking hosts.
    TrackingUrlPolicy listed;
    // A local policy is used, so an unconfigured host list stays visibly empty here.
    if (configNode_ && configNode_->trackingHosts) listed.SetAllowedHosts(*configNode_->trackingHosts);
    for (std::string& endpoint : endpoints) {
        // An empty list must be ruled out first, since for the shared policy it means that any
        // https host may be contacted. Here it has to mean that no host is listed, so each
        // endpoint loses the macro.
        if (!listed.AllowedHosts().empty() && listed.IsAllowed(endpoint)) continue;
        const std::string macro = Android::TrackingEventsAndroid::GaidMacro;
        // Replaces each occurrence, going on from the place of the last replacement: an endpoint
        // holding the macro twice ends up with the all-zero identifier twice.
        for (std::size_t at = endpoint.find(macro); at != std::string::npos; at = endpoint.find(macro, at))
            endpoint.replace(at, macro.size(), ZeroAdvertisingId);
    }
    // Runs after the replacement, so the identifier macro can reach ProcessUrls only in endpoints
    // on listed hosts. Without tracking events the endpoints are returned as they stand after the
    // loop.
    return events ? events->ProcessUrls(endpoints) : endpoints;
}

void CrossPromoService::ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, bool doAdvanceQueue) {
    // The task is not awaited, so RunImpression catches its own errors and logs them. The ad info
    // is moved into the coroutine, which keeps it alive after this call returns.
    RunImpression(adUnit, std::move(adInfo), doAdvanceQueue).Forget();
}

void CrossPromoService::ExecuteImpression(std::shared_ptr<IAdInfo> adInfo, std::vector<std::string> impressionEndpoints) {
    RunSplitImpression(std::move(adInfo), std::move(impressionEndpoints)).Forget();
}

Engine::Task<void> CrossPromoService::RunImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, bool doAdvanceQueue) {
    std::weak_ptr<const bool> alive = lifetime_;
    std::exception_ptr error;
    try {
        // The queue moves on before a target is asked, so a failing target does not hold it back.
        // An absent placement becomes the empty name, and an invalid unit throws inside the try
        // block and is only logged.
        if (doAdvanceQueue && adInfo)
            GetAdUnitController(adUnit).AdvanceQueue(adInfo->PlacementIdentifier().value_or(std::string()));
        // The list may change while a target works: ask a copy.
        const auto targets = impressionTargets_;
        for (const auto& target : targets) {
            // True means the impression is handled, so targets of lower priority are not asked;
            // false passes it to the next one.
            if (co_await target->ExecuteImpression(adUnit, adInfo)) break;
            // The copied list keeps the targets alive, but once the service is gone the remaining
            // ones are no longer asked.
            if (alive.expired()) co_return;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) Log::WarningFormat("[cp] Error when processing impression: {0}.", CrossPromoErrorText(error));
}

Engine::Task<void> CrossPromoService::RunSplitImpression(std::shared_ptr<IAdInfo> adInfo,
                                                         std::vector<std::string> impressionEndpoints) {
    std::weak_ptr<const bool> alive = lifetime_;
    std::exception_ptr error;
    try {
        const auto targets = impressionTargets_;
        for (const auto& target : targets) {
            // Built anew for each target because the result is moved into the call;
            // impressionEndpoints itself stays unchanged for the next round.
            std::vector<std::string> processed =
                ProcessPageEndpoints(adInfo ? adInfo->TrackingEvents() : nullptr, impressionEndpoints);
            if (co_await target->ExecuteImpression(adInfo, std::move(processed))) break;
            // The next round calls ProcessPageEndpoints, which reads configNode_, so the loop must
            // end here once the service has been destroyed.
            if (alive.expired()) co_return;
        }
    } catch (...) {
        error = std::current_exception();
    }
    // An exception from one target ends the whole loop, so the targets after it are not asked, and
    // the warning is its only trace.
    if (error) Log::WarningFormat("[CP] Error when processing impression: {0}.", CrossPromoErrorText(error));
}

}  // namespace Lumora::CrossPromo
