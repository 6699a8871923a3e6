// The cave's screen in portrait and landscape windows, and its surroundings: a camera that
// sees the glow-worms behind the panels, the worms themselves (fewer particles turn them
// off, a press pops the nearest), tilt that moves what falls, a lantern that follows the
// pointer and the blueprint panel that tilts when pressed.
#pragma once

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace grusk::CaveUpgrades {

/// Adds the fitting and the surroundings to the cave built under `canvasObject`.
void FitCaveScreen(eng::World& world, eng::GameObject& canvasObject);

}  // namespace grusk::CaveUpgrades
