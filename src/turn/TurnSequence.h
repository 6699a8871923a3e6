// What carries a turn after its chain was resolved and what ends a Vigrun: the gate that
// opens the level-up dialog, the shop and the loot bag one at a time, their done handlers,
// the unlock pop-ups, the quest check, the music of the next turn, and the game over and the
// retirement with their score, quest counters and tentacles (the members of ShapesManager in
// TurnSequence.cpp and ShapesManagerRunEnd.cpp). The rules that decide a number are plain
// functions here, so they are checked without a scene.
//
// Only the turn resolution starts the next turn while it runs: a done handler that finds no
// further dialog due hands the turn back to the resolution waiting for it (the state returns
// to Animating, never to None), so a chain released then is kept until the turn has started,
// and the turn's bookkeeping (the director's rating, the quest check, the chain of three)
// runs once. Outside a resolution (a dialog opened by a skill or at loading) the done handler
// starts the turn, which only brings the state back to None when the turn had started.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "shell/audio/MusicScene.h"

namespace grusk {

/// A dialog the gate opens: it draws its offer just before it is shown.
class PowerUpDialog : public eng::Component {
  public:
    virtual void RandomizeOfferedPowerUps() = 0;
};

/// A pop-up (an unlock, a finished quest, the quest choice): filled just before it is shown;
/// it is open while its object is shown.
class PopUpDialog : public eng::Component {
  public:
    virtual void Fill(const std::string& heading, const std::string& title, const std::string& text,
                      const std::string& button) = 0;
};

/// The time scale `since` real seconds after the game over, in a slow motion of `duration`
/// seconds: 1.2 at the start, 0.2 at half of it, 1.2 at its end, then 1.
float GameOverTimeScale(float since, float duration);

struct MusicChoice {
    MusicScene scene = MusicScene::Game;
    bool playNow = true;
};
/// The music of the next turn: tense at once when the next attack would be deadly; below half
/// health unchanged (none); otherwise the calm music, at once only when the last switch at
/// once (`lastTimeGoodHealth`, Unix seconds, -1 for never) is 61 s or more ago, which then
/// becomes `now`.
std::optional<MusicChoice> ChooseMusic(bool nextAttackDeadly, float healthFraction,
                                       std::int64_t now, std::int64_t& lastTimeGoodHealth);

}  // namespace grusk
