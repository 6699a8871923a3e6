#include "board/GameValues.h"

#include "engine/core/Log.h"

namespace grusk {

void to_json(nlohmann::ordered_json& j, const WaveBonus& w) {
    j = nlohmann::ordered_json::object();
    j["extra_damage"] = w.extra_damage;
    j["allied_spider"] = w.allied_spider;
    j["cursed"] = w.cursed;
    j["blessed"] = w.blessed;
    j["surprised"] = w.surprised;
    j["no_flight"] = w.no_flight;
    j["max_hp"] = w.max_hp;
    j["potion_potency"] = w.potion_potency;
    j["allied_dog"] = w.allied_dog;
    j["longer_wave"] = w.longer_wave;
    j["unholy_ritual"] = w.unholy_ritual;
}

void from_json(const nlohmann::ordered_json& j, WaveBonus& w) {
    namespace J = eng::json;
    J::Read(j, "extra_damage", w.extra_damage);
    J::Read(j, "allied_spider", w.allied_spider);
    J::Read(j, "cursed", w.cursed);
    J::Read(j, "blessed", w.blessed);
    J::Read(j, "surprised", w.surprised);
    J::Read(j, "no_flight", w.no_flight);
    J::Read(j, "max_hp", w.max_hp);
    J::Read(j, "potion_potency", w.potion_potency);
    J::Read(j, "allied_dog", w.allied_dog);
    J::Read(j, "longer_wave", w.longer_wave);
    J::Read(j, "unholy_ritual", w.unholy_ritual);
}

namespace {
eng::json::OrderedJson Offers(const std::vector<OfferedShopItem>& list) {
    auto a = eng::json::OrderedJson::array();
    for (const auto& o : list)
        a.push_back({{"ItemIdentifier", o.ItemIdentifier}, {"BonusIdentifier", o.BonusIdentifier}});
    return a;
}
}  // namespace

std::string GameValues::ToSaveString() const {
    eng::json::OrderedJson j;
    j["Turn"] = Turn;
    j["ArmorLostByLastHit"] = ArmorLostByLastHit;
    j["GotDamagedThisWave"] = GotDamagedThisWave;
    j["LastWaveStart"] = LastWaveStart;
    j["CurrentWave"] = CurrentWave;
    j["HadOneHealthAtStartOfTurn"] = HadOneHealthAtStartOfTurn;
    j["BonusDamageForNextAttack"] = BonusDamageForNextAttack;
    j["unlockedAchievements"] = unlockedAchievements;
    auto wave = eng::json::OrderedJson::array();
    for (EnemyType e : currentWave) wave.push_back(static_cast<int>(e));
    j["currentWave"] = wave;
    j["PossibleReceivingDamageThisTurn"] = PossibleReceivingDamageThisTurn;
    j["AccumulatedExtraDifficulty"] = eng::json::FromFloat(AccumulatedExtraDifficulty);
    j["EarnedTentacles"] = EarnedTentacles;
    j["SavedTentacles"] = SavedTentacles;
    j["wavebonus"] = wavebonus;
    j["possibleEvents"] = possibleEvents;
    j["causeOfDeath"] = causeOfDeath;
    j["rerollsUsed"] = rerollsUsed;
    j["questValues"] = questValues.ToJson();
    j["offeredSkills"] = offeredSkills;
    j["offeredShopItems"] = Offers(offeredShopItems);
    j["offeredPowerUps"] = Offers(offeredPowerUps);
    return eng::json::Dump(j);
}

bool GameValues::FromSaveString(const std::string& text) {
    auto parsed = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!parsed || !parsed->is_object()) return false;
    const auto& j = *parsed;
    namespace J = eng::json;
    J::Read(j, "Turn", Turn);
    J::Read(j, "ArmorLostByLastHit", ArmorLostByLastHit);
    J::Read(j, "GotDamagedThisWave", GotDamagedThisWave);
    J::Read(j, "LastWaveStart", LastWaveStart);
    J::Read(j, "CurrentWave", CurrentWave);
    J::Read(j, "HadOneHealthAtStartOfTurn", HadOneHealthAtStartOfTurn);
    J::Read(j, "BonusDamageForNextAttack", BonusDamageForNextAttack);
    J::Read(j, "unlockedAchievements", unlockedAchievements);
    std::vector<int> wave;
    if (J::Read(j, "currentWave", wave)) {
        currentWave.clear();
        for (int n : wave) {
            if (auto et = EnemyTypeFromInt(n))
                currentWave.push_back(*et);
            else
                eng::Log::Warn("Run values: dropped an unknown enemy kind " + std::to_string(n));
        }
    }
    J::Read(j, "PossibleReceivingDamageThisTurn", PossibleReceivingDamageThisTurn);
    J::Read(j, "AccumulatedExtraDifficulty", AccumulatedExtraDifficulty);
    J::Read(j, "EarnedTentacles", EarnedTentacles);
    J::Read(j, "SavedTentacles", SavedTentacles);
    if (auto it = j.find("wavebonus"); it != j.end() && it->is_object()) from_json(*it, wavebonus);
    J::Read(j, "possibleEvents", possibleEvents);
    J::Read(j, "causeOfDeath", causeOfDeath);
    J::Read(j, "rerollsUsed", rerollsUsed);
    J::Read(j, "questValues", questValues);
    J::Read(j, "offeredSkills", offeredSkills);
    J::Read(j, "offeredShopItems", offeredShopItems);
    J::Read(j, "offeredPowerUps", offeredPowerUps);
    return true;
}

}  // namespace grusk
