#include "scene/RunProgress.h"

#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "player/Monster.h"
#include "progression/Unlockables.h"
#include "scene/Colors.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "tile/Shape.h"

namespace grusk {

Score ScoreOfRun(const Monster& m, const GameManager& run, const eng::Prefs* prefs, bool retired,
                 std::int64_t unixSeconds) {
    Score s;
    s.score = run.GetScore();
    s.xp = m.XP;
    s.gold = m.TotalGold;
    s.loot = m.TotalLoot;
    s.kills = m.Kills;
    s.turns = run.values.Turn;
    s.wave = run.values.CurrentWave;
    s.usedClass = m.MonsterClassID;
    s.usedWeapon = prefs ? prefs->GetString("WEAPON", "CLUBS") : "CLUBS";
    s.usedArmor = prefs ? prefs->GetString("ARMOR", "METAL") : "METAL";
    s.usedOffhand = prefs ? prefs->GetString("OFFHAND", "SHIELD") : "SHIELD";
    s.causeOfDeath = run.values.causeOfDeath;
    s.retired = retired;
    s.time = unixSeconds > 0 ? Score::FileTimeOfUnixSeconds(unixSeconds) : 0;
    s.tentacles = run.values.SavedTentacles;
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

int EnterLocalScoreTable(ShapesManager& board, GameManager& run, const std::string& extras) {
    if (!board.monster) return 0;
    const eng::Calendar* calendar = board.world().TryGet<eng::Calendar>();
    Score record =
        ScoreOfRun(*board.monster, run, run.prefs, board.GetState() == GameState::Retired,
                   calendar ? calendar->UnixSeconds() : 0);
    record.extra = extras;
    Highscore table(run.files);
    const int rank = table.AddScore(std::move(record));
    if (board.unlockables) board.unlockables->Save();
    return rank;
}

bool EndVigrun(ShapesManager& board, GameManager& run) {
    const GameState state = board.GetState();
    if (state == GameState::GameOver || state == GameState::Retired || !board.monster) return false;
    if (board.monster->Health_ACT <= 0) {
        board.SetGameOver();
    } else {
        // The way the wave break's choice retires: the claw's tentacles count as earned,
        // all earned ones are kept, then the Vigrun ends and the quest is checked once more.
        board.UseClawToCollectTentacles();
        run.StoreAndSaveTentacles();
        board.Retire();
        board.checkQuestNextFrame = true;
    }
    return true;
}

}  // namespace grusk
