/*
 * Drives Calendar from a clock function held by the test and checks the date fields and the clock
 * text it derives.
 */
#include <gtest/gtest.h>

#include "engine/core/Calendar.h"

using eng::Calendar;

TEST(CalendarTest, InjectedNowDrivesTheDate) {
    std::int64_t now = 1703462400;  // 2023-12-25 00:00:00 UTC, a Monday
    Calendar calendar([&] { return now; });
    EXPECT_EQ(calendar.UnixSeconds(), now);
    eng::DateTime d = calendar.UtcNow();
    EXPECT_EQ(d.year, 2023);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 25);
    EXPECT_EQ(d.hour, 0);
    EXPECT_EQ(d.weekday, 1);
    // yearDay counts from zero: December 25 is the 359th day of 2023.
    EXPECT_EQ(d.yearDay, 358);
    // One day plus 3600 + 2 * 60 + 3 seconds, giving 01:02:03 on the 26th.
    now += 86400 + 3723;
    d = calendar.UtcNow();
    EXPECT_EQ(d.day, 26);
    EXPECT_EQ(d.hour, 1);
    EXPECT_EQ(d.minute, 2);
    EXPECT_EQ(d.second, 3);
}

// A full day wraps to zero, and negative seconds are held at zero.
TEST(CalendarTest, FormatsSecondsAsAClock) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {61, "00:01:01"}, {3600, "01:00:00"},
        {86399, "23:59:59"}, {86400, "00:00:00"}, {-5, "00:00:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(Calendar::FormatClock(seconds), text) << seconds;
}
