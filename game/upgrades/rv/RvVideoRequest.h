#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace Game {

// One rewarded-video request at a time for an offer: a false answer always
// reaches the offer, a true one only once and only for the newest request,
// so a bridge that answers twice cannot grant twice.
class RvVideoRequest {
public:
    void Ask(std::function<void(bool)> answered);

private:
    struct Pending {
        std::uint32_t current = 0;
        std::uint32_t asked = 0;
    };
    // Shared with the callbacks: an offer destroyed meanwhile leaves them a valid record.
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

}  // namespace Game
