/*
 * Shared steps that the board effects are built from. An effect opens with KeepState, which puts
 * the turn into Animating, changes tiles through TakeOff, ReplaceTile or FreezeTile, and closes
 * with FinishFrame or a bare Restore, handing back the kept state. The turn, filler and board may
 * each be absent, and the steps that need them are then skipped.
 */
#include "turn/effects/EffectSupport.h"

#include <algorithm>

#include "player/Monster.h"
#include "tile/Shape.h"
#include "turn/BoardFiller.h"
#include "turn/TileChanges.h"

namespace grusk::BoardEffects {

std::string_view Gendered(const Enemy& e, std::string_view him, std::string_view her,
                          std::string_view it) {
    switch (e.GetGender()) {
        case TextGender::MALE:
            return him;
        case TextGender::FEMALE:
            return her;
        default:
            return it;
    }
}

void KillingLine(const EffectRun& run, const Enemy& e) {
    run.LogEnemy(Gendered(e, "combat_log_enemy_killing_him", "combat_log_enemy_killing_her",
                          "combat_log_enemy_killing_it"),
                 e);
}

// The result must reach Restore, or the turn stays in Animating. Without a turn it is None, which
// Restore then ignores.
GameState KeepState(const EffectRun& run) {
    if (!run.turn.turn) return GameState::None;
    const GameState kept = run.turn.turn->state;
    run.turn.turn->Set(GameState::Animating);
    return kept;
}

void Restore(const EffectRun& run, GameState kept) {
    if (run.turn.turn) run.turn.turn->Set(kept);
}

// Keeps first-seen order: adding 1, 3, 1 to a list holding 3 gives 3, 1.
void AddDistinct(std::vector<int>& to, const std::vector<int>& values) {
    for (int v : values)
        if (std::find(to.begin(), to.end(), v) == to.end()) to.push_back(v);
}

// Clears the grid first, then lets TileChanges deal with the tile. It queues no refill, so the
// caller must note the column itself.
void TakeOff(const EffectRun& run, Shape& tile, bool explosion) {
    run.shapes().Remove(&tile);
    TileChanges::Remove(run.turn, tile, explosion);
}

// Returns null when no tile was made; without a filler the old one is still removed and its cell
// stays empty.
Shape* ReplaceTile(const EffectRun& run, Shape& old, TileType into, bool vanish, bool shake) {
    // Read up front because the jolt below needs the place after the old tile has been replaced.
    const int row = old.Row, column = old.Column;
    if (vanish) run.Emit(ev::VanishShown{&old, row, column, 1.0f});
    if (!run.turn.filler) {
        TakeOff(run, old, false);
        return nullptr;
    }
    // The new tile leans as the old one did.
    Shape* made = run.turn.filler->ReplaceTile(old, into);
    if (made && shake) run.Emit(ev::TileJolted{row, column, false});
    return made;
}

void EnsurePossibleCombination(const EffectRun& run) {
    if (run.turn.filler && !run.turn.filler->CouldMatchAny3Tiles())
        run.turn.filler->SpawnNewTilesUntilCombinationPossible();
}

void FreezeTile(const EffectRun& run, Shape& tile) {
    if (tile.IsFrozen) return;
    tile.IsFrozen = true;
    run.Emit(ev::TileFrozen{tile.Row, tile.Column});
}

// Takes its arguments by value because it suspends and must own them until it resumes.
eng::Routine FinishFrame(EffectRun run, std::vector<int> columns, GameState kept, FrameEnd end) {
    if (run.board) {
        std::vector<int> refill;
        if (end.distinct)
            AddDistinct(refill, columns);
        else
            refill = std::move(columns);
        if (!refill.empty()) {
            const int fall = run.board->Refill(refill, end.tiles, true);
            // Waits out the longest fall, so score and quest are handled once the tiles have
            // landed.
            co_await Pause(run, FallSeconds(fall));
        }
        if (end.score) run.board->CalculateScore();
        if (end.unlocked) co_await run.board->ShowUnlockedEnemies();
        co_await run.board->CheckQuest();
        // Comes after the quest check, which therefore still runs with the treasure hunt in
        // effect.
        if (end.endsTreasureHunt && run.turn.grusk)
            run.turn.grusk->RemoveStatusEffects(StatusEffectType::TreasureHunt);
        // Last, because only the refilled board shows whether a match is left.
        EnsurePossibleCombination(run);
    }
    Restore(run, kept);
}

}  // namespace grusk::BoardEffects
