// The few days of the year on which the Grusk's portrait dresses for the season: Christmas
// (14 to 28 December and every Sunday of December), Valentine's Day (14 February), St
// Patrick's Day (17 March), Easter (its Sunday and Monday) and Halloween (31 October). Each
// season has a list of portrait items, one per position; `GetNameFor` answers the item a
// position wears today, or none for its normal look. The date is the local date of the
// engine's calendar, which tests set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Calendar.h"

namespace grusk {

class SeasonalOptions final {
  public:
    /// The portrait's positions, numbered as its placement table numbers them.
    enum class DollPosition {
        Head = 0,
        LeftHand = 1,
        RightHand = 2,
        Body = 3,
        Feet = 4,
        Finger = 5
    };

    struct SeasonalItem {
        std::string filename;  ///< a doll item of the portrait's placement table
        DollPosition position = DollPosition::Head;
    };

    std::vector<SeasonalItem> xmasObjects, valentinesObjects, stPatricksDayObjects, easterObjects,
        halloweenObjects;
    /// Where today's date comes from; none reads the system's calendar.
    const eng::Calendar* calendar = nullptr;

    /// The seasonal item for `position` today (Halloween first, then Christmas, then
    /// Valentine's Day); none keeps the portrait's normal item.
    std::optional<std::string> GetNameFor(DollPosition position) const;

    bool ShouldShowXmas() const { return IsXmas(Today()); }
    bool ShouldShowValentines() const { return IsValentines(Today()); }
    bool ShouldShowStPatricksDay() const { return IsStPatricksDay(Today()); }
    bool ShouldShowEaster() const { return IsEasterSeason(Today()); }
    bool ShouldShowHalloween() const { return IsHalloween(Today()); }

    // --- the dates, for any day (only year, month and day are read) --------------------------
    static bool IsXmas(const eng::DateTime& date);
    static bool IsValentines(const eng::DateTime& date) {
        return date.month == 2 && date.day == 14;
    }
    static bool IsStPatricksDay(const eng::DateTime& date) {
        return date.month == 3 && date.day == 17;
    }
    static bool IsHalloween(const eng::DateTime& date) {
        return date.month == 10 && date.day == 31;
    }
    /// Easter Sunday or the Monday after it.
    static bool IsEasterSeason(const eng::DateTime& date);
    /// Easter Sunday of the date's year in the Gregorian calendar.
    static bool IsEaster(const eng::DateTime& date);
    /// Month (3 or 4) and day of Easter Sunday in `year` (the Gregorian computus, 1583 on).
    static std::pair<int, int> EasterSunday(int year);
    /// 0 for Sunday to 6 for Saturday.
    static int Weekday(int year, int month, int day);

  private:
    eng::DateTime Today() const;
};

}  // namespace grusk
