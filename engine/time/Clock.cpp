/*
 * Reads the real-time clock once per call and turns it into a DateTime, taking the UTC offset for
 * that same second so that reading and offset belong together.
 */
#include "engine/time/Clock.h"

#include <ctime>

namespace Engine {

namespace {

std::int64_t UtcTicksNow(int& offsetSeconds) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t seconds = ts.tv_sec;
    localtime_r(&seconds, &local);
    offsetSeconds = static_cast<int>(local.tm_gmtoff);
    // Dividing nanoseconds by 100 truncates to whole ticks, so 1,999 ns adds 19.
    return DateTime::UnixEpochTicks + static_cast<std::int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
           ts.tv_nsec / 100;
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

}  // namespace Engine
