// The pieces the front door's screens are put together from, all in the game's panel look
// (GameStyle: the art's palette and its dark outline): a dimmed modal layer with a window, a
// translated title, translated buttons in a column with links for keys and pads, and texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class Button;
class GameObject;
class ScrollRect;
class Text;
class World;
}  // namespace eng

namespace grusk {

/// A modal layer over the whole canvas (shown when its object is active) holding a window of
/// `size`; returns the window. `onCancel` runs for Escape, B and Cancel while it is on top.
eng::GameObject& CreateDialog(eng::GameObject& canvasObject, const std::string& name,
                              const char* titleField, eng::Vec2 size, const eng::UiStyle& style,
                              std::function<void()> onCancel = {});
/// The layer of a window made by CreateDialog.
eng::GameObject& DialogLayer(eng::GameObject& window);

/// A dialog (as CreateDialog) that Escape, B, Cancel and its close button at the bottom close,
/// each press once (CloseLayerOnce); the pad starts on the close button.
struct ClosableDialog {
    eng::GameObject& window;
    eng::GameObject& layer;
    eng::Button& close;
};
ClosableDialog CreateClosableDialog(eng::GameObject& canvasObject, const std::string& name,
                                    const char* titleField, eng::Vec2 size,
                                    const eng::UiStyle& style,
                                    const char* closeField = "message_box_close");
/// A row of a list in a scroll view: a button without a label, `height` high, that up and
/// down walk (left and right stay free for a page's turns); the caller fills it.
eng::Button& CreateListRow(eng::GameObject& parent, const std::string& name,
                           const eng::UiStyle& style, float height);
/// A scroll view over `window` but for `top` above it and `bottom` under it.
eng::ScrollRect& FillWithScrollView(eng::GameObject& window, const std::string& name,
                                    const eng::UiStyle& style, float top = 96, float bottom = 110);

/// A button whose label is translation field `labelField`.
eng::Button& CreateLabelledButton(eng::GameObject& parent, const std::string& name,
                                  const char* labelField, const eng::UiStyle& style,
                                  std::function<void()> onClick);
/// A text of translation field `field` (empty: set by the screen).
eng::Text& CreateLabel(eng::GameObject& parent, const std::string& name, const char* field,
                       const eng::UiStyle& style, float scale = 1);

/// Lays `buttons` out as a centred column from `top` (distance from the parent's top)
/// down, `size` each, and links them for keys and pads.
void StackButtons(const std::vector<eng::Button*>& buttons, float top, eng::Vec2 size,
                  float gap = 14);
/// Places a rect by its parent's top centre: `y` below the top edge, `size` large.
void PlaceFromTop(eng::GameObject& object, float y, eng::Vec2 size);

/// Hands a link to the operating system's browser or mail program; a run without a window
/// (tests, soaks, headless runs) opens nothing and logs the link's kind instead. False when
/// nothing was opened.
bool OpenLink(eng::World& world, const std::string& link);

/// Hands a prepared mail to the mail program; when none takes it, a message says so and
/// names the address to write to by hand.
void SendMailOrSayWhere(eng::World& world, const std::string& link, const std::string& address);

/// The UI click of the menus, on the world's audio manager.
void PlayClick(eng::World& world);

/// Closes a dialog's layer with the click; the press that closed it (Escape, B) is spent, so
/// the screen below does not take it too (the menu's quit question, the game's pause).
std::function<void()> CloseLayerOnce(eng::World& world, eng::ObjectRef layer);

}  // namespace grusk
