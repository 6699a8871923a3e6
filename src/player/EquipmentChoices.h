// The choices made before a Vigrun, as the preference store keeps them: the class ("CLASS"),
// the weapon family ("WEAPON"), the armour kind ("ARMOR", which also picks the helmet), the
// off-hand ("OFFHAND": a shield or a second weapon) and the Grusk's name ("NAME", the JSON
// of its two name parts). Each group's buttons in their fixed order, what unlocks them and
// whether the chosen class may use them; a stored choice that is locked, unusable or
// unknown is replaced by the first usable one of its group. Every write is flushed at once.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Prefs;
class Random;
}  // namespace eng

namespace grusk {

class Unlockables;

namespace Equipment {

inline constexpr const char* EQUIPMENT_CATEGORY_CLASS = "CLASS";
inline constexpr const char* EQUIPMENT_CATEGORY_WEAPON = "WEAPON";
inline constexpr const char* EQUIPMENT_CATEGORY_ARMOR = "ARMOR";
inline constexpr const char* EQUIPMENT_CATEGORY_OFFHAND = "OFFHAND";
inline constexpr const char* EQUIPMENT_NAME = "NAME";

enum class Group { Class, Weapon, Armor, Offhand };
inline constexpr Group kGroups[] = {Group::Class, Group::Weapon, Group::Armor, Group::Offhand};

/// One button of a group: its stored value and the feature that unlocks it (empty: always;
/// a class is unlocked by its own key).
struct Option {
    std::string_view value;
    std::string_view feature;
};

/// The buttons of a group in their order (weapons: CLUBS, AXES, SPEARS, DAGGERS, SWORDS,
/// STAFFS; the classes in the order of the unlockable classes).
std::span<const Option> Options(Group group);
std::string_view KeyOf(Group group);
std::string_view DefaultOf(Group group);
/// The value of the button at that index; none outside the group.
std::optional<std::string_view> ValueAt(Group group, int index);

/// The four choices as stored.
struct Choices {
    std::string selectedClass, selectedWeapon, selectedArmor, selectedOffhand;
    static Choices Read(const eng::Prefs* prefs);
    const std::string& Of(Group group) const;
    std::string& Of(Group group);
};

/// What a button shows while the buttons are refreshed.
struct tButtonData {
    std::string value;
    bool selected = false;
    bool classCompatible = true;
    bool unlocked = false;
    bool enabled() const { return classCompatible && unlocked; }
};

/// The buttons of a group for the choices (the class tests use the chosen class; an unknown
/// class key uses none and allows everything).
std::vector<tButtonData> Buttons(Group group, const Choices& choices, Unlockables& unlocks);

/// Stores a value of a group and flushes the store.
void Store(eng::Prefs* prefs, Group group, std::string_view value);

/// Makes every group hold an enabled choice, the class first (its choice decides what the
/// others allow): a group without one takes its first enabled button, which is stored.
/// Returns whether anything changed.
bool Repair(Choices& choices, Unlockables& unlocks, eng::Prefs* prefs);

/// A uniformly random enabled button of each group in turn (class, weapon, armour,
/// off-hand), each stored before the next group is drawn.
void Randomize(Choices& choices, Unlockables& unlocks, eng::Prefs* prefs, eng::Random& random);

/// The Grusk's name: two indices into the translated lists of name parts and the joined
/// name.
struct NameParts {
    int part1 = 0, part2 = 0;
    std::string name;
    std::string ToJson() const;
    static std::optional<NameParts> FromJson(std::string_view text);
    /// The name from the two parts in the current language.
    static std::string Join(int part1, int part2);
    static NameParts Random(eng::Random& random);
};

/// Draws a new name, stores it under "NAME" and flushes; returns it.
NameParts NewName(eng::Prefs* prefs, eng::Random& random);

/// A pool's share of each distinct bonus: the walk keeps the first entry of each (type,
/// value) pair and counts its later copies.
long long RoundedPercent(int count, size_t total);

struct PoolShare {
    size_t firstIndex = 0;
    int count = 0;
    /// count x 100 / pool size, rounded to a whole number with halves away from zero.
    long long percent = 0;
};
template <class Bonus>
std::vector<PoolShare> PoolShares(const std::vector<Bonus>& pool) {
    std::vector<PoolShare> out;
    std::vector<bool> counted(pool.size(), false);
    for (size_t i = 0; i < pool.size(); ++i) {
        if (counted[i]) continue;
        int n = 1;
        for (size_t k = i + 1; k < pool.size(); ++k)
            if (!counted[k] && pool[k].BonusType == pool[i].BonusType &&
                pool[k].Value == pool[i].Value) {
                counted[k] = true;
                ++n;
            }
        out.push_back({i, n, RoundedPercent(n, pool.size())});
    }
    return out;
}
}  // namespace Equipment
}  // namespace grusk
