/*
 * Adds an Android fallback to the click handling of ClickTarget: the base does the tracking first,
 * then the advertised app is launched or its store page opened. Failures in that fallback are
 * logged and reported as false.
 */
#include "framework/modules/cross_promotion/android/ClickTargetAndroid.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/modules/cross_promotion/click/AndroidStore.h"
#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo::Android {

Engine::Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) {
    // True means the base has already opened something, so opening the app or store as well would
    // take the player to two places.
    if (co_await ClickTarget::ExecuteClick(adUnit, adInfo)) co_return true;
    std::string error;
    try {
        if (!adInfo) throw std::invalid_argument("The click has no ad info.");
        if (adInfo->IsInstalled())
            AndroidStore::OpenAppDirectly(adInfo->BundleId().value_or(""));
        else
            AndroidStore::OpenStore(*adInfo);
        co_return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}", error);
    co_return false;
}

Engine::Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                                    std::vector<std::string> trackingEndpoints) {
    // Checked before anything else, so a refused id causes no tracking request either.
    if (!AndroidStore::IsPackageName(appId)) {
        Log::WarningFormat("[CP] Refused split click: '{0}' is no package name.", appId);
        co_return false;
    }
    // The result is dropped because the base overload returns false on every normal path. It also
    // does so without sending pings when this app id was clicked before, and the app or store
    // still opens then.
    co_await ClickTarget::ExecuteClick(adUnit, adInfo, appId, std::move(trackingEndpoints));
    std::string error;
    try {
        if (adInfo->IsInstalled())
            AndroidStore::OpenAppDirectly(appId);
        else
            AndroidStore::OpenStore(appId, adInfo->VendorBundleId().value_or(""), adInfo->UtmSource().value_or(""));
        co_return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}", error);
    co_return false;
}

}  // namespace Lumora::CrossPromo::Android
