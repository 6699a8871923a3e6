// The saved records of a run: their text stays exactly what older saves hold, they read back
// to the same text, and every key their writer emits is read back into its field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/core/Json.h"
#include "turn/GameValues.h"
#include "turn/QuestValues.h"

namespace grusk {
namespace {

using Json = eng::json::OrderedJson;

// A run in its third wave with every field away from its default and every list filled.
GameValues SampleRunValues() {
    GameValues v;
    v.Turn = 7;
    v.ArmorLostByLastHit = 2;
    v.GotDamagedThisWave = true;
    v.LastWaveStart = 5;
    v.CurrentWave = 3;
    v.HadOneHealthAtStartOfTurn = true;
    v.BonusDamageForNextAttack = 4;
    v.unlockedAchievements = {"A\"b"};
    v.currentWave = {EnemyType::Hunter, EnemyType::BigDemon};
    v.PossibleReceivingDamageThisTurn = 9;
    v.AccumulatedExtraDifficulty = 1.1f;
    v.EarnedTentacles = 2;
    v.SavedTentacles = 1;
    v.wavebonus.extra_damage = 3;
    v.wavebonus.cursed = true;
    v.wavebonus.max_hp = -2;
    v.wavebonus.longer_wave = 5;
    v.wavebonus.unholy_ritual = true;
    v.possibleEvents = {3, 1};
    v.causeOfDeath = "Enemy:Hunter";
    v.rerollsUsed = 2;
    v.questValues.killedBossWithOneHit = 1;
    v.questValues.kills = {0, 2, 1};
    v.questValues.wavesSurvived = 4;
    v.questValues.chestsCollected = 5;
    v.questValues.diamondsCollected = 6;
    v.questValues.goldCollected = 70;
    v.questValues.lootCollected = 8;
    v.questValues.timesFailed = 9;
    v.offeredSkills = {"Skill.Rage"};
    v.offeredShopItems = {{"items/sword1", "IncreaseMaxArmor-1"}};
    v.offeredPowerUps = {{"items/ring", "Spikes-1"}, {"", ""}};
    v.waveBreakOpen = 2;
    v.cardEvent = 12;
    v.cardResults = {0, 1, 2, 0};
    return v;
}

constexpr const char* kSampleRunValuesText =
    R"({"Turn":7,"ArmorLostByLastHit":2,"GotDamagedThisWave":true,"LastWaveStart":5,)"
    R"("CurrentWave":3,"HadOneHealthAtStartOfTurn":true,"BonusDamageForNextAttack":4,)"
    R"("unlockedAchievements":["A\"b"],"currentWave":[1,67],)"
    R"("PossibleReceivingDamageThisTurn":9,"AccumulatedExtraDifficulty":1.1,)"
    R"("EarnedTentacles":2,"SavedTentacles":1,"wavebonus":{"extra_damage":3,)"
    R"("allied_spider":false,"cursed":true,"blessed":false,"surprised":false,)"
    R"("no_flight":false,"max_hp":-2,"potion_potency":0,"allied_dog":false,)"
    R"("longer_wave":5,"unholy_ritual":true},"possibleEvents":[3,1],)"
    R"("causeOfDeath":"Enemy:Hunter","rerollsUsed":2,"questValues":)"
    R"({"killedBossWithOneHit":1,"kills":[0,2,1],"wavesSurvived":4,"chestsCollected":5,)"
    R"("diamondsCollected":6,"goldCollected":70,"lootCollected":8,"timesFailed":9},)"
    R"("offeredSkills":["Skill.Rage"],"offeredShopItems":[{"ItemIdentifier":"items/sword1",)"
    R"("BonusIdentifier":"IncreaseMaxArmor-1"}],"offeredPowerUps":[{"ItemIdentifier":)"
    R"("items/ring","BonusIdentifier":"Spikes-1"},{"ItemIdentifier":"","BonusIdentifier":""}],)"
    R"("waveBreakOpen":2,"cardEvent":12,"cardResults":[0,1,2,0],"saveFormat":1})";

void SetUpSampleEnemy(Enemy& e) {
    e.SetTypeTo(EnemyType::Hunter, 1.0f, 1.0f, true, false, true);
    e.Health = 5;
    e.MaxHealth = 8;
    e.Armor = 2;
    e.Damage = 3;
    e.TypeOfEnemyToUnlock = EnemyType::BigDemon;
    e.AdditionalGoldGain = 4;
    e.HealthMaxForWakeup = 7;
    e.HasBeenAwaken = true;
    e.Age = 3;
    e.Width = e.Height = 2;
    e.Fixed = true;
    e.spawnChest = true;
    e.ChargeLevel = 1;
}

// The plain tile's keys first, then the enemy's, in the order of the format; then the boss
// hunter's two behaviours (its damage increase, its shuffle).
constexpr const char* kSampleEnemyText =
    R"({"Type":4,"Age":3,"Width":2,"Height":2,"Fixed":true,"CanBeMoved":true,)"
    R"("MarkedForDeletion":false,"IsMimic":false,"IsFrozen":false,"HasThorns":false,)"
    R"("outline":{"instanceID":0},"moving":false,"Health":5,"Armor":2,"Damage":3,)"
    R"("MaxHealth":8,"HealthMaxForWakeup":7,"HasBeenAwaken":true,"TypeOfEnemy":1,)"
    R"("skills":[21],"spawnDiamond":false,"spawnChest":true,"spawnTentacle":false,)"
    R"("difficultyFactorUsed":1.0,"highRisk":false,"strong":true,"ChargeLevel":1,)"
    R"("ExtraEffect":{"instanceID":0},"BlinkingEnabled":true,"AdditionalGoldGain":4,)"
    R"("TypeOfEnemyToUnlock":67}#)"
    R"({"abortUpdates":false,"Countdown":2,"DefaultCountdown":2,"Amount":1}~)"
    R"({"abortUpdates":false,"Countdown":1}~##BOSS,----,STRONG)";

