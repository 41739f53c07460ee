/*
 * Builds JSON text by joining fixed fragments with the caller's strings. Items are made first and
 * then wrapped in an answer holding a single "interstitial" queue; the three-string overload does
 * both steps for one campaign.
 */
#pragma once
// Campaign answers for the cross-promotion tests: interstitial campaigns with
// a host page and a clip each and a Google Play target.
#include <string>
#include <vector>

namespace Tests {

// The arguments are inserted without JSON escaping, so a quote or backslash in one would break the
// text. The page is always the first asset and the clip the second.
inline std::string InterstitialCampaignItem(const std::string& productName, const std::string& pageUrl,
                                            const std::string& clipUrl) {
    return R"({"productName":")" + productName + R"(","productId":"com.promoted","creativeId":"cr-1",)"
           R"("assets":[{"url":")" + pageUrl + R"(","adUnitFormat":"htmlInterstitialFormat","assetId":"a-1"},)"
           R"({"url":")" + clipUrl + R"(","adUnitFormat":"videoInterstitialFormat","assetId":"a-2","originalName":"clip.mp4"}],)"
           R"("clickTargets":{"googlePlay":{"url":"https://play.google.com/store/apps/details?id=com.promoted",)"
           R"("bundleId":"com.promoted"}},"analytics":{"onClick":[{"uri":"https://t.example/c"}],)"
           R"("onImpression":[{"uri":"https://t.example/i"}]}})";
}

inline std::string InterstitialCampaignAnswer(const std::vector<std::string>& items,
                                              const std::string& productId = "com.restaurant.idle") {
    std::string queue;
    // The comma goes in only once the queue has text: items A and B give "A,B", and an empty list
    // gives an empty array.
    for (const std::string& item : items) queue += (queue.empty() ? "" : ",") + item;
    return R"({"productId":")" + productId + R"(","waterfallId":"w-1","queues":[{"adUnit":"interstitial","queue":[)" +
           queue + "]}]}";
}

inline std::string InterstitialCampaignAnswer(const std::string& productName, const std::string& pageUrl,
                                              const std::string& clipUrl) {
    // The braces make a one-element vector, which selects the other overload and its default
    // productId.
    return InterstitialCampaignAnswer({InterstitialCampaignItem(productName, pageUrl, clipUrl)});
}

}  // namespace Tests
