/*
 * Turns Unix seconds from a replaceable source into broken-down dates and clock text. An empty
 * source is swapped for the system clock before it is stored, so asking for the time needs no
 * check.
 */
#include "engine/core/Calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

DateTime FromTm(const std::tm& t) {
    // The C library counts years from 1900 and months from 0; weekday and day of the year already
    // fit.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
            t.tm_min,         t.tm_sec,     t.tm_wday, t.tm_yday};
}

std::int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Calendar::Calendar() : now_(SystemNow) {}

Calendar::Calendar(NowSource now) : now_(now ? std::move(now) : NowSource(SystemNow)) {}

void Calendar::SetNowSource(NowSource now) {
    now_ = now ? std::move(now) : NowSource(SystemNow);
}

std::int64_t Calendar::UnixSeconds() const {
    return now_();
}

DateTime Calendar::ToLocal(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    // A time that cannot be converted gives the default date, 1 January 1970.
    if (!localtime_r(&t, &out)) return {};
    return FromTm(out);
}

DateTime Calendar::ToUtc(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    if (!gmtime_r(&t, &out)) return {};
    return FromTm(out);
}

std::string Calendar::FormatClock(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    // 90061 seconds are 25 hours, 1 minute and 1 second, shown as "01:01:01".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

}  // namespace eng
