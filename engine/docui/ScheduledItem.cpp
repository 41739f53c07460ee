#include "engine/docui/ScheduledItem.h"

namespace Engine::DocUi {

void ScheduledItem::Tick(double nowMs, float scaledDelta, float unscaledDelta) {
    if (!active_ || finished_) return;
    if (frameAction_) {
        if (until_ && until_()) {
            finished_ = true;
            return;
        }
        frameAction_(time_ == FrameTime::Scaled ? scaledDelta : unscaledDelta);
        return;
    }
    if (!action_) return;
    // Frame times add up in float steps: a hair under the interval counts as due.
    constexpr double scheduledItemSlackMs = 1e-3;
    if (lastRunMs_ && nowMs - *lastRunMs_ + scheduledItemSlackMs < static_cast<double>(intervalMs_)) return;
    lastRunMs_ = nowMs;
    action_();
}

}  // namespace Engine::DocUi
