#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::CrossPromo {

class AdData;

// One remote creative file and the ads waiting for it. Guarded by the scheduler's lock.
struct AssetRequest {
    std::string remoteUrl;
    std::string localUrl;
    bool isContent = false;
    bool isBeingDownloaded = false;
    std::vector<std::shared_ptr<AdData>> elements;  // each ad once, in the order of their first request
    // When the last download failed (real time of the world), for the retry pause.
    std::optional<double> failedAt;
};

}  // namespace Lumora::CrossPromo
