// The frame the menu's panels share (the settings, the language screen): a layer that dims
// what is behind it and takes every event while shown, a window of a given size fitted to
// the screen with its translated title, the grid of its rows, and the close button at the
// bottom right that Escape and the pad's B press as well.
#pragma once

#include "engine/core/Math.h"

namespace eng {
class Button;
class GameObject;
class GridLayoutGroup;
class Text;
class UiScreen;
struct UiStyle;
}  // namespace eng

namespace grusk {

/// `text` follows the language switch with the text of `field`, in the plain font; the
/// entries are kept on `owner`.
void TranslateMenuText(eng::GameObject& owner, eng::Text& text, const char* field);

/// The dimmed modal layer over the canvas.
eng::UiScreen& BuildMenuLayer(eng::GameObject& canvasObject, const eng::UiStyle& style,
                              const char* name);

struct MenuWindow {
    eng::GameObject& window;
    eng::Text& title;
    eng::GridLayoutGroup& grid;
};

/// In the layer `root`: the window of `size` with the title of `titleField` and a grid of two
/// columns named `gridName`, `gridBottom` above the window's foot and `gridTop` below its head.
MenuWindow BuildMenuWindow(eng::GameObject& root, const eng::UiStyle& style, eng::Vec2 size,
                           const char* titleField, const char* gridName, float gridBottom,
                           float gridTop);

/// The close button of the window, which hides the layer `root`, also on Escape and the
/// pad's B.
eng::Button& BuildMenuCloseButton(eng::GameObject& root, eng::GameObject& window,
                                  const eng::UiStyle& style);

}  // namespace grusk
