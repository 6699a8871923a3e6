// The game scenes registered by name. "mainGame" is the scene of a Vigrun: the board and
// its controller, the run values, the Grusk, the board's camera and the input.
#pragma once

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace grusk {

/// Registers "mainGame" with the world's scene manager.
void RegisterGameScenes(eng::World& world);
/// Builds the objects of "mainGame" into the world (the scene's builder).
void BuildMainGameScene(eng::World& world);
/// The tile selection dialog outside a game scene (the menu's): the tilesets of the game's
/// templates, read on `holder`, in a dialog under `canvasObject`; returns its layer.
eng::GameObject& BuildTileSelectionOutsideTheGame(eng::GameObject& holder,
                                                  eng::GameObject& canvasObject);

}  // namespace grusk
