// The end of a Vigrun as a rule over the turn context: the game over when the Grusk died, the
// retirement when the player chose it. Each is taken once (the states GameOver and Retired are
// never left, so a second call changes nothing). The run's record enters the local high-score
// table with its summary for the online boards, the lifetime statistics are stored, the
// quest's counters are kept (40 % of the progress after a death, which also counts a failure;
// all of it after a retirement), the tentacles earned are kept and the run save is deleted.
// The log line, the achievement and the claw's tentacles are reported as events. What only a
// scene can do (the online boards and the cloud copy, the end screens) the rule asks of the
// `TurnScene`; each lasting store the context leaves null is not written.
#pragma once

#include <string>

#include "turn/RunSummary.h"
#include "turn/TurnContext.h"

namespace grusk {

class Monster;
class TurnScene;
struct GameValues;

/// A finished Vigrun's score as the local table took it.
struct StoredRunScore {
    int score = 0;
    int monsterClass = 0;
    /// The summary text (`SummaryText`).
    std::string extras;
    /// Its rank in the local table (0 without one).
    int rank = 0;
};

namespace turn {

/// The score of the run as it stands: experience, gold and loot gained beyond the class's
/// start, plus the turns played.
int RunScore(const Monster& grusk, const GameValues& values);

/// Enters the run into the local high-score table (written at once) with its summary, stores
/// the lifetime statistics and hands the score to the scene (`TurnScene::ScoreStored`). The
/// record counts as a retirement while the state is Retired. Nothing without the Grusk or the
/// run's values.
StoredRunScore StoreScore(TurnContext& turn, TurnScene& scene);

/// The earned tentacles join the saved ones and the lasting count.
void StoreTentacles(GameValues& values, eng::Prefs* prefs);

/// Deletes the run save, when there is one.
void RemoveRunSave(const eng::FileSystem& files);

/// The game over; false when the Vigrun had already ended.
bool GameOver(TurnContext& turn, TurnScene& scene);

/// The retirement; false when the Vigrun had already ended. `withTheClaw`: the tentacles on
/// the board count as earned first (when the claw is unlocked) and all earned ones are kept,
/// as the wave break's choice retires.
bool Retire(TurnContext& turn, TurnScene& scene, bool withTheClaw);

}  // namespace turn
}  // namespace grusk
