// Puts the message box of a screen together from interface widgets: a modal layer that
// dims the screen, a window with title, text, an optional picture, and a row with the close
// button (its label translated) and the extra button. Scenes call this once on their
// canvas; the box is made current at once.
#pragma once

namespace eng {
class GameObject;
class World;
struct UiStyle;
}  // namespace eng

namespace grusk {

class MessageBox;

MessageBox& BuildMessageBox(eng::GameObject& canvasObject, const eng::UiStyle& style);

/// A test scene: a canvas with the message box open on the quit question, with its two
/// buttons (close, and quit, which only closes the box here).
void BuildMessageBoxDemo(eng::World& world);

}  // namespace grusk
