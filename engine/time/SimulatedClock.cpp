#include "engine/time/SimulatedClock.h"

#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// A jump that leaves the calendar would make every later reading throw; refuse
// it and keep the clock where it was.
std::int64_t SimulatedClockMove(std::int64_t ticks, std::int64_t delta) {
    std::int64_t target = 0;
    if (__builtin_add_overflow(ticks, delta, &target) || target < 0 || target > DateTime::MaxTicks)
        throw std::invalid_argument("clock: the move leaves the calendar");
    return target;
}

}  // namespace

SimulatedClock::SimulatedClock(DateTime start) : SimulatedClock(start.ToUniversalTime(), start.OffsetSeconds()) {}

SimulatedClock::SimulatedClock(DateTime utcNow, int offsetSeconds) : utcTicks_(utcNow.ToUniversalTicks()) {
    SetOffset(offsetSeconds);
}

DateTime SimulatedClock::Now() const { return DateTime::LocalFromUniversalTicks(utcTicks_, offsetSeconds_); }

DateTime SimulatedClock::UtcNow() const { return DateTime::FromTicks(utcTicks_, DateTimeKind::Utc); }

void SimulatedClock::OnFrame(float dt) { AdvanceSeconds(static_cast<double>(dt)); }

void SimulatedClock::Advance(TimeSpan span) { utcTicks_ = SimulatedClockMove(utcTicks_, span.Ticks()); }

void SimulatedClock::AdvanceSeconds(double seconds) {
    const double ticks = seconds * static_cast<double>(TimeSpan::TicksPerSecond) + fraction_;
    const double whole = std::floor(ticks);
    // The calendar spans less than 2^62 ticks: anything beyond is refused before the cast.
    if (!(std::fabs(whole) <= 0x1p62)) throw std::invalid_argument("clock: the move leaves the calendar");
    utcTicks_ = SimulatedClockMove(utcTicks_, static_cast<std::int64_t>(whole));
    fraction_ = ticks - whole;
}

void SimulatedClock::SetUtcTicks(std::int64_t ticks) {
    utcTicks_ = ticks;
    fraction_ = 0.0;
}

void SimulatedClock::SetOffset(int offsetSeconds) {
    if (offsetSeconds < -DateTime::MaxOffsetSeconds || offsetSeconds > DateTime::MaxOffsetSeconds)
        throw std::invalid_argument("clock: UTC offset out of range");
    offsetSeconds_ = offsetSeconds;
}

}  // namespace Engine
