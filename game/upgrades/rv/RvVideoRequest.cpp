/*
 * Numbers each request so that late or repeated true answers can be told apart.
 */
#include "game/upgrades/rv/RvVideoRequest.h"

#include <utility>

#include "game/ads/AdsManager.h"

namespace Game {

void RvVideoRequest::Ask(std::function<void(bool)> answered) {
    const std::uint32_t request = ++pending_->asked;
    pending_->current = request;
    std::shared_ptr<Pending> pending = pending_;
    AdsManager::RequestRewardAd([pending, request, answered = std::move(answered)](bool watched) {
        if (watched) {
            // After requests 1 and 2, current is 2: a true for 1 is dropped, the first true for 2
            // passes and sets 0, and a repeat fails.
            if (pending->current != request) return;
            pending->current = 0;
        }
        if (answered) answered(watched);
    });
}

}  // namespace Game
