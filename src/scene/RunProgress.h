// What a Vigrun leaves behind for the next ones: a chest's unlock, the run's record in the
// local high-score table when the Vigrun ends, and the way into the cave from the game
// scene (until the game-over panel and the main menu lead there).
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

/// Opens a collected chest: one of the things still locked (a feature or a blueprint not
/// found) unlocks for good, and its name floats up from the chest. Nothing when all is
/// unlocked.
void OpenChest(ShapesManager& board, const Shape& chest);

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

/// The key that leaves the game scene for the cave: "C" ends the Vigrun by retirement
/// (between turns only) and loads the cave.
class CaveShortcut final : public eng::Component {
  public:
    ShapesManager* board = nullptr;
    GameManager* run = nullptr;
    void Update() override;
};

}  // namespace grusk
