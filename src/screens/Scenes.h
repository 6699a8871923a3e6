// The game scenes registered by name. "mainGame" is the scene of a Vigrun: the board and
// its controller, the run values, the Grusk, the board's camera and the input.
#pragma once

namespace eng {
class World;
}

namespace grusk {

/// Registers "mainGame" with the world's scene manager.
void RegisterGameScenes(eng::World& world);
/// Builds the objects of "mainGame" into the world (the scene's builder).
void BuildMainGameScene(eng::World& world);

}  // namespace grusk
