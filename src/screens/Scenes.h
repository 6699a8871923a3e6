// The game scenes registered by name. "mainGame" is the scene of a Vigrun: the board and
// its controller, the run values, the Grusk, the board's camera and the input.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace grusk {

/// The resources manifest parsed from its `text`; a missing or unreadable one is an empty
/// object (told in the log). Safe to run on a thread of its own.
nlohmann::json ParseManifest(const std::optional<std::string>& text);
/// Keeps `manifest`, parsed ahead (while the window opens), for the scenes that read it.
void KeepManifest(eng::World& world, nlohmann::json manifest);
/// Registers "mainGame" with the world's scene manager.
void RegisterGameScenes(eng::World& world);
/// Builds the objects of "mainGame" into the world (the scene's builder).
void BuildMainGameScene(eng::World& world);
/// The tile selection dialog outside a game scene (the menu's): the tilesets of the game's
/// templates, read on `holder`, in a dialog under `canvasObject`; returns its layer.
eng::GameObject& BuildTileSelectionOutsideTheGame(eng::GameObject& holder,
                                                  eng::GameObject& canvasObject);

}  // namespace grusk
