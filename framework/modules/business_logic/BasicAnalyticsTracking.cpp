/*
 * Turns ad results, ad fills and attribution answers into Firebase events and user properties. The
 * Firebase service is looked up afresh on each call, and its part is skipped when there is none.
 * Construction measures the screen through Java calls and may send one event. Conversion data also
 * writes the install source to the preferences, even without Firebase. The object holds no state
 * of its own, so calls depend on each other only through those preferences and Firebase.
 */
#include "framework/modules/business_logic/BasicAnalyticsTracking.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/business_logic/AdImpressionTracking.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::BusinessLogic {

BasicAnalyticsTracking::BasicAnalyticsTracking() {
    auto firebase = ::Core::GetService<Firebase::IFirebaseService>();
    if (firebase == nullptr) return;
    const std::optional<bool> tablet = TabletAnswer();
    // Unknown must stay apart from false here: IsTablet() folds both into false, which would send
    // the event for a device that could not be measured.
    if (!tablet) {
        Log::Warning("BasicAnalyticsTracking :: IsTablet :: the display reports no pixel density; no_tablet not sent");
        return;
    }
    // The constructor runs each time the service initialises, so the limit to one event rests on
    // LogEventOnce and not on this class.
    if (!*tablet) firebase->LogEventOnce("no_tablet");
}

std::optional<bool> BasicAnalyticsTracking::TabletAnswer() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return std::nullopt;
    auto& bridge = world->GetSystem<Platform::Java::JavaBridge>();
    // The handles release themselves, also when a call throws.
    Platform::Java::JavaObject activity = bridge.CurrentActivity();
    Platform::Java::JavaObject metrics = bridge.New("android.util.DisplayMetrics");
    Platform::Java::JavaObject windowManager = bridge.Hold(bridge.Call(activity, "getWindowManager"));
    Platform::Java::JavaObject display = bridge.Hold(bridge.Call(windowManager, "getDefaultDisplay"));
    // getMetrics returns nothing and fills the object passed to it, so the two fields below hold
    // the display's values only after this call.
    bridge.Call(display, "getMetrics", {Platform::Java::JavaValue(metrics)});
    const float xdpi = bridge.GetField(metrics, "xdpi").AsFloat();
    const float ydpi = bridge.GetField(metrics, "ydpi").AsFloat();
    // A density of 0 would divide to an infinite size and pass as a tablet, while NaN would fail
    // the comparison below and pass as a phone. Both are turned into "unknown" instead.
    if (!std::isfinite(xdpi) || !std::isfinite(ydpi) || xdpi <= 0.0f || ydpi <= 0.0f) return std::nullopt;
    // Each side is divided by the density of its own axis, as the two may differ. With 320 on both
    // axes, 1920 by 1280 pixels is 6 by 4 inches, a diagonal of about 7.21, so a tablet; 1920 by
    // 1080 gives about 6.88, so not one.
    const float height = static_cast<float>(world->device().ScreenHeight()) / ydpi;
    const float width = static_cast<float>(world->device().ScreenWidth()) / xdpi;
    const double diagonal =
        std::sqrt(static_cast<double>(height) * static_cast<double>(height) + static_cast<double>(width) * static_cast<double>(width));
    return diagonal >= 7.0;
}

void BasicAnalyticsTracking::TrackAdDisplay(std::string_view adType, std::string_view placement) {
    auto firebase = ::Core::GetService<Firebase::IFirebaseService>();
    if (firebase == nullptr) return;
    Firebase::FirebaseParameters parameters;
    parameters.TryAdd("ad_type", std::string(adType));
    parameters.TryAdd("ad_location", std::string(placement));
    firebase->LogEvent("ad", parameters);
    // A rewarded display is reported twice, as "ad" and as "ad_video"; other types stop after the
    // first event.
    if (adType != "rewarded") return;
    Firebase::FirebaseParameters video;
    video.TryAdd("ad_location", std::string(placement));
    firebase->LogEvent("ad_video", video);
}

void BasicAnalyticsTracking::TrackAdFill(std::string_view adType) {
    auto firebase = ::Core::GetService<Firebase::IFirebaseService>();
    if (firebase == nullptr) return;
    Firebase::FirebaseParameters parameters;
    parameters.TryAdd("ad_type", std::string(adType));
    firebase->LogEvent("ad_fill", parameters);
}

void BasicAnalyticsTracking::TrackAdFail(std::string_view adType, std::string_view placement) {
    auto firebase = ::Core::GetService<Firebase::IFirebaseService>();
    if (firebase == nullptr) return;
    Firebase::FirebaseParameters parameters;
    parameters.TryAdd("ad_type", std::string(adType));
    parameters.TryAdd("ad_location", std::string(placement));
    firebase->LogEvent("ad_fail", parameters);
}

namespace {
// Without a world there are no preferences to write to, and the source is dropped. Otherwise it is
// saved at once and does not wait for a later save.
void StoreBasicAnalyticsAdSource(const std::string& source) {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return;
    world->prefs().SetString(AdImpressionTracking::AdSourceKey, source);
    world->prefs().Save();
}
}  // namespace

void BasicAnalyticsTracking::ConversionDataReceived(const Platform::AttributionDictionary& conversionData) {
    try {
        auto firebase = ::Core::GetService<Firebase::IFirebaseService>();
        const Platform::AttributionValue* status = conversionData.Find("af_status");
        // A missing or null status skips both the property and the stored source, so a source
        // saved earlier stays in place. The campaign below is still handled.
        if (status != nullptr && !std::holds_alternative<std::monostate>(*status)) {
            const std::string* statusText = std::get_if<std::string>(status);
            // The throw leaves for the catch at the end of this method, so a status of another
            // type also keeps the campaign from being read.
            if (statusText == nullptr) throw std::invalid_argument("af_status is not a text");
            const Platform::AttributionValue* mediaSource = conversionData.Find("media_source");
            // Only the exact text "Non-organic" together with a non-empty media source replaces
            // this default; a status of "Organic" keeps it even if a media source is given.
            std::string source = "organic";
            // An empty media source names no network: as the attribution service does, "organic".
            if (*statusText == "Non-organic" && mediaSource != nullptr &&
                !std::holds_alternative<std::monostate>(*mediaSource) &&
                !Platform::AttributionDictionary::Text(*mediaSource).empty())
                source = Platform::AttributionDictionary::Text(*mediaSource);
            if (firebase) firebase->SetUserPropertyString("ad_network", source);
            StoreBasicAnalyticsAdSource(source);
        }
        const Platform::AttributionValue* campaign = conversionData.Find("campaign");
        if (campaign != nullptr && !std::holds_alternative<std::monostate>(*campaign) && firebase)
            firebase->SetUserPropertyString("campaign", Platform::AttributionDictionary::Text(*campaign));
    } catch (const std::exception& error) {
        Log::Warning(std::string("AppsFlyerProvider :: onConversionDataSuccess :: ") + error.what());
    }
}

void BasicAnalyticsTracking::ConversionDataFail(const std::string& error) {
    Log::WarningFormat("{0} :: {1} :: Fail to received conversion data with error => {2}", "BasicAnalyticsTracking",
                       "ConversionDataFail", error);
    // Only the Firebase property changes on failure. The source in the preferences is left alone,
    // so one from an earlier answer still counts.
    if (auto firebase = ::Core::GetService<Firebase::IFirebaseService>()) firebase->SetUserPropertyString("ad_network", "unknown");
}

}  // namespace Lumora::BusinessLogic
