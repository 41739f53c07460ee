#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/java/JavaValue.h"

namespace Lumora::CrossPromo {

// What the web-view units share of the plug-in: its static calls (the class
// handle released after each), the texts they send and the texts it answers.
class WebViewPlugin {
public:
    static constexpr const char* BannerClass = "com.vantor.crosspromotion.WebViewBanner";
    static constexpr const char* InterstitialClass = "com.vantor.crosspromotion.WebViewInterstitial";
    static constexpr const char* RewardedClass = "com.vantor.crosspromotion.WebViewRewarded";
    static constexpr const char* AssetPathKey = "$asset_path_0$";
    static constexpr const char* PlatformNameKey = "$platform_name$";

    // Java failures pass to the caller.
    static void Call(const char* className, const char* method, const std::vector<Platform::Java::JavaValue>& arguments = {});
    // "file://" and the path, reserved characters escaped as a URI builder would.
    static std::string FileUrl(std::string_view path);
    // A JSON object with one text member per entry, in order.
    static std::string ContentsJson(const std::vector<std::pair<std::string, std::string>>& entries);
    // "googlePlay", "ios" or "not-supported", by the runtime platform.
    static std::string PlatformName();
    // Case-insensitive "true"; anything else is false.
    static bool ParseFlag(std::string_view data);
    static void LogMalformed(std::string_view eventId, std::string_view adId, std::string_view data);
};

}  // namespace Lumora::CrossPromo
