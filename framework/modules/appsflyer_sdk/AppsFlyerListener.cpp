/*
 * Turns the SDK's callbacks into events, passing the text on unparsed, so that a service can
 * subscribe and leave while the receiver stays.
 */
#include "framework/modules/appsflyer_sdk/AppsFlyerListener.h"

#include "engine/core/World.h"
#include "platform/sdk/AttributionSdk.h"

namespace Lumora::Attribution::AppsFlyer {

void AppsFlyerListener::onConversionDataSuccess(const std::string& conversionData) {
    conversionDataSuccess_.Invoke(conversionData);
}

void AppsFlyerListener::onConversionDataFail(const std::string& error) { conversionDataFail_.Invoke(error); }

void AppsFlyerListener::onAppOpenAttribution(const std::string& attributionData) {
    appOpenAttribution_.Invoke(attributionData);
}

void AppsFlyerListener::onAppOpenAttributionFailure(const std::string& error) {
    appOpenAttributionFailure_.Invoke(error);
}

// The SDK was given a plain pointer to this component at initSDK, so it must let go of it before
// the component is gone.
void AppsFlyerListener::OnDestroy() { world().GetSystem<Platform::AttributionSdk>().RemoveListener(this); }

}  // namespace Lumora::Attribution::AppsFlyer
