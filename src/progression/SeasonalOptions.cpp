/*
 * Turns a calendar date into the seasonal portrait item for a position. GetNameFor takes today's
 * date once, tries the seasons in a fixed order and returns the first item that fits. The weekday
 * and Easter Monday tests both work on a plain count of days, so month ends and leap years need no
 * cases of their own.
 */
#include "progression/SeasonalOptions.h"

namespace grusk {

namespace {

// Days since 1970-01-01 of a Gregorian date (Howard Hinnant's days-from-civil).
long long DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last: 1
    // March is day 0 and 1 January day 306.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The first match in list order wins; the pointer leads into the caller's list.
const SeasonalOptions::SeasonalItem* FirstAt(const std::vector<SeasonalOptions::SeasonalItem>& list,
                                             SeasonalOptions::DollPosition position) {
    for (const auto& item : list)
        if (item.position == position) return &item;
    return nullptr;
}

}  // namespace

int SeasonalOptions::Weekday(int year, int month, int day) {
    const long long days = DaysFromCivil(year, month, day);
    // The added 7 keeps dates before 1970 from going negative: day -1 gives (-1 + 11) % 7 = 3, a
    // Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

bool SeasonalOptions::IsXmas(const eng::DateTime& date) {
    if (date.month != 12) return false;
    return (date.day >= 14 && date.day <= 28) || Weekday(date.year, date.month, date.day) == 0;
}

std::pair<int, int> SeasonalOptions::EasterSunday(int year) {
    const int y = year, n = y % 19, c = y / 100;
    int i = (19 * n + c - y / 400 - (8 * c + 13) / 25 + 15) % 30;
    i = i - (i / 28) * (1 - (i / 28) * (29 / (i + 1)) * ((21 - n) / 11));
    const int j0 = y + y / 4 - c + y / 400 + 2;
    const int j = j0 + i;
    // Days from 28 March to Easter Sunday. In 2024, i is 4 and j0 2517, so l is 3: 31 March; from
    // l = 4 on, the month becomes April.
    const int l = 7 * (j / 7) - j0;
    const int month = 3 + (l + 40) / 44;
    const int day = l + 28 - 31 * (month / 4);
    return {month, day};
}

bool SeasonalOptions::IsEaster(const eng::DateTime& date) {
    const auto [month, day] = EasterSunday(date.year);
    return date.month == month && date.day == day;
}

bool SeasonalOptions::IsEasterSeason(const eng::DateTime& date) {
    if (IsEaster(date)) return true;
    // Easter Sunday falls between 22 March and 25 April, so the day before is always in
    // the same year.
    const auto [month, day] = EasterSunday(date.year);
    // Day counts carry over the month's end: after 31 March 2024, 1 April matches.
    return DaysFromCivil(date.year, date.month, date.day) ==
           DaysFromCivil(date.year, month, day) + 1;
}

eng::DateTime SeasonalOptions::Today() const {
    if (calendar) return calendar->LocalNow();
    return eng::Calendar().LocalNow();
}

std::optional<std::string> SeasonalOptions::GetNameFor(
    SeasonalOptions::DollPosition position) const {
    const eng::DateTime today = Today();
    if (IsHalloween(today))
        if (const auto* item = FirstAt(halloweenObjects, position)) return item->filename;
    if (IsXmas(today))
        if (const auto* item = FirstAt(xmasObjects, position)) return item->filename;
    if (IsValentines(today))
        if (const auto* item = FirstAt(valentinesObjects, position)) return item->filename;
    return std::nullopt;
}

}  // namespace grusk
