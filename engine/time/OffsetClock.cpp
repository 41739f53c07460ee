/*
 * Takes ownership of the wrapped clock and refuses null, since every reading dereferences it
 * without a check.
 */
#include "engine/time/OffsetClock.h"

#include <stdexcept>
#include <utility>

namespace Engine {

OffsetClock::OffsetClock(std::unique_ptr<Clock> inner, TimeSpan offset) : inner_(std::move(inner)), offset_(offset) {
    if (!inner_) throw std::invalid_argument("OffsetClock: no clock to move");
}

}  // namespace Engine
