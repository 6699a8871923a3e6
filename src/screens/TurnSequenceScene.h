// The game scene's side of the turn sequence: the dialogs the gate opens, the pop-ups, the
// end-of-run panels and the music and interface sounds the sequence asks for.
#pragma once

namespace eng {
class World;
}

namespace grusk {

class ShapesManager;

/// The stand-in dialogs of the turn and the hooks of its music and UI sounds.
void BuildTurnSequenceUi(eng::World& world, ShapesManager& sm);

}  // namespace grusk
