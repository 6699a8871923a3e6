/*
 * Turns fixed option tables into the buttons of each group, and keeps the player's picks in the
 * preference store. Choices::Read takes the stored strings as they are, so a caller runs Repair
 * before relying on them; Repair and Randomize both judge options through Buttons, which combines
 * the chosen class's rules with the unlocks. The class group comes first in both walks because the
 * later groups are tested against it. The name parts and the percentage helper at the end stand
 * apart from that flow.
 */
#include "player/EquipmentChoices.h"

#include <array>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "player/MonsterClassFactory.h"
#include "progression/Unlockables.h"
#include "shell/i18n/i18n.h"

namespace grusk::Equipment {

namespace {

// The order matters in these tables: the first entry is the group's default and the first
// candidate when Repair needs a replacement. The features stay empty here because Buttons asks for
// a class by its own value instead.
constexpr std::array kClassOptions{
    Option{"NEWBIE", ""}, Option{"ADVENTURER", ""}, Option{"WARRIOR", ""},
    Option{"MAGE", ""},   Option{"THIEF", ""},      Option{"GUARDIAN", ""},
};
constexpr std::array kWeaponOptions{
    Option{"CLUBS", ""},          Option{"AXES", "AXES"},     Option{"SPEARS", "SPEARS"},
    Option{"DAGGERS", "DAGGERS"}, Option{"SWORDS", "SWORDS"}, Option{"STAFFS", "STAFFS"},
};
constexpr std::array kArmorOptions{Option{"METAL", ""}, Option{"MAGICIAN", "MAGICAL_CLOTHES"}};
constexpr std::array kOffhandOptions{Option{"SHIELD", ""}, Option{"WEAPON", "AMBIDEXTERITY"}};

bool ClassTest(const Classes::iMonsterClass* cls, Group group, std::string_view value) {
    if (!cls) return true;
    switch (group) {
        case Group::Weapon:
            return cls->CanUseWeapon(value);
        case Group::Armor:
            return cls->CanUseArmor(value);
        case Group::Offhand:
            return cls->CanUseOffhand(value);
        case Group::Class:
            return true;
    }
    return true;
}

}  // namespace

std::span<const Option> Options(Group group) {
    switch (group) {
        case Group::Class:
            return kClassOptions;
        case Group::Weapon:
            return kWeaponOptions;
        case Group::Armor:
            return kArmorOptions;
        case Group::Offhand:
            return kOffhandOptions;
    }
    return {};
}

std::string_view KeyOf(Group group) {
    switch (group) {
        case Group::Class:
            return EQUIPMENT_CATEGORY_CLASS;
        case Group::Weapon:
            return EQUIPMENT_CATEGORY_WEAPON;
        case Group::Armor:
            return EQUIPMENT_CATEGORY_ARMOR;
        case Group::Offhand:
            return EQUIPMENT_CATEGORY_OFFHAND;
    }
    return {};
}

std::string_view DefaultOf(Group group) {
    // Needs one of the four groups: any other value gives an empty span, and front() on that is
    // undefined.
    return Options(group).front().value;
}

std::optional<std::string_view> ValueAt(Group group, int index) {
    const auto options = Options(group);
    // The sign is tested before the cast, since -1 as size_t would become a huge number. With six
    // weapons, index 5 gives STAFFS and 6 gives nothing.
    if (index < 0 || static_cast<size_t>(index) >= options.size()) return std::nullopt;
    return options[static_cast<size_t>(index)].value;
}

Choices Choices::Read(const eng::Prefs* prefs) {
    Choices c;
    for (Group g : kGroups)
        c.Of(g) = prefs ? prefs->GetString(KeyOf(g), DefaultOf(g)) : std::string(DefaultOf(g));
    return c;
}

const std::string& Choices::Of(Group group) const {
    switch (group) {
        case Group::Weapon:
            return selectedWeapon;
        case Group::Armor:
            return selectedArmor;
        case Group::Offhand:
            return selectedOffhand;
        case Group::Class:
            break;
    }
    return selectedClass;
}

std::string& Choices::Of(Group group) {
    // Casting const away is sound here because this overload runs on a non-const object; it keeps
    // the mapping from group to field in one place.
    return const_cast<std::string&>(std::as_const(*this).Of(group));
}

std::vector<tButtonData> Buttons(Group group, const Choices& choices, Unlockables& unlocks) {
    const auto cls = Classes::MonsterClassFactory::CreateClass(choices.selectedClass);
    std::vector<tButtonData> out;
    for (const Option& o : Options(group)) {
        tButtonData b;
        b.value = std::string(o.value);
        // A stored value that matches no option leaves every button unselected, which is how
        // Repair notices an unknown choice.
        b.selected = choices.Of(group) == o.value;
        b.classCompatible = ClassTest(cls.get(), group, o.value);
        b.unlocked = group == Group::Class ? unlocks.hasUnlockedClass(o.value)
                     : o.feature.empty()   ? true
                                           : unlocks.hasUnlocked(o.feature);
        out.push_back(std::move(b));
    }
    return out;
}

void Store(eng::Prefs* prefs, Group group, std::string_view value) {
    if (!prefs) return;
    prefs->SetString(KeyOf(group), value);
    prefs->Save();
}

bool Repair(Choices& choices, Unlockables& unlocks, eng::Prefs* prefs) {
    bool changed = false;
    for (Group g : kGroups) {
        // Built anew for each group, so a class replaced in the first pass already governs the
        // weapon, armour and off-hand tests. If a group has no enabled button, its old choice
        // stays and does not count as a change.
        const auto buttons = Buttons(g, choices, unlocks);
        bool ok = false;
        for (const auto& b : buttons) ok = ok || (b.enabled() && b.selected);
        if (ok) continue;
        for (const auto& b : buttons)
            if (b.enabled()) {
                choices.Of(g) = b.value;
                Store(prefs, g, b.value);
                changed = true;
                break;
            }
    }
    return changed;
}

void Randomize(Choices& choices, Unlockables& unlocks, eng::Prefs* prefs, eng::Random& random) {
    for (Group g : kGroups) {
        std::vector<std::string> usable;
        for (const auto& b : Buttons(g, choices, unlocks))
            if (b.enabled()) usable.push_back(b.value);
        if (usable.empty()) continue;
        // Relies on Range leaving out its upper bound: three usable values must give an index from
        // 0 to 2.
        choices.Of(g) =
            usable[static_cast<size_t>(random.Range(0, static_cast<int>(usable.size())))];
        Store(prefs, g, choices.Of(g));
        // A new class can rule out what the later groups hold: they draw among its buttons.
        Repair(choices, unlocks, prefs);
    }
}

std::string NameParts::ToJson() const {
    eng::json::OrderedJson j;
    j["part1"] = part1;
    j["part2"] = part2;
    j["name"] = name;
    return j.dump();
}

std::optional<NameParts> NameParts::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, tested below, instead
    // of a throw.
    const auto j = eng::json::OrderedJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    NameParts n;
    const auto p1 = j.find("part1"), p2 = j.find("part2");
    if (p1 == j.end() || p2 == j.end() || !p1->is_number_integer() || !p2->is_number_integer())
        return std::nullopt;
    n.part1 = p1->get<int>();
    n.part2 = p2->get<int>();
    // The stored "name" is ignored and joined again from the indices, so the name follows the
    // current language. An index outside its list is accepted and adds an empty part.
    n.name = Join(n.part1, n.part2);
    return n;
}

