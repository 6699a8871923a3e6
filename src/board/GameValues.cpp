/*
 * Turns the run's values into one JSON object and back. Writing lists the fields in a fixed order
 * that the ordered JSON type keeps; reading looks them up by name, so the names in the two methods
 * have to match. Text that is no JSON object is refused before a field is touched.
 */
#include "board/GameValues.h"

#include "engine/core/Log.h"

namespace grusk {

namespace {
eng::json::OrderedJson Offers(const std::vector<OfferedShopItem>& list) {
    // Starts as an array, so an empty list is written as [] and not as null. The inner braces with
    // two name-value pairs become an object.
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
    // Not the same entry as `CurrentWave` above: the names differ in the case of the first letter
    // alone, and this one holds the enemy kinds as numbers.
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
        // The old wave goes once a list was read. Numbers that are no enemy kind are dropped and
        // the rest keep their order, so a list of three with one unknown leaves two.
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
    // Filled in place, and from an object alone; with the entry missing or of another type the
    // bonus keeps its present values.
    if (auto it = j.find("wavebonus"); it != j.end() && it->is_object()) from_json(*it, wavebonus);
    J::Read(j, "possibleEvents", possibleEvents);
    J::Read(j, "causeOfDeath", causeOfDeath);
    J::Read(j, "rerollsUsed", rerollsUsed);
    J::Read(j, "questValues", questValues);
    J::Read(j, "offeredSkills", offeredSkills);
    J::Read(j, "offeredShopItems", offeredShopItems);
    J::Read(j, "offeredPowerUps", offeredPowerUps);
    // True says that the text was an object, not that the entries were all there.
    return true;
}

}  // namespace grusk
