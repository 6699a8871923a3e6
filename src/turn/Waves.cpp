/*
 * Fills the list of enemy kinds for a wave and moves the run on when a wave ends. The draw works
 * like a bag: unlocked kinds and the quest's wishes go in, some several times, and each draw takes
 * one entry out. Ending a wave draws the next kinds first, then raises the counters and reports
 * the new number, and last touches the board and the Grusk.
 */
#include "turn/Waves.h"

#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/EnemyType.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Quest.h"
#include "progression/Unlockables.h"
#include "turn/GameValues.h"
#include "turn/Kills.h"

namespace grusk::turn {

using Quests::Effect;

void DrawWave(RunContext& run) {
    if (!run.unlockables || !run.values) {
        eng::Log::Once("GetNewWave-references", eng::LogLevel::Warning,
                       "Skipping 'GetNewWave' as references aren't set");
        return;
    }
    GameValues& values = *run.values;
    values.currentWave.clear();
    std::vector<EnemyType> pool = run.unlockables->GetUnlockedSpecialEnemies();
    // The weight of a kind the quest asks for, taken from the unlocked kinds before the quest
    // changes the pool: 12 unlocked kinds give 12 / 5 + 1 = 3 entries.
    const size_t k = pool.size() / 5 + 1;
    auto kindOf = [](const Effect& e) {
        auto et = ParseEnemyTypeIgnoreCase(e.Value);
        // Quest data that names no kind (or the one number kept without a kind) is treated
        // as absent, logged once per name, so a bad definition neither stops the wave, nor
        // brings enemies of no kind, nor floods the log every frame.
        if (et && !HasKind(*et)) et.reset();
        if (!et)
            eng::Log::Once("quest-kind:" + e.Value, eng::LogLevel::Warning,
                           "Quest effect names no enemy kind: '" + e.Value + "'");
        return et;
    };
    if (const Quests::Quest* quest = run.quest) {
        for (const Effect* e : quest->GetEffects(Effect::EffectType::INCREASED_SPAWN_CHANCE)) {
            auto et = kindOf(*e);
            if (!et) continue;
            pool.insert(pool.end(), k, *et);
            // The kind also enters the wave outright, on top of the `WaveSize` draws below, and
            // stays there even if ONLY_SPAWN then empties the pool.
            values.currentWave.push_back(*et);
        }
        if (quest->HasEffect(Effect::EffectType::CAN_SPAWN_UNDEAD))
            pool.push_back(EnemyType::Skeleton);
        if (quest->HasEffect(Effect::EffectType::CAN_SPAWN_ELEMENTALS)) {
            pool.push_back(EnemyType::EarthElemental);
            pool.push_back(EnemyType::FireElemental);
        }
        auto only = quest->GetEffects(Effect::EffectType::ONLY_SPAWN);
        if (!only.empty()) {
            // The clear comes before the names are read, so when none of them names a kind the
            // pool stays empty and nothing is drawn.
            pool.clear();
            for (const Effect* e : only)
                if (auto et = kindOf(*e)) pool.insert(pool.end(), k, *et);
        }
    }
    for (int i = 0; i < Constants::WaveSize && !pool.empty(); ++i) {
        int index = run.random->Range(0, static_cast<int>(pool.size()));
        values.currentWave.push_back(pool[static_cast<size_t>(index)]);
        // Only the drawn entry goes; a kind with three entries can still come twice more. A pool
        // smaller than `WaveSize` ends the loop early.
        pool.erase(pool.begin() + index);
    }
}

void EndWave(TurnContext& turn) {
    if (!turn.values) return;
    GameValues& values = *turn.values;
    values.LastWaveStart = values.Turn;
    // Without the unlock state this leaves the old kinds in place, yet the counters below still
    // advance.
    DrawWave(turn);
    values.CurrentWave += 1;
    values.questValues.wavesSurvived += 1;
    // Equality, not "at least", so that later waves do not report it again.
    if (values.CurrentWave == 100)
        Emit(turn.events, ev::AchievementEarned{Achievements::LONG_VIGRUN});
    Emit(turn.events, ev::Sound{SoundEffects::NewWave, ev::SoundChannel::PlayerAction});
    Emit(turn.events, ev::WaveAdvanced{values.CurrentWave});
    if (turn.board) StunAfterBossDefeat(turn);
    if (turn.grusk) turn.grusk->RemoveStatusEffects(StatusEffectType::HighRisk);
}

}  // namespace grusk::turn
