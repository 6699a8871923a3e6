// The interface test screen: buttons, a toggle, a slider, a dropdown, text and password
// fields, a long scroll view and a modal dialog, all usable by mouse, touch, keyboard and
// game controller. A status line names what was last operated.
#pragma once

namespace eng {

class World;

namespace ui {

/// Builds the screen in `world` (installing the interface if needed).
void BuildDemoScene(World& world);

}  // namespace ui
}  // namespace eng
