/*
 * Reports ad impressions to Firebase and the attribution service, and keeps a lifetime revenue
 * total that drives threshold events. TrackAdImpression sends the per-impression records on the
 * calling thread but brings the total's update to the main thread, where the amount is added
 * before the fixed thresholds and the dynamic one are checked. SetConfiguration supplies remote
 * lists and switches; the lists gate the fixed threshold events for the attribution service and
 * Facebook, not those for Firebase and not the dynamic event.
 */
#include "framework/modules/business_logic/AdImpressionTracking.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/text/StringUtil.h"
#include "framework/garnisher/facebook_sdk/IFacebookService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/advertisements_interface/IAdImpressionInfo.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/business_logic/LifetimeRevenue.h"
#include "framework/modules/business_logic/configuration/BusinessLogicConfigNode.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::BusinessLogic {

// The three calculators share one LifetimeRevenue object, so a single Increase reaches them all.
// Members are initialised in the order of their declaration, so configNode_ and lifetimeRevenue_
// must stay declared ahead of the members that read them. The config node must not be null. A
// total already at the default dynamic threshold counts as reached from the start.
AdImpressionTracking::AdImpressionTracking(std::shared_ptr<Configuration::BusinessLogicConfigNode> configNode)
    : configNode_(std::move(configNode)),
      lifetimeRevenue_(std::make_shared<LifetimeRevenue>(LifetimeRevenueKey)),
      firebaseThresholdCalculator_(configNode_->firebaseAdRevenueThresholds, lifetimeRevenue_),
      mmpThresholdCalculator_(configNode_->mmpAdRevenueThresholds, lifetimeRevenue_),
      facebookThresholdCalculator_(configNode_->facebookAdRevenueThresholds, lifetimeRevenue_),
      dynamicAdRevenueReached_(lifetimeRevenue_->Revenue() >= DefaultDynamicThreshold) {}

double AdImpressionTracking::Revenue() const { return lifetimeRevenue_->Revenue(); }

void AdImpressionTracking::TrackAdImpression(const Advertisements::IAdImpressionInfo& impressionData) {
    const double revenue = impressionData.Revenue();
    if (!std::isfinite(revenue)) {
        // Nothing a receiver could read: neither the record nor the total takes it.
        Log::WarningFormat("{0} :: {1} :: revenue is not a number ({2}) :: impression skipped", "AdImpressionTracking",
                           "TrackAdImpression", Engine::TextFormat::RoundTrip(revenue));
        return;
    }
    if (Utility::ThreadUtility::IsMainThread()) {
        SendEventsWithAdRevenue(revenue);
    } else {
        // The task captures the number, not impressionData, because that reference may be gone
        // when it runs. The weak pointer lets the tracker be destroyed meanwhile, in which case
        // the amount is not added. It also requires the tracker to be owned by a shared_ptr;
        // otherwise the lock fails and nothing is added.
        std::weak_ptr<AdImpressionTracking> weak = weak_from_this();
        Utility::ThreadUtility::ExecuteOnMainThread([weak, revenue] {
            if (auto self = weak.lock()) self->SendEventsWithAdRevenue(revenue);
        });
    }

    // From here on the code runs on the calling thread, so off the main thread these records may
    // go out before the total has changed.
    Firebase::FirebaseParameters parameters;
    parameters.TryAdd("ad_platform", std::string(impressionData.Mediation() == "LevelPlay" ? "ironSource" : "appLovinMAX"));
    parameters.TryAdd("ad_source", impressionData.AdNetwork());
    parameters.TryAdd("ad_format", impressionData.AdFormat());
    parameters.TryAdd("ad_unit_name", impressionData.Placement());
    parameters.TryAdd("currency", std::string("USD"));
    parameters.TryAdd("value", revenue);
    if (auto firebase = ::Core::GetService<Firebase::IFirebaseService>()) firebase->LogEvent("ad_impression", parameters);

    using Attribution::AdRevenueMediation;
    const std::string& mediationText = impressionData.Mediation();
    // Unlike the Firebase parameter above, which knows two outcomes, this has a third: a text that
    // is neither LevelPlay nor AlMAX becomes Custom.
    const AdRevenueMediation mediation = mediationText == "LevelPlay" ? AdRevenueMediation::LevelPlay
                                         : mediationText == "AlMAX"   ? AdRevenueMediation::AppLovinMax
                                                                      : AdRevenueMediation::Custom;
    const Attribution::IAttributionService::StringMap revenueParameters{{"ad_unit", impressionData.AdFormat()}};
    if (auto attribution = ::Core::GetService<Attribution::IAttributionService>())
        attribution->LogAdRevenue(impressionData.AdNetwork(), mediation, revenue, "USD", revenueParameters);
}

