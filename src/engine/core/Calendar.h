// Wall-clock dates and times, for the few rules that depend on the calendar (scavenger
// waits, seasonal looks, high-score dates, the music's calm-down timer). Game rules never
// read the system clock in any other way. Tests inject a fixed "now".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

/// A broken-down date and time. `month` 1-12, `day` 1-31, `weekday` 0 (Sunday) to 6,
/// `yearDay` 0-365.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;
    int yearDay = 0;
};

class Calendar final {
  public:
    /// Returns the current time in Unix seconds.
    using NowSource = std::function<std::int64_t()>;

    /// Reads the system clock.
    Calendar();
    /// Reads `now` instead (tests, replays).
    explicit Calendar(NowSource now);

    void SetNowSource(NowSource now);

    /// Seconds since 1970-01-01 00:00 UTC.
    std::int64_t UnixSeconds() const;
    /// The current date and time in the local time zone.
    DateTime LocalNow() const { return ToLocal(UnixSeconds()); }
    DateTime UtcNow() const { return ToUtc(UnixSeconds()); }

    static DateTime ToLocal(std::int64_t unixSeconds);
    static DateTime ToUtc(std::int64_t unixSeconds);

    /// "HH:MM:SS", two digits each, of a count of seconds; the hours are those of the day
    /// (a count of a day or more wraps). Negative counts show as "00:00:00".
    static std::string FormatClock(std::int64_t seconds);

  private:
    NowSource now_;
};

}  // namespace eng