// Reads a record's JSON into a fresh record and writes that record again.
using RoundTrip = std::function<Json(const Json&)>;

Json RunValuesRoundTrip(const Json& j) {
    GameValues v;
    EXPECT_TRUE(v.FromSaveString(eng::json::Dump(j)));
    return *eng::json::Parse<Json>(v.ToSaveString());
}

Json QuestValuesRoundTrip(const Json& j) {
    QuestValues q;
    q.ReadJson(j);
    return q.ToJson();
}

// A cell the reader refuses (a kind without a kind object) gives an empty record. The two
// scene-object references carry nothing a later run can use and are not read, and an
// enemy's record is always of the type Enemy: they are left out.
Json EnemyRoundTrip(const Json& j) {
    Enemy e;
    if (!e.FromSaveString(eng::json::Dump(j) + "###----,----,----")) return Json::object();
    const std::string text = e.ToSaveString();
    Json back = *eng::json::Parse<Json>(text.substr(0, text.find('#')));
    for (const char* key : {"outline", "ExtraEffect", "Type"}) back.erase(key);
    return back;
}

// Values that differ from `v` and that a reader should accept for some field; a reader with
// a range check may refuse one of them, not both.
std::vector<Json> OtherValues(const Json& v) {
    if (v.is_boolean()) return {!v.get<bool>()};
    if (v.is_number_float()) return {v.get<double>() + 0.5};
    if (v.is_number()) return {v.get<long long>() + 1, v.get<long long>() - 1};
    if (v.is_string()) return {v.get<std::string>() + "x"};
    if (v.is_array() && !v.empty()) {
        Json shorter = v;
        shorter.erase(shorter.size() - 1);
        return {shorter};
    }
    return {};
}

// Every leaf key of `j` (nested objects by their path), as JSON pointers.
void LeafPointers(const Json& j, const Json::json_pointer& at,
                  std::vector<Json::json_pointer>& out) {
    for (const auto& [key, value] : j.items()) {
        if (value.is_object())
            LeafPointers(value, at / key, out);
        else
            out.push_back(at / key);
    }
}

// Sets one key of the written record at a time to a value that a fresh record does not
// have there, and checks that the value comes back through the reader and the writer.
void ExpectEveryWrittenKeyIsRead(const Json& written, const RoundTrip& roundTrip) {
    EXPECT_EQ(roundTrip(written), written) << "a whole record reads back unchanged";
    std::vector<Json::json_pointer> keys;
    LeafPointers(written, Json::json_pointer(), keys);
    ASSERT_FALSE(keys.empty());
    for (const auto& key : keys) {
        Json withoutKey = written;
        withoutKey[key.parent_pointer()].erase(key.back());
        const Json fresh = roundTrip(withoutKey)[key];  // what the reader leaves there
        std::vector<Json> candidates = OtherValues(written[key]);
        candidates.push_back(written[key]);
        bool shown = false, readBack = false;
        for (const Json& value : candidates) {
            if (value == fresh) continue;
            shown = true;
            Json changed = written;
            changed[key] = value;
            readBack = readBack || roundTrip(changed)[key] == value;
        }
        ASSERT_TRUE(shown) << key.to_string() << ": give it a value in the sample";
        EXPECT_TRUE(readBack) << key.to_string() << " is written but not read back";
    }
}

TEST(SavedRecords, RunValuesKeepTheirTextAndReadEveryKeyBack) {
    const std::string text = SampleRunValues().ToSaveString();
    EXPECT_EQ(text, kSampleRunValuesText);
    GameValues back;
    ASSERT_TRUE(back.FromSaveString(text));
    EXPECT_EQ(back.ToSaveString(), text);
    EXPECT_EQ(back.currentWave, SampleRunValues().currentWave);
    EXPECT_FLOAT_EQ(back.AccumulatedExtraDifficulty, 1.1f);
    ExpectEveryWrittenKeyIsRead(*eng::json::Parse<Json>(text), RunValuesRoundTrip);
}

TEST(SavedRecords, QuestCountersKeepTheirTextAndReadEveryKeyBack) {
    const QuestValues sample = SampleRunValues().questValues;
    const std::string text = eng::json::Dump(sample.ToJson());
    EXPECT_EQ(text, R"({"killedBossWithOneHit":1,"kills":[0,2,1],"wavesSurvived":4,)"
                    R"("chestsCollected":5,"diamondsCollected":6,"goldCollected":70,)"
                    R"("lootCollected":8,"timesFailed":9})");
    ExpectEveryWrittenKeyIsRead(sample.ToJson(), QuestValuesRoundTrip);
}

TEST(SavedRecords, EnemyCellKeepsItsTextAndReadsEveryKeyBack) {
    Enemy sample;
    SetUpSampleEnemy(sample);
    const std::string text = sample.ToSaveString();
    EXPECT_EQ(text, kSampleEnemyText);
    Enemy back;
    ASSERT_TRUE(back.FromSaveString(text));
    EXPECT_EQ(back.ToSaveString(), text);
    EXPECT_TRUE(back.IsBoss() && back.strong && !back.highRisk);
    Json record = *eng::json::Parse<Json>(text.substr(0, text.find('#')));
    for (const char* key : {"outline", "ExtraEffect", "Type"}) record.erase(key);
    ExpectEveryWrittenKeyIsRead(record, EnemyRoundTrip);
}

}  // namespace
}  // namespace grusk
