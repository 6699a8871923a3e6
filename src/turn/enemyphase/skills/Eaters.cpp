// Eaters: a big eater swallows any enemy in the ring around its anchor (its top-left cell),
// bosses too, and grows by a tenth; a wolf eats a sheep beside it and gains 5 health, even
// past its maximum. An eaten enemy leaves the board uncounted: no experience, no kill.
#include <algorithm>
#include <limits>

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/TileChanges.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

void EatAdjacentEnemy(TurnContext& turn, const SkillCall& call, std::vector<int>& result) {
    auto taken = TakeTileNextTo(turn, TileType::Enemy, call.row, call.col, true, 4);
    if (taken.empty()) return;
    Enemy& eater = call.enemy;
    Play(turn, SoundEffects::EnemyEaten);
    // A tenth more at every meal compounds: a long Vigrun's eater would pass the largest
    // number the game holds, so it stops growing there.
    const auto grown = [](int value, int gain) {
        const long long next = static_cast<long long>(value) + gain;
        return static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
    };
    const auto tenth = [](int value) {
        return static_cast<int>(std::min(static_cast<double>(value) * 0.1,
                                         static_cast<double>(std::numeric_limits<int>::max())));
    };
    eater.Damage = grown(eater.Damage, std::max(1, tenth(eater.Damage)));
    eater.Health = grown(eater.Health, tenth(eater.Health));
    result.insert(result.end(), taken.begin(), taken.end());
    FloatAt(turn, eater, ev::PaletteColor::Eaten, "floating_eaten");
    LogNamed(turn, "combat_log_ate_enemy", eater);
}

void EatSheep(TurnContext& turn, const SkillCall& call, std::vector<int>& result) {
    std::vector<Enemy*> sheep;
    for (Shape* s : BoardRules::GetTilesAdjacentToOfType(Cells(turn), call.obj, TileType::Enemy))
        if (Enemy* e = EnemyIn(s);
            IsTarget(e) && e->TypeOfEnemy == EnemyType::Sheep && e != &call.enemy)
            sheep.push_back(e);
    if (sheep.empty()) return;
    Enemy* meal = sheep[static_cast<size_t>(turn.random->Range(0, static_cast<int>(sheep.size())))];
    Enemy& eater = call.enemy;
    FloatAt(turn, *meal, ev::PaletteColor::Eaten, "floating_eaten");
    std::vector<int> columns = meal->GetColumns();
    Cells(turn).Remove(meal);
    // It trots into the eater, then goes as a kill goes (without being one).
    TileChanges::Eat(turn, *meal, eater);
    result.insert(result.end(), columns.begin(), columns.end());
    eater.Health += 5;
    FloatAt(turn, eater, ev::PaletteColor::Health, {}, 5);
    LogNamed(turn, "combat_log_eats_sheep", eater);
}

}  // namespace

bool FireEater(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call,
               std::vector<int>& result) {
    switch (skill) {
        case SpecialEnemySkills::EatsAdjacentEnemies:
            EatAdjacentEnemy(turn, call, result);
            return true;
        case SpecialEnemySkills::EatsSheep:
            EatSheep(turn, call, result);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
