// What a Vigrun leaves behind for the next ones, from the game scene: the end of the Vigrun as
// the wave break's choice asks it (the rules' bookkeeping is turn/RunEnd.h).
#pragma once

namespace grusk {

class GameManager;
class ShapesManager;

/// Ends the Vigrun: the game over when the Grusk is dead, else the retirement (with the
/// claw's tentacles); the score, the tentacles and the quest counters are stored once. False
/// when the Vigrun had already ended.
bool EndVigrun(ShapesManager& board, GameManager& run);

}  // namespace grusk
