// What a Vigrun leaves behind for the next ones: the run's record in the local high-score
// table when the Vigrun ends, and the way into the cave from the game scene (until the
// game-over panel and the main menu lead there).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "progression/Highscore.h"

namespace eng {
class Prefs;
}

namespace grusk {

class GameManager;
class Monster;
class Shape;
class ShapesManager;

/// The high-score record of the run as it stands.
Score ScoreOfRun(const Monster& grusk, const GameManager& run, const eng::Prefs* prefs,
                 bool retired, std::int64_t unixSeconds);

/// Puts the run, with its summary for the online leaderboards, into the local high-score
/// table (written at once) and stores the lifetime statistics; returns the record's rank.
int EnterLocalScoreTable(ShapesManager& board, GameManager& run, const std::string& extras);

/// Ends the Vigrun: the game over when the Grusk is dead, else the retirement (with the
/// claw's tentacles); the score, the tentacles and the quest counters are stored once. False
/// when the Vigrun had already ended.
bool EndVigrun(ShapesManager& board, GameManager& run);

}  // namespace grusk
