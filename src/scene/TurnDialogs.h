// What carries a turn after its chain was resolved and what ends a Vigrun: the gate that
// opens the level-up dialog, the shop and the loot bag one at a time, their done handlers,
// the unlock pop-ups, the quest check, the music of the next turn, and the game over and the
// retirement with their score, quest counters and tentacles (the members of ShapesManager in
// ShapesManagerTurnSequence.cpp and ShapesManagerRunEnd.cpp), and the dialogs' side of it.
// The rules that decide a number are plain functions in turn/TurnSequence.h.
//
// Only the turn resolution starts the next turn while it runs: a done handler that finds no
// further dialog due hands the turn back to the resolution waiting for it (the state returns
// to Animating, never to None), so a chain released then is kept until the turn has started,
// and the turn's bookkeeping (the director's rating, the quest check, the chain of three)
// runs once. Outside a resolution (a dialog opened by a skill or at loading) the done handler
// starts the turn, which only brings the state back to None when the turn had started.
#pragma once

#include <string>

#include "engine/core/Component.h"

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

}  // namespace grusk
