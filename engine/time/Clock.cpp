#include "engine/time/Clock.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace Engine {

namespace {

std::int64_t UtcTicksNow(int& offsetSeconds) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t seconds = ts.tv_sec;
    localtime_r(&seconds, &local);
    offsetSeconds = static_cast<int>(local.tm_gmtoff);
    return DateTime::UnixEpochTicks + static_cast<std::int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
           ts.tv_nsec / 100;
}

// A jump that leaves the calendar would make every later reading throw; refuse
// it and keep the clock where it was.
std::int64_t CheckedMove(std::int64_t ticks, std::int64_t delta) {
    std::int64_t target = 0;
    if (__builtin_add_overflow(ticks, delta, &target) || target < 0 || target > DateTime::MaxTicks)
        throw std::invalid_argument("FakeClock: the jump leaves the calendar");
    return target;
}

}  // namespace

DateTime SystemClock::Now() const {
    int offset = 0;
    std::int64_t utc = UtcTicksNow(offset);
    return DateTime::LocalFromUniversalTicks(utc, offset);
}

DateTime SystemClock::UtcNow() const {
    int offset = 0;
    return DateTime::FromTicks(UtcTicksNow(offset), DateTimeKind::Utc);
}

FakeClock::FakeClock() : FakeClock(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc), 0) {}

FakeClock::FakeClock(DateTime utcNow, int offsetSeconds) : utcTicks_(utcNow.ToUniversalTicks()), offsetSeconds_(0) {
    SetOffsetSeconds(offsetSeconds);
}

DateTime FakeClock::Now() const { return DateTime::LocalFromUniversalTicks(utcTicks_, offsetSeconds_); }

DateTime FakeClock::UtcNow() const { return DateTime::FromTicks(utcTicks_, DateTimeKind::Utc); }

void FakeClock::OnFrame(float dt) {
    if (followsFrames_) AdvanceSeconds(static_cast<double>(dt));
}

void FakeClock::SetNow(DateTime instant) {
    utcTicks_ = instant.ToUniversalTicks();
    fraction_ = 0.0;
}

void FakeClock::SetOffsetSeconds(int offsetSeconds) {
    if (offsetSeconds < -DateTime::MaxOffsetSeconds || offsetSeconds > DateTime::MaxOffsetSeconds)
        throw std::invalid_argument("FakeClock: UTC offset out of range");
    offsetSeconds_ = offsetSeconds;
}

void FakeClock::Advance(TimeSpan span) { utcTicks_ = CheckedMove(utcTicks_, span.Ticks()); }

void FakeClock::AdvanceSeconds(double seconds) {
    // Keep the sub-tick remainder so many small frames add up exactly.
    double ticks = seconds * static_cast<double>(TimeSpan::TicksPerSecond) + fraction_;
    double whole = std::floor(ticks);
    // The calendar spans less than 2^62 ticks: anything beyond is refused before the cast.
    if (!(std::fabs(whole) <= 0x1p62)) throw std::invalid_argument("FakeClock: the jump leaves the calendar");
    utcTicks_ = CheckedMove(utcTicks_, static_cast<std::int64_t>(whole));
    fraction_ = ticks - whole;
}

}  // namespace Engine