std::string NameParts::Join(int part1, int part2) {
    const auto first = i18n::GetList("grusk_name_parts_first");
    const auto second = i18n::GetList("grusk_name_parts_second");
    auto at = [](const std::vector<std::string>& list, int i) {
        return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)]
                                                              : std::string();
    };
    return at(first, part1) + at(second, part2);
}

NameParts NameParts::Random(eng::Random& random) {
    const int n1 = static_cast<int>(i18n::GetList("grusk_name_parts_first").size());
    const int n2 = static_cast<int>(i18n::GetList("grusk_name_parts_second").size());
    NameParts n;
    // An empty list skips the draw and keeps index 0, for which Join yields an empty part.
    n.part1 = n1 > 0 ? random.Range(0, n1) : 0;
    n.part2 = n2 > 0 ? random.Range(0, n2) : 0;
    n.name = Join(n.part1, n.part2);
    return n;
}

NameParts NewName(eng::Prefs* prefs, eng::Random& random) {
    NameParts n = NameParts::Random(random);
    if (prefs) {
        prefs->SetString(EQUIPMENT_NAME, n.ToJson());
        prefs->Save();
    }
    return n;
}

long long RoundedPercent(int count, size_t total) {
    if (total == 0) return 0;
    // Each share is rounded by itself, so shares need not add up to 100: 1 of 8 is 12.5, which
    // becomes 13, and eight such shares make 104.
    return std::llround(static_cast<double>(count) * 100.0 / static_cast<double>(total));
}

}  // namespace grusk::Equipment
