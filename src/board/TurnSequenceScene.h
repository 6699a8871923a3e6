// The game scene's side of the turn sequence: the dialogs the gate opens, the pop-ups, the
// end-of-run panels and the music and interface sounds the sequence asks for.
#pragma once

namespace eng {
class World;
}

namespace grusk {

class GameManager;
class GameScreen;
class ShapesManager;

void BuildTurnSequenceUi(eng::World& world, ShapesManager& sm, GameManager& gm, GameScreen& screen);

}  // namespace grusk
