// The portrait's seasons: which days each season covers over several years, Easter by the
// computus against published dates and an independent formula for every year it holds, and
// the item a position wears on the day.
#include <gtest/gtest.h>

#include "engine/core/Calendar.h"
#include "progression/SeasonalOptions.h"

namespace grusk::test {
namespace {

eng::DateTime Date(int y, int m, int d) {
    eng::DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

TEST(SeasonalOptions, EachSeasonCoversItsDaysOverSeveralYears) {
    struct Case {
        int y, m, d;
        bool xmas, valentines, patrick, easter, halloween;
    };
    const Case cases[] = {
        {2026, 12, 14, true, false, false, false, false},   // the first of the fixed days
        {2026, 12, 28, true, false, false, false, false},   // the last
        {2026, 12, 13, true, false, false, false, false},   // a Sunday before them
        {2025, 12, 13, false, false, false, false, false},  // a Saturday before them
        {2026, 12, 29, false, false, false, false, false},  // a Tuesday after them
        {2024, 12, 29, true, false, false, false, false},   // a Sunday after them
        {2027, 12, 5, true, false, false, false, false},    // an early December Sunday
        {2027, 11, 28, false, false, false, false, false},  // a Sunday in November
        {2028, 2, 14, false, true, false, false, false},
        {2028, 2, 15, false, false, false, false, false},
        {2027, 3, 17, false, false, true, false, false},
        {2026, 4, 5, false, false, false, true, false},    // Easter Sunday
        {2026, 4, 6, false, false, false, true, false},    // Easter Monday
        {2026, 4, 7, false, false, false, false, false},   // the Tuesday after
        {2024, 4, 1, false, false, false, true, false},    // a Monday in the next month
        {2025, 4, 19, false, false, false, false, false},  // the Saturday before
        {2026, 10, 31, false, false, false, false, true},
        {2026, 10, 30, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const auto date = Date(c.y, c.m, c.d);
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(SeasonalOptions::IsXmas(date), c.xmas);
        EXPECT_EQ(SeasonalOptions::IsValentines(date), c.valentines);
        EXPECT_EQ(SeasonalOptions::IsStPatricksDay(date), c.patrick);
        EXPECT_EQ(SeasonalOptions::IsEasterSeason(date), c.easter);
        EXPECT_EQ(SeasonalOptions::IsHalloween(date), c.halloween);
    }
}

TEST(SeasonalOptions, EasterFollowsThePublishedDatesFrom1583To9999) {
    const std::tuple<int, int, int> published[] = {
        {1583, 4, 10}, {1818, 3, 22}, {1943, 4, 25}, {2000, 4, 23}, {2024, 3, 31},
        {2025, 4, 20}, {2026, 4, 5},  {2038, 4, 25}, {2285, 3, 22}, {9999, 3, 28}};
    for (auto [y, m, d] : published)
        EXPECT_EQ(SeasonalOptions::EasterSunday(y), std::make_pair(m, d)) << y;
    // Every year against the anonymous Gregorian algorithm, written independently; every
    // answer a Sunday between 22 March and 25 April.
    for (int y = 1583; y <= 9999; ++y) {
        const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
        const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
        const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
        const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
        const auto easter = SeasonalOptions::EasterSunday(y);
        ASSERT_EQ(easter, std::make_pair(month, day)) << y;
        ASSERT_EQ(SeasonalOptions::Weekday(y, month, day), 0) << y;
        ASSERT_TRUE(SeasonalOptions::IsEaster(Date(y, month, day)));
    }
}

TEST(SeasonalOptions, APositionWearsTheSeasonsItemOrItsOwn) {
    // Noon UTC keeps the local date the same in every time zone the tests run in.
    std::int64_t now = 0;
    eng::Calendar calendar([&now] { return now; });
    auto noonOf = [](int y, int m, int d) {
        // days from civil, as the calendar counts them
        y -= m <= 2;
        const long long era = y / 400, yoe = y - era * 400;
        const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        return (era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468) * 86400 + 43200;
    };
    using Pos = SeasonalOptions::DollPosition;
    SeasonalOptions seasons;
    seasons.calendar = &calendar;
    seasons.xmasObjects = {{"xmas_hat", Pos::Head}, {"xmas_scarf", Pos::Body}};
    seasons.halloweenObjects = {{"pumpkin", Pos::Head}};
    seasons.valentinesObjects = {{"rose", Pos::LeftHand}};
    seasons.easterObjects = {{"egg", Pos::RightHand}};

    now = noonOf(2026, 12, 14);
    EXPECT_EQ(seasons.GetNameFor(Pos::Head), "xmas_hat");
    EXPECT_EQ(seasons.GetNameFor(Pos::Body), "xmas_scarf");
    EXPECT_EQ(seasons.GetNameFor(Pos::Feet), std::nullopt) << "no item: its normal look";
    now = noonOf(2026, 10, 31);
    EXPECT_TRUE(seasons.ShouldShowHalloween());
    EXPECT_EQ(seasons.GetNameFor(Pos::Head), "pumpkin");
    now = noonOf(2027, 2, 14);
    EXPECT_EQ(seasons.GetNameFor(Pos::LeftHand), "rose");
    EXPECT_EQ(seasons.GetNameFor(Pos::Head), std::nullopt);
    now = noonOf(2026, 4, 5);
    EXPECT_TRUE(seasons.ShouldShowEaster());
    EXPECT_EQ(seasons.GetNameFor(Pos::RightHand), std::nullopt) << "Easter dresses nobody";
    now = noonOf(2026, 7, 1);
    EXPECT_FALSE(seasons.ShouldShowXmas() || seasons.ShouldShowValentines() ||
                 seasons.ShouldShowStPatricksDay() || seasons.ShouldShowEaster() ||
                 seasons.ShouldShowHalloween());
}

}  // namespace
}  // namespace grusk::test
