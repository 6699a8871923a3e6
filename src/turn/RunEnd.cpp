/*
 * Turns a Vigrun's live state into its lasting records when it ends by death or by retirement.
 * `EndsNow` sets the final state and refuses a second end. `StoreScore` then builds the summary
 * and the high-score record from the Grusk and the run values, the quest counters are stored, and
 * `FinishRecords` removes the run save. The final state must be set before `StoreScore`, which
 * reads it to mark a retirement. The tentacles move at different points: after the record on a
 * death, before it on a retirement with the claw.
 */
#include "turn/RunEnd.h"

#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "enemies/EnemyConfig.h"
#include "engine/core/Calendar.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Prefs.h"
#include "items/Item.h"
#include "player/CombatLog.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Highscore.h"
#include "progression/Unlockables.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/GameValues.h"
#include "turn/QuestGoals.h"
#include "turn/RunSave.h"
#include "turn/TileChanges.h"
#include "turn/TurnFlow.h"

namespace grusk {

namespace turn {

namespace {

// The name parts and the skills keep their defaults here, so `SummaryText` writes "0;0" for the
// name and "-" for each skill place.
RunSummary SummaryOfRun(const Monster& m, const GameValues& v) {
    RunSummary run;
    run.monsterClass = static_cast<int>(m.MonsterClassID);
    // The slot number is the `ItemType` number, 0 to 5, and also the index in `items`. An empty
    // slot stays without a value. An item with identifier 12 is stored as {12, 1, 0} and reads
    // "12#1#0" in the summary.
    for (int slot = 0; slot < 6; ++slot)
        if (const Item* item = m.GetItem(static_cast<ItemType>(slot)))
            run.items[static_cast<size_t>(slot)] =
                std::array<int, 3>{static_cast<int>(item->identifier), 1, 0};
    run.causeOfDeath = v.causeOfDeath;
    run.wave = v.CurrentWave;
    run.turn = v.Turn;
    run.kills = m.Kills;
    run.gold = m.TotalGold;
    run.loot = m.TotalLoot;
    run.level = m.Level;
    run.xp = m.XP;
    run.armor = m.Armor_MAX;
    run.health = m.Health_MAX;
    return run;
}

Score RecordOfRun(const Monster& m, const GameValues& v, int score, const eng::Prefs* prefs,
                  bool retired, std::int64_t unixSeconds) {
    Score s;
    s.score = score;
    s.xp = m.XP;
    s.gold = m.TotalGold;
    s.loot = m.TotalLoot;
    s.kills = m.Kills;
    s.turns = v.Turn;
    s.wave = v.CurrentWave;
    s.usedClass = m.MonsterClassID;
    s.usedWeapon = prefs ? prefs->GetString("WEAPON", "CLUBS") : "CLUBS";
    s.usedArmor = prefs ? prefs->GetString("ARMOR", "METAL") : "METAL";
    s.usedOffhand = prefs ? prefs->GetString("OFFHAND", "SHIELD") : "SHIELD";
    s.causeOfDeath = v.causeOfDeath;
    s.retired = retired;
    // `StoreScore` passes 0 when there is no calendar; the record then keeps 0 instead of a
    // converted date.
    s.time = unixSeconds > 0 ? Score::FileTimeOfUnixSeconds(unixSeconds) : 0;
    s.tentacles = v.SavedTentacles;
    // An empty slot gives an empty name, so the record can be filled without asking which slots
    // are in use.
    auto look = [&m](ItemType t) {
        const Item* it = m.GetItem(t);
        return it ? it->GetSpriteName() : std::string();
    };
    s.headItemName = look(ItemType::Helmet);
    s.rightHandItemName = look(ItemType::Weapon);
    s.leftHandItemName = look(ItemType::Shield);
    s.armorItemName = look(ItemType::Armor);
    s.feetItemName = look(ItemType::Shoes);
    s.jewelryItemName = look(ItemType::Pet);
    s.Level = m.Level;
    s.healthMax = m.Health_MAX;
    s.armorMax = m.Armor_MAX;
    return s;
}

void StoreQuestProgress(const TurnContext& turn, float share) {
    if (turn.files && turn.values) turn.values->questValues.Store(*turn.files, share);
}

// With the claw, every tentacle on the board counts as earned; the board is neither collapsed
// nor refilled, as the Vigrun ends right after.
void ClawTentacles(TurnContext& turn) {
    // Without the unlock, or without one of the three stores it needs, the claw does nothing and
    // the retirement goes on.
    if (!turn.unlockables || !turn.values || !turn.board ||
        !turn.unlockables->hasUnlocked(CaveUpgrades::BonusType::TENTACLE_CLAW))
        return;
    int taken = 0;
    for (Shape* tentacle : turn.board->shapes.GetAllOfType(TileType::Tentacle)) {
        // The event goes out before the removal, while the tile still stands in the cell that the
        // event names.
        Emit(turn.events, ev::VanishShown{tentacle, tentacle->Row, tentacle->Column});
        TileChanges::Remove(turn, *tentacle, false);
        turn.values->EarnedTentacles += 1;
        ++taken;
    }
    // One line reports the whole catch: three tentacles raise `EarnedTentacles` by 3 and give a
    // single line with the number 3. An empty catch logs nothing.
    if (taken > 0)
        Emit(turn.events, ev::LogLine{CombatLog::TextType::PlayerSkill, "combat_log_claw_tentacles",
                                      taken, CombatLog::Color::Purple});
}

// The end the Vigrun's stores share, after its state is set: the run save goes and a
// signed-in player's progress goes up.
void FinishRecords(const TurnContext& turn, TurnScene& scene) {
    // Both callers come here after storing the score and the quest counters, so a stop before this
    // point leaves the run save on disk.
    if (turn.files) RemoveRunSave(*turn.files);
    scene.UploadProgress();
}

// The one place here that changes the state. False means that there is no turn or that it had
// already ended, and then nothing was changed.
bool EndsNow(TurnContext& turn, GameState end) {
    if (!turn.turn || IsTerminal(turn.turn->state)) return false;
    turn.turn->Set(end);
    return true;
}

}  // namespace

// With 120 experience, 50 gold, 30 loot, a start of 10 gold and 40 turns, the score is 120 + 50 +
// 30 - 10 + 40 = 230. Each start value is cut to a whole number before it is subtracted.
int RunScore(const Monster& m, const GameValues& values) {
    const auto& c = m.GetClass();
    return m.XP + m.TotalGold + m.TotalLoot - static_cast<int>(c.GetStartingGold()) -
           static_cast<int>(c.GetStartingLoot()) - static_cast<int>(c.GetStartingXP()) +
           values.Turn;
}

// Without the Grusk or the values, the default result (score 0, rank 0) comes back and the scene
// is not told.
StoredRunScore StoreScore(TurnContext& turn, TurnScene& scene) {
    StoredRunScore stored;
    if (!turn.grusk || !turn.values) return stored;
    const Monster& m = *turn.grusk;
    const GameValues& v = *turn.values;
    const RunSummary run = SummaryOfRun(m, v);
    stored.score = RunScore(m, v);
    stored.monsterClass = run.monsterClass;
    stored.extras = SummaryText(run);
    // Every finished Vigrun enters the local table, with the same summary.
    Score record = RecordOfRun(m, v, stored.score, turn.prefs,
                               turn.turn && turn.turn->state == GameState::Retired,
                               turn.calendar ? turn.calendar->UnixSeconds() : 0);
    // The text is copied, not moved: `stored` still needs it for the scene after the record has
    // been moved into the table.
    record.extra = stored.extras;
    Highscore table(turn.files);
    stored.rank = table.AddScore(std::move(record));
    if (turn.unlockables) turn.unlockables->Save();
    // The scene is told last, when `stored` also holds the rank from the table.
    scene.ScoreStored(stored);
    return stored;
}

// With 5 saved, 3 earned and a lasting count of 10, the result is 8 saved, a count of 13 and 0
// earned. Zeroing the earned ones keeps a second call from adding them again. Without `prefs` they
// still join the saved ones.
void StoreTentacles(GameValues& values, eng::Prefs* prefs) {
    const int earned = values.EarnedTentacles;
    values.SavedTentacles += earned;
    if (prefs) {
        prefs->SetInt(kTentaclesPref, prefs->GetInt(kTentaclesPref, 0) + earned);
        prefs->Save();
    }
    values.EarnedTentacles = 0;
}

void RemoveRunSave(const eng::FileSystem& files) {
    if (auto path = files.InWriteRoot(RunSave::kRelativePath);
        path && eng::FileSystem::Exists(*path))
        eng::FileSystem::Delete(*path);
}

// The state change comes first and guards the rest: a repeated call returns before it can add a
// second record or count a second failure.
bool GameOver(TurnContext& turn, TurnScene& scene) {
    if (!EndsNow(turn, GameState::GameOver)) return false;
    // The record keeps the tentacles saved so far; those earned since are stored after it.
    StoreScore(turn, scene);
    // Counted before the store, so that the file the next Vigrun starts from includes this
    // failure.
    if (turn.values) turn.values->questValues.timesFailed += 1;
    StoreQuestProgress(turn, 0.4f);
    if (turn.values) StoreTentacles(*turn.values, turn.prefs);
    FinishRecords(turn, scene);
    // The log names the cause as the end-of-run panel does ("Enemy:Peasant" is a peasant).
    // An event only views its texts and a sink may keep it: the field is kept for good (one
    // per kind and cause at most).
    static std::set<std::string, std::less<>> causeFields;
    // For a cause already in the set, `insert` returns the existing entry. The nodes of a
    // `std::set` do not move on later inserts, so views of the text stay valid.
    const std::string& cause =
        *causeFields.insert(CauseOfDeathField(turn.values ? turn.values->causeOfDeath : "")).first;
    Emit(turn.events,
         ev::LogText{CombatLog::TextType::Damage, "combat_log_died", cause, CombatLog::Color::Red});
    scene.GameOver();
    return true;
}

bool Retire(TurnContext& turn, TurnScene& scene, bool withTheClaw) {
    // The same test as in `EndsNow`, made earlier because the claw works before the state changes.
    // Without it, a second call would take tentacles again.
    if (!turn.turn || IsTerminal(turn.turn->state)) return false;
    if (withTheClaw) {
        ClawTentacles(turn);
        // Stored before `StoreScore`, so the record counts them: 4 saved and 3 earned give a
        // record with 7.
        if (turn.values) StoreTentacles(*turn.values, turn.prefs);
    }
    // The result needs no check, as the test above has already passed. The state must be Retired
    // before the next call, or the record would not be marked as a retirement.
    EndsNow(turn, GameState::Retired);
    StoreScore(turn, scene);
    // A retirement keeps the whole progress towards the quest for the next Vigrun.
    StoreQuestProgress(turn, 1.0f);
    FinishRecords(turn, scene);
    Emit(turn.events, ev::AchievementEarned{Achievements::RETIREMENT});
    Emit(turn.events, ev::LogText{CombatLog::TextType::Normal, "combat_log_retired", {}, {}});
    scene.Retired();
    return true;
}

}  // namespace turn
}  // namespace grusk
