/*
 * Turns the run's values into one line of JSON and back. One visitor list pairs each saved key
 * with its field; `ToSaveString` walks it to write and `FromSaveString` walks it to read, so a key
 * added there is saved and loaded alike. Fields with special needs carry a codec (the wave bonus,
 * the enemy kinds) or a range test beside their key.
 */
#include "turn/GameValues.h"

#include "core/SavedFields.h"
#include "engine/core/Log.h"

namespace grusk {

namespace {

// The wave bonus is a nested object; anything else under its key leaves it as it is.
struct WaveBonusObject {
    eng::json::OrderedJson Write(const WaveBonus& w) const { return w; }
    void Read(const eng::json::OrderedJson& j, std::string_view key, WaveBonus& w) const {
        if (auto it = j.find(key); it != j.end() && it->is_object()) from_json(*it, w);
    }
};

// Enemy kinds as their numbers; a number outside the enumeration is dropped with a log line,
// the known ones are kept.
struct KnownEnemyKinds {
    eng::json::OrderedJson Write(const std::vector<EnemyType>& kinds) const {
        return saved::ToJsonValue(kinds);
    }
    void Read(const eng::json::OrderedJson& j, std::string_view key,
              std::vector<EnemyType>& kinds) const {
        std::vector<int> numbers;
        // The numbers go to a local list first, so a failed read returns with `kinds` untouched.
        if (!eng::json::Read(j, key, numbers)) return;
        // A successful read replaces the old kinds instead of adding to them, so an empty list in
        // the save empties the wave's kinds.
        kinds.clear();
        for (int n : numbers) {
            if (auto et = EnemyTypeFromInt(n))
                kinds.push_back(*et);
            else
                eng::Log::Warn("Run values: dropped an unknown enemy kind " + std::to_string(n));
        }
    }
};

// `v` is generic because `ToSaveString` passes a const object and `FromSaveString` a mutable one.
constexpr auto kGameValuesFields = [](auto& v, auto&& field) {
    field("Turn", v.Turn);
    field("ArmorLostByLastHit", v.ArmorLostByLastHit);
    field("GotDamagedThisWave", v.GotDamagedThisWave);
    field("LastWaveStart", v.LastWaveStart);
    field("CurrentWave", v.CurrentWave);
    field("HadOneHealthAtStartOfTurn", v.HadOneHealthAtStartOfTurn);
    field("BonusDamageForNextAttack", v.BonusDamageForNextAttack);
    field("unlockedAchievements", v.unlockedAchievements);
    // Differs from the wave number's key `CurrentWave` only in the case of its first letter; the
    // two must stay distinct.
    field("currentWave", v.currentWave, KnownEnemyKinds{});
    field("PossibleReceivingDamageThisTurn", v.PossibleReceivingDamageThisTurn);
    field("AccumulatedExtraDifficulty", v.AccumulatedExtraDifficulty);
    field("EarnedTentacles", v.EarnedTentacles);
    field("SavedTentacles", v.SavedTentacles);
    field("wavebonus", v.wavebonus, WaveBonusObject{});
    field("possibleEvents", v.possibleEvents);
    field("causeOfDeath", v.causeOfDeath);
    field("rerollsUsed", v.rerollsUsed);
    field("questValues", v.questValues);
    field("offeredSkills", v.offeredSkills);
    field("offeredShopItems", v.offeredShopItems);
    field("offeredPowerUps", v.offeredPowerUps);
    field("waveBreakOpen", v.waveBreakOpen, [](int w) { return w >= 0 && w <= 3; });
    field("cardEvent", v.cardEvent);
    field("cardResults", v.cardResults);
    field("saveFormat", v.saveFormat, [](int f) { return f >= 1; });
};

}  // namespace

std::string GameValues::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kGameValuesFields));
}

bool GameValues::FromSaveString(const std::string& text) {
    auto parsed = eng::json::Parse<eng::json::OrderedJson>(text);
    // Broken text, or valid JSON such as an array, is turned away before any field changes.
    if (!parsed || !parsed->is_object()) return false;
    saved::ReadFields(*parsed, *this, kGameValuesFields);
    return true;
}

}  // namespace grusk
