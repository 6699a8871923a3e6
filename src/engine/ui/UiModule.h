// Puts the interface into a world: the event system and input module as services, event
// processing as a pre-update system right after the input snapshot, a late layout pass so
// what game code changed this frame is laid out before drawing, the draw passes on the
// render layer (when there is one) and the text measurer that matches its fonts.
#pragma once

namespace eng {

class EventSystem;
class World;

namespace ui {

/// Installs (once) and returns the world's event system. Call after the input and render
/// layers are installed; without them the UI still lays out and takes scripted frames.
EventSystem& Install(World& world);

}  // namespace ui
}  // namespace eng
