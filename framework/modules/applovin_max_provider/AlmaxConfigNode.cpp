/*
 * Fetches the mediation settings and masks the SDK key for logs.
 */
#include "framework/modules/applovin_max_provider/AlmaxConfigNode.h"

#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::AppLovinMAX {

// Does not return null, so callers use the node untested.
std::shared_ptr<AlmaxConfigNode> AlmaxConfigNode::Read() {
    std::shared_ptr<AlmaxConfigNode> node;
    if (auto config = Core::Config()) node = config->GetConfigNode<AlmaxConfigNode>(ConfigKey);
    return node ? node : std::make_shared<AlmaxConfigNode>();
}

std::string AlmaxConfigNode::MaskedKey(const std::string& key) {
    constexpr std::size_t shown = 4;
    // A key this short would be shown whole.
    if (key.size() <= shown) return std::string(key.size(), '*');
    // For example, "abcdefgh" becomes "****efgh": 8 - 4 = 4 stars, then the last 4 characters.
    return std::string(key.size() - shown, '*') + key.substr(key.size() - shown);
}

}  // namespace Lumora::Advertisements::AppLovinMAX
