// What a turn reads and changes, as plain references: the board model, the Grusk, the run
// values, the director, the two random streams, the event sink, the settings the rules read
// and the turn's own state. The rules of the turn are functions over it; what a turn shows
// or plays leaves them as events in the sink. The game scene's controller owns the parts and
// hands a context out; a test or a benchmark builds one over its own parts.
#pragma once

#include <array>
#include <memory>

#include "core/GameSpeedConfig.h"
#include "core/GameState.h"

namespace eng {
class Calendar;
class FileSystem;
class Prefs;
class Random;
}  // namespace eng

namespace grusk {

class BehaviourBoard;
class BoardFiller;
class BoardModel;
class EnemyBoard;
class DifficultyAI;
class EventSink;
class Monster;
class Unlockables;
struct GameValues;
namespace Quests {
class Quest;
}
namespace Skill {
class ActiveSkill;
}

/// The settings of the player that the rules read.
struct TurnSettings {
    GameSpeedConfig timings;
    bool additionalParticles = true;
    bool bloodAndGore = false;
    bool useEvents = false;
};

/// The state of the turn: what the input may do, and the bookkeeping of the turn's start.
struct TurnState {
    GameState state = GameState::None;
    /// The turn for which the start of a turn ran last.
    int startedTurn = -1;
    /// New enemies count one turn older from the start of a turn until the next chain.
    bool increaseAgeOfNewEnemies = false;
    /// The turn whose header the combat log shows last; -1 before the first.
    int lastDisplayedTurn = -1;

    /// Sets the state, unless it is GameOver or Retired (these are never left).
    void Set(GameState st) {
        if (!IsTerminal(state)) state = st;
    }
};

/// What the Grusk's gains and hits read and change: the Grusk and the run, without a board.
/// Every pointer may be null (a test without a Grusk, a run without a quest).
struct RunContext {
    Monster* grusk = nullptr;
    GameValues* values = nullptr;
    EventSink* events = nullptr;
    /// The gameplay stream: every draw that changes the game.
    eng::Random* random = nullptr;
    Unlockables* unlockables = nullptr;
    const Quests::Quest* quest = nullptr;
};

/// A turn: the run, and the board it is played on.
struct TurnContext : RunContext {
    BoardModel* board = nullptr;
    TurnState* turn = nullptr;
    const TurnSettings* settings = nullptr;
    /// The stream of looks only (an effect's jitter): never changes the game.
    eng::Random* cosmetic = nullptr;
    DifficultyAI* director = nullptr;
    /// What the enemies' behaviours ask of the board.
    BehaviourBoard* behaviours = nullptr;
    /// Makes the new tiles of a refill and of a rule (null: none is made).
    BoardFiller* filler = nullptr;
    /// What each new enemy tells the board (null: a new enemy tells no one).
    const std::shared_ptr<EnemyBoard>* enemyBoard = nullptr;
    /// The Grusk's four active-skill slots (empty entries allowed).
    const std::array<Skill::ActiveSkill*, 4>* activeSkills = nullptr;
    /// The lasting stores the end of a Vigrun writes (the high-score table, the quest
    /// counters and the run save in the write root; the tentacles and the statistics in the
    /// preferences) and the date of its record; null writes nothing there.
    const eng::FileSystem* files = nullptr;
    eng::Prefs* prefs = nullptr;
    const eng::Calendar* calendar = nullptr;
};

}  // namespace grusk
