// The game scene's interface: the side panel with the HUD's numbers and the settings
// button, the settings panel, the fitting of board camera and canvas to the window, and
// gamepad play of the panels.
#pragma once

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace grusk {

class GameHud;
class ShapesManager;

void BuildGameSceneUi(eng::World& world, eng::Camera& boardCamera, ShapesManager& sm);

}  // namespace grusk
