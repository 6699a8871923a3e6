// A scene that shows what the renderer can do in one picture: sprites with effect
// materials, a nine-slice panel, a mask, a line, and rich text in each script the game
// ships. `--headless --scene render_check --screenshot out.png` makes a reference picture.
#pragma once

namespace eng {

class World;

/// Registers the scene "render_check".
void RegisterRenderCheckScene(World& world);

}  // namespace eng
