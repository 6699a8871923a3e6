/*
 * Converts the local unlock state into the texts of an online save and folds such a save back into
 * it. `Collect` writes kinds as "name/True#" entries, ids joined with '|' and the statistics as
 * JSON; `Merge` splits and parses the same formats. Both directions share one table of blueprint
 * keys, so a key written here can be read back. Merging only unlocks entries or raises statistics,
 * so repeating it with the same save cannot inflate a counter.
 */
#include "progression/UnlockablesCloud.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/EnemyType.h"
#include "engine/core/Log.h"
#include "progression/Unlockables.h"

namespace grusk {

namespace {

// The position of a key is the numeric value of its `BonusType`: "REROLL_WAVE" sits at 10, and
// `Merge` casts 10 back to the enum. Reordering entries, or adding one out of step with the enum,
// would unlock a different blueprint.
constexpr std::array<std::string_view, 24> kBlueprintKeys = {
    "PLUS_10_MAX_HEALTH",
    "PLUS_1_WEAPON_DAMAGE",
    "PLUS_2_BASE_DAMAGE",
    "PLUS_5_MAX_HEALTH",
    "PLUS_50_STARTING_GOLD",
    "PLUS_10_PERCENT_GOLD",
    "PLUS_10_PERCENT_LOOT",
    "PLUS_10_PERCENT_XP",
    "PLUS_50_STARTING_XP",
    "PLUS_IMPROVE_EMERGENCY_POTION_BY_10",
    "REROLL_WAVE",
    "SHOW_WAVE",
    "DAMAGE_NEW_ENEMIES",
    "PLUS_1_ARMOR",
    "BETTER_EXCHANGE_RATES",
    "CHEAPER_QUEST_ABORT",
    "TENTACLE_CLAW",
    "ONE_ADDITIONAL_MAGIC_MISSILE",
    "POISONED_ARROWS",
    "SCAVENGE_MORE_FEZES",
    "SCAVENGE_HIGHER_FREQUENCY",
    "STUN_UPON_BOSS_KILL",
    "PLUS_10_PERCENT_SPELL_DAMAGE",
    "AUTOMATIC_POTION_CONSUMPTION",
};

// The parts are views into `text`, which must outlive them. Empty parts are kept: "A/True#" split
// at '#' gives "A/True" and "", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

template <class Range>
std::string Join(const Range& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += '|';
        out += item;
    }
    return out;
}

bool IsTrue(std::string_view flag) {
    if (flag.size() != 4) return false;
    std::string lower;
    // `std::tolower` is undefined for negative values, hence the cast through unsigned char.
    for (char c : flag) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

// A statistic from the remote JSON, or none when it is missing or no 32-bit int.
std::optional<int> Stat(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<long long>();
    // A value such as 3000000000 is dropped here, since narrowing it would store a wrong number.
    if (!std::in_range<int>(v)) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

// Gives an empty view for a number outside the table; otherwise the view refers to static text and
// stays valid.
std::string_view UnlockablesCloud::BlueprintKey(int bonusType) {
    if (bonusType < 0 || bonusType >= static_cast<int>(kBlueprintKeys.size())) return {};
    return kBlueprintKeys[static_cast<size_t>(bonusType)];
}

// Bought blueprints are sent as an empty text, which `Merge` splits into one empty key that
// matches nothing in the table.
online::SaveState UnlockablesCloud::Collect() const {
    online::SaveState s;
    std::string enemies;
    for (EnemyType et : unlockables_.GetUnlockedSpecialEnemies())
        enemies += std::string(EnemyTypeName(et)) + "/True#";
    s.enemies = enemies;
    s.unlocks = Join(unlockables_.features());
    s.classes = Join(unlockables_.classes());
    const auto& st = unlockables_.statsCounter;
    s.stats = nlohmann::json{{"TotalKills", st.TotalKills},
                             {"TotalBossKills", st.TotalBossKills},
                             {"MaximumWave", st.MaximumWave},
                             {"HighestArmorValue", st.HighestArmorValue}}
                  .dump();
    std::vector<std::string_view> found;
    for (auto b : unlockables_.blueprints()) found.push_back(BlueprintKey(static_cast<int>(b)));
    s.blueprints_found = Join(found);
    // The game does not tell a found blueprint from a bought one yet.
    s.blueprints_bought = std::string();
    return s;
}

void UnlockablesCloud::Merge(const online::SaveState& remote) {
    if (remote.enemies)
        for (std::string_view entry : Split(*remote.enemies, '#')) {
            auto bits = Split(entry, '/');
            // Also drops the empty piece after the final '#', without logging it.
            if (bits.size() != 2) continue;
            auto et = ParseEnemyTypeIgnoreCase(bits[0]);
            if (!et) {
                eng::Log::Info("Couldn't parse enemy: " + std::string(bits[0]));
                continue;
            }
            // "False" would lock a kind again; a merge never takes progress away.
            if (IsTrue(bits[1])) unlockables_.UnlockType(*et);
        }
    if (remote.classes)
        for (std::string_view id : Split(*remote.classes, '|'))
            if (Unlockables::IsKnownClass(id)) unlockables_.UnlockClass(id);
    if (remote.unlocks)
        for (std::string_view id : Split(*remote.unlocks, '|'))
            if (Unlockables::IsKnownFeature(id)) unlockables_.UnlockFeature(id);
    // Both lists lead to the same unlock, so a key in either is enough; a key missing from the
    // table is skipped.
    for (const auto* list : {&remote.blueprints_found, &remote.blueprints_bought})
        if (*list)
            for (std::string_view key : Split(**list, '|'))
                for (size_t i = 0; i < kBlueprintKeys.size(); ++i)
                    if (kBlueprintKeys[i] == key)
                        unlockables_.UnlockBlueprint(static_cast<CaveUpgrades::BonusType>(i));
    if (remote.stats) {
        // The `false` turns off exceptions: malformed text yields a discarded value, and the
        // statistics stay as they are.
        auto j = nlohmann::json::parse(*remote.stats, nullptr, false);
        if (!j.is_discarded() && j.is_object()) {
            auto& st = unlockables_.statsCounter;
            auto raise = [&](int& field, const char* key) {
                // Keeps the larger value, not the sum: local 120 with remote 90 stays 120, with
                // remote 150 becomes 150.
                if (auto v = Stat(j, key); v && *v > field) field = *v;
            };
            raise(st.TotalKills, "TotalKills");
            raise(st.TotalBossKills, "TotalBossKills");
            raise(st.MaximumWave, "MaximumWave");
            raise(st.HighestArmorValue, "HighestArmorValue");
        }
    }
}

}  // namespace grusk