// Reached only on the main thread, either directly or through the queued task, so updates of the
// total do not overlap.
void AdImpressionTracking::SendEventsWithAdRevenue(double revenue) {
    if (revenue < 0.0) {
        // A refund-like figure would walk the stored total backwards.
        Log::WarningFormat("{0} :: {1} :: negative revenue {2} left out of the lifetime total", "AdImpressionTracking",
                           "SendEventsWithAdRevenue", Engine::TextFormat::RoundTrip(revenue));
        return;
    }
    // The total must grow before the checks: with 0.9 stored and 0.2 coming in, the dynamic check
    // sees 1.1, so a threshold of 1 is met by this impression and not by the next.
    lifetimeRevenue_->Increase(revenue);
    CalculateThresholds();
    SendDynamicAdRevenueEvent();
}

std::string AdImpressionTracking::FirebaseThresholdName(float step) {
    std::string text = Engine::TextFormat::RoundTrip(step);
    for (char& c : text)
        if (c == '.') c = '_';
    return "ad_revenue_over_" + text;
}

// Two decimals are always written, so 0.5 becomes "0.50" and then "ad_revenue_0_50_usd". Steps
// that differ only beyond the second decimal can therefore share a name.
std::string AdImpressionTracking::FacebookThresholdName(float step) {
    const std::string text = Engine::TextFormat::Format(step, "0.00");
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    return "ad_revenue_" + whole + "_" + fraction + "_usd";
}

void AdImpressionTracking::CalculateThresholds() {
    firebaseThresholdCalculator_.CalculateThreshold([](float step) {
        if (auto firebase = ::Core::GetService<Firebase::IFirebaseService>())
            firebase->LogEventOnce(FirebaseThresholdName(step));
    });
    mmpThresholdCalculator_.CalculateThreshold([this](float step) {
        // The lists are consulted when the calculator reports a step, so the decision follows the
        // ad source stored at that moment.
        if (!IsMmpWhitelisted()) return;
        if (auto attribution = ::Core::GetService<Attribution::IAttributionService>())
            attribution->SendEvent(FirebaseThresholdName(step));
    });
    facebookThresholdCalculator_.CalculateThreshold([this](float step) {
        const std::string name = FacebookThresholdName(step);
        if (!IsFbWhitelisted()) return;
        if (auto facebook = ::Core::GetService<Facebook::IFacebookService>()) facebook->LogEvent(name);
    });
}

void AdImpressionTracking::SendDynamicAdRevenueEvent() {
    if (dynamicAdRevenueReached_) return;
    if (!dynamicAdRevenueFacebook_ && !dynamicAdRevenueMmp_) return;
    if (lifetimeRevenue_->Revenue() < dynamicAdRevenueThreshold_) return;
    // Set before sending, so later impressions stop at the first test. The flag stays set even
    // when a service is absent, so the event is not tried again until PrepareDynamicAdRevenue
    // works the flag out anew.
    dynamicAdRevenueReached_ = true;
    if (dynamicAdRevenueFacebook_)
        if (auto facebook = ::Core::GetService<Facebook::IFacebookService>()) facebook->LogEvent("ad_revenue_dynamic_fb");
    if (dynamicAdRevenueMmp_)
        if (auto attribution = ::Core::GetService<Attribution::IAttributionService>())
            attribution->SendEvent("ad_revenue_dynamic_mmp");
}

namespace {
// A missing world and a missing preference both yield "unknown", so a list containing that word
// covers both cases.
std::string AdImpressionTrackingSource() {
    Engine::World* world = ::Core::World();
    return world == nullptr ? std::string("unknown")
                            : world->prefs().GetString(AdImpressionTracking::AdSourceKey, "unknown");
}
}  // namespace

bool AdImpressionTracking::IsMmpWhitelisted() const {
    const std::string source = AdImpressionTrackingSource();
    const bool whitelisted = IsWhitelisted(source, mmpWhitelist_, mmpBlacklist_);
    Log::Info("AdImpressionTracking :: IsMmpWhitelisted :: source=>" + source +
              " :: isWhitelisted=>" + std::string(Engine::TextFormat::BoolText(whitelisted)));
    return whitelisted;
}

