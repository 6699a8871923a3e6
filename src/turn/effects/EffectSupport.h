// What the board effects share: the turn they act on with the board and presenter they ask,
// the common frame (the kept state, the refill of the emptied columns, the follow-up steps),
// the draws of the gameplay stream and the events they report.
#pragma once

#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "tile/board/BoardModel.h"
#include "turn/Kills.h"
#include "turn/TurnContext.h"
#include "turn/TurnFlow.h"
#include "turn/effects/EffectBoard.h"

namespace grusk::BoardEffects {

/// The turn a board effect acts on, the board it asks and the presenter that shows it. The
/// board and the presenter must outlive the effect's routine.
struct EffectRun {
    /// The rules that take the turn change what it refers to, never the context itself.
    mutable TurnContext turn;
    EffectBoard* board = nullptr;
    TurnPresenter* presenter = nullptr;

    ShapesArray& shapes() const { return turn.board->shapes; }
    eng::Random& random() const { return *turn.random; }
    /// A float in [0, 1) of the gameplay stream.
    float Draw() const { return turn.random->Value(); }
    /// An integer in [lo, hi], both included.
    int Between(int lo, int hi) const { return turn.random->Range(lo, hi + 1); }
    float Between(float lo, float hi) const { return turn.random->Range(lo, hi); }
    void Emit(const GameEvent& e) const { grusk::Emit(turn.events, e); }
    void Sound(SoundEffects s, ev::SoundChannel channel = ev::SoundChannel::Combat) const {
        Emit(ev::Sound{s, channel});
    }
    /// An effect at a point of the board, in cells.
    void Look(EffectPrefab effect, float row, float column, float seconds) const {
        Emit(ev::EffectAtPoint{effect, row, column, seconds, ev::EffectPlace::Board});
    }
    /// An effect where the tile is drawn.
    void LookAt(EffectPrefab effect, const Shape& s, float seconds) const {
        Emit(ev::EffectShown{effect, &s, s.Row, s.Column, seconds, false});
    }
    void Log(std::string_view field,
             CombatLog::TextType type = CombatLog::TextType::PlayerSkill) const {
        Emit(ev::LogText{type, field, {}, CombatLog::Color::Red});
    }
    /// A plural line for `n`, the number in `color`.
    void LogPlural(std::string_view field, int n, CombatLog::Color color,
                   CombatLog::TextType type = CombatLog::TextType::PlayerSkill) const {
        Emit(ev::LogLine{type, field, n, color});
    }
    /// A line naming the enemy in bold blue; with `plural`, the plural text for `n` with the
    /// number in `color`.
    void LogEnemy(std::string_view field, const Enemy& e, bool plural = false, int n = 0,
                  CombatLog::Color color = CombatLog::Color::Red,
                  CombatLog::TextType type = CombatLog::TextType::PlayerSkill) const {
        Emit(ev::EnemyLogLine{type, field, e.TypeOfEnemy, plural, n, color});
    }
    /// The damage line: the plural text for the damage, the number in red.
    void DamageLine(std::string_view field, const Enemy& e, int damage,
                    CombatLog::TextType type = CombatLog::TextType::PlayerSkill) const {
        LogEnemy(field, e, true, damage, CombatLog::Color::Red, type);
    }
    void Text(const Shape& s, ev::PaletteColor color, std::string_view field, int n = 0) const {
        Emit(ev::BoardText{static_cast<float>(s.Row), static_cast<float>(s.Column), color, field, n,
                           false});
    }
    void Achievement(std::string_view code) const { Emit(ev::AchievementEarned{code}); }
};

/// One of three fields by the enemy's gender.
std::string_view Gendered(const Enemy& e, std::string_view him, std::string_view her,
                          std::string_view it);
/// The killing line of an enemy.
void KillingLine(const EffectRun& run, const Enemy& e);

/// Keeps the state and sets Animating; `Restore` puts the kept state back (never leaving a
/// game over or a retirement).
GameState KeepState(const EffectRun& run);
void Restore(const EffectRun& run, GameState kept);

/// Appends each value that is not listed yet.
void AddDistinct(std::vector<int>& to, const std::vector<int>& values);

/// The tile leaves the board and the scene: out of the grid, then out of the model (`explosion`
/// plays the kill or sword look).
void TakeOff(const EffectRun& run, Shape& tile, bool explosion);
/// A new tile of that kind in the cell of a one-cell tile, which goes; the vanish look plays
/// when `vanish`, the new tile shakes when `shake`. Null when the board could not place it.
Shape* ReplaceTile(const EffectRun& run, Shape& old, TileType into, bool vanish, bool shake);
/// Freezes the tile (no second overlay on a frozen one).
void FreezeTile(const EffectRun& run, Shape& tile);

/// The follow-up steps of an effect that changed the board, in this order: the refill of the
/// emptied columns (without duplicates when `distinct`), the pause while the tiles fall, the
/// score, the newly unlocked kinds, the quest, the end of treasure hunting, a chain of three
/// made possible and the kept state back.
struct FrameEnd {
    bool distinct = true;
    bool score = true;
    bool unlocked = true;
    bool endsTreasureHunt = false;
    RefillTiles tiles = RefillTiles::Any;
};
eng::Routine FinishFrame(EffectRun run, std::vector<int> columns, GameState kept, FrameEnd end);

/// Makes sure that a chain of three can be drawn.
void EnsurePossibleCombination(const EffectRun& run);

/// A pause of the effect, of game time.
inline eng::Routine Pause(const EffectRun& run, float seconds) {
    return run.presenter ? run.presenter->Wait(seconds) : eng::Routine{};
}
/// The refill's pause: `MoveAnimationMinDuration` per cell of the fall.
inline float FallSeconds(int fall) {
    return Constants::MoveAnimationMinDuration * static_cast<float>(fall);
}

}  // namespace grusk::BoardEffects
