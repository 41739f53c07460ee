#include "engine/spline/SplineCursor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Steps are summed frame by frame; a point met exactly at a frame boundary
// must count on that frame and not again on the next.
constexpr double kTolerance = 1e-9;
// Bounds the work of one absurdly long step on a closed path.
constexpr double kMaxLapsPerStep = 1000.0;
}  // namespace

void SplineCursor::SetPosition(double position, bool closed) {
    if (!std::isfinite(position)) throw std::invalid_argument("SplineCursor::SetPosition: position is not a number");
    if (closed) {
        position = position - std::floor(position);
    } else {
        position = std::clamp(position, 0.0, 1.0);
    }
    position_ = position;
    ended_ = false;
    ++placement_;
}

void SplineCursor::Advance(double delta, bool closed, const Handlers& handlers) {
    if (delta == 0.0 || !std::isfinite(delta)) return;
    if (closed) {
        AdvanceClosed(delta, handlers);
    } else {
        AdvanceOpen(delta, handlers);
    }
}

void SplineCursor::AdvanceOpen(double delta, const Handlers& handlers) {
    const double from = position_;
    const double target = std::clamp(from + delta, 0.0, 1.0);
    const bool forward = delta > 0.0;
    const bool reachesEnd = forward ? target >= 1.0 : target <= 0.0;
    if (ended_ && reachesEnd && from == target) return;  // standing at the end it already reported
    if (from != target) ended_ = false;

    crossings_.clear();
    // Sized on the first step, so later steps never allocate.
    crossings_.reserve(points_.size() * 2);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const double p = points_[i];
        const bool passed = forward ? (p > from + kTolerance && p <= target + kTolerance)
                                    : (p < from - kTolerance && p >= target - kTolerance);
        if (passed) crossings_.emplace_back(forward ? p : -p, i);
    }
    std::sort(crossings_.begin(), crossings_.end());
    position_ = target;
    const std::uint64_t placement = placement_;
    for (const auto& [order, index] : crossings_) {
        if (handlers.onPoint) handlers.onPoint(index);
        if (placement_ != placement) return;
    }
    if (reachesEnd && !ended_) {
        ended_ = true;
        if (handlers.onEnd) handlers.onEnd();
    }
}

void SplineCursor::AdvanceClosed(double delta, const Handlers& handlers) {
    delta = std::clamp(delta, -kMaxLapsPerStep, kMaxLapsPerStep);
    const double from = position_;
    const double to = from + delta;  // unwrapped
    const bool forward = delta > 0.0;
    crossings_.clear();
    // Sized on the first step, so later steps never allocate.
    crossings_.reserve(points_.size() * 2);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const double p = points_[i] - std::floor(static_cast<double>(points_[i]));
        if (forward) {
            // every p + k in (from, to]
            for (double k = std::ceil(from - p + kTolerance); p + k <= to + kTolerance; k += 1.0)
                crossings_.emplace_back(p + k, i);
        } else {
            // every p + k in [to, from)
            for (double k = std::floor(from - p - kTolerance); p + k >= to - kTolerance; k -= 1.0)
                crossings_.emplace_back(-(p + k), i);
        }
    }
    std::sort(crossings_.begin(), crossings_.end());
    position_ = to - std::floor(to);
    const std::uint64_t placement = placement_;
    for (const auto& [order, index] : crossings_) {
        if (handlers.onPoint) handlers.onPoint(index);
        if (placement_ != placement) return;
    }
}

}  // namespace Engine