bool AdImpressionTracking::IsFbWhitelisted() const {
    const std::string source = AdImpressionTrackingSource();
    const bool whitelisted = IsWhitelisted(source, facebookWhitelist_, facebookBlacklist_);
    Log::Info("AdImpressionTracking :: IsFbWhitelisted :: source=>" + source +
              " :: isWhitelisted=>" + std::string(Engine::TextFormat::BoolText(whitelisted)));
    return whitelisted;
}

// The blacklist wins over the whitelist, and an empty whitelist admits every source not
// blacklisted. With a whitelist of only "a", source "a" passes and "unknown" does not. The
// comparison is exact, including case.
bool AdImpressionTracking::IsWhitelisted(const std::string& source, const std::set<std::string>& whitelist,
                                         const std::set<std::string>& blacklist) {
    if (blacklist.contains(source)) return false;
    return whitelist.empty() || whitelist.contains(source);
}

// The list is rebuilt, not extended: a null config or an absent key leaves it empty, which for a
// whitelist means open to all. Blanks around names are trimmed, so "a, b" gives "a" and "b".
void AdImpressionTracking::ReadWhitelist(const RemoteValues* config, std::string_view key, std::set<std::string>& list) {
    list.clear();
    if (config == nullptr) return;
    const auto found = config->find(std::string(key));
    if (found == config->end()) return;
    for (const std::string& piece : Engine::TextFormat::Split(found->second, ',')) {
        if (piece.empty()) continue;
        list.insert(std::string(Engine::TextFormat::Trim(piece)));
    }
}

// Letter case is ignored, so "true" and "True" both count; other values such as "1", or an absent
// key, read as false.
bool AdImpressionTracking::IsTrue(const RemoteValues* config, std::string_view key) {
    if (config == nullptr) return false;
    const auto found = config->find(std::string(key));
    return found != config->end() && Engine::TextFormat::ToUpperInvariant(found->second) == "TRUE";
}

void AdImpressionTracking::SetConfiguration(const Configuration::BusinessLogicConfigNode& configNode,
                                            const RemoteValues* config) {
    // With the import switched off, earlier lists, switches and threshold stay as they were.
    if (!configNode.importFirebaseConfig) return;
    ReadWhitelist(config, "FB_REVENUE_WHITELIST", facebookWhitelist_);
    ReadWhitelist(config, "FB_REVENUE_BLACKLIST", facebookBlacklist_);
    ReadWhitelist(config, "AF_REVENUE_WHITELIST", mmpWhitelist_);
    ReadWhitelist(config, "AF_REVENUE_BLACKLIST", mmpBlacklist_);
    PrepareDynamicAdRevenue(config);
    // This can only turn the events on; a later config without the value does not turn them off
    // again.
    if (IsTrue(config, "AF_TRACKING_IMPRESSION")) mmpThresholdCalculator_.SetEventsEnabled(true);
}

// The two switches are likewise only ever turned on here. An absent threshold key keeps the
// current threshold, while text that cannot be parsed brings back the default.
void AdImpressionTracking::PrepareDynamicAdRevenue(const RemoteValues* config) {
    if (config == nullptr) return;
    if (IsTrue(config, "AD_REVENUE_DYNAMIC_FB")) dynamicAdRevenueFacebook_ = true;
    if (IsTrue(config, "AD_REVENUE_DYNAMIC_MMP")) dynamicAdRevenueMmp_ = true;
    if (!dynamicAdRevenueFacebook_ && !dynamicAdRevenueMmp_) return;
    if (const auto found = config->find("AD_REVENUE_DYNAMIC_THRESHOLD"); found != config->end()) {
        double threshold = 0.0;
        dynamicAdRevenueThreshold_ =
            Engine::TextFormat::TryParseDouble(found->second, threshold) ? threshold : DefaultDynamicThreshold;
    }
    // Measured against the new threshold, so a total already past it sends no event: at 3 with a
    // threshold of 2 the flag is true at once. A threshold of 5 makes it false, and the event can
    // go out when the total gets there, even if it was sent before for a lower one.
    dynamicAdRevenueReached_ = lifetimeRevenue_->Revenue() >= dynamicAdRevenueThreshold_;
}

}  // namespace Lumora::BusinessLogic
