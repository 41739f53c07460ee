#pragma once
#include <string>
#include <vector>

namespace Lumora::CrossPromo {

// An ad that promotes several apps at once: clicks and impressions name the app.
class ISplitAd {
public:
    virtual ~ISplitAd() = default;
    virtual void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) = 0;
    virtual void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) = 0;
};

}  // namespace Lumora::CrossPromo
