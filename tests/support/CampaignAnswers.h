#pragma once
// Campaign answers for the cross-promotion tests: one interstitial campaign
// (host page and clip on the given server addresses, a Google Play target).
#include <string>

namespace Tests {

inline std::string InterstitialCampaignAnswer(const std::string& productName, const std::string& pageUrl,
                                              const std::string& clipUrl, const std::string& productId = "com.restaurant.idle") {
    return R"({"productId":")" + productId + R"(","waterfallId":"w-1","queues":[{"adUnit":"interstitial","queue":[)"
           R"({"productName":")" + productName + R"(","productId":"com.promoted","creativeId":"cr-1",)"
           R"("assets":[{"url":")" + pageUrl + R"(","adUnitFormat":"htmlInterstitialFormat","assetId":"a-1"},)"
           R"({"url":")" + clipUrl + R"(","adUnitFormat":"videoInterstitialFormat","assetId":"a-2","originalName":"clip.mp4"}],)"
           R"("clickTargets":{"googlePlay":{"url":"https://play.google.com/store/apps/details?id=com.promoted",)"
           R"("bundleId":"com.promoted"}},"analytics":{"onClick":[{"uri":"https://t.example/c"}],)"
           R"("onImpression":[{"uri":"https://t.example/i"}]}}]}]})";
}

}  // namespace Tests
