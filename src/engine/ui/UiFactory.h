// Builds the standard widgets from objects and components, in one look (a UiStyle):
// the same functions serve the demo screen, the dropdown's list and game screens, so a
// widget is put together in one place. Every function returns the main component; the
// new object is a child of `parent` with a centred 160 x 40 rect unless said otherwise.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextStyle.h"
#include "engine/ui/UiStyle.h"

namespace eng {

class Button;
class Canvas;
class Dropdown;
class GameObject;
class InputField;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class Toggle;
class UiImage;
class World;

namespace ui {

/// A screen-space overlay canvas scaled to `reference` pixels, blending width and height
/// by `match`.
Canvas& CreateCanvas(World& world, const std::string& name, Vec2 reference, float match = 0.5f,
                     int sortingOrder = 0);
/// A bare rect under `parent`.
GameObject& CreateRect(GameObject& parent, const std::string& name);
/// Sets an element's anchors and its offsets from them in one go.
void PlaceByAnchors(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax);
/// A rect with a (nine-sliced when the style has a sprite) image of `color`.
UiImage& CreatePanel(GameObject& parent, const std::string& name, const UiStyle& style,
                     Color color);
Text& CreateText(GameObject& parent, const std::string& name, const std::string& text,
                 const UiStyle& style, TextAnchor alignment = TextAnchor::MiddleCenter);
Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                     const UiStyle& style);
Toggle& CreateToggle(GameObject& parent, const std::string& name, const std::string& label,
                     const UiStyle& style);
Slider& CreateSlider(GameObject& parent, const std::string& name, const UiStyle& style);
/// A vertical (bottom-to-top) or horizontal scrollbar.
Scrollbar& CreateScrollbar(GameObject& parent, const std::string& name, bool vertical,
                           const UiStyle& style);
/// A vertical scroll view: viewport with a mask, content laid out as a column that grows
/// with its rows, and a vertical scrollbar on the right. Add rows under ContentOf().
ScrollRect& CreateScrollView(GameObject& parent, const std::string& name, const UiStyle& style);
GameObject& ContentOf(ScrollRect& scroll);
Dropdown& CreateDropdown(GameObject& parent, const std::string& name,
                         const std::vector<std::string>& options, const UiStyle& style);
InputField& CreateInputField(GameObject& parent, const std::string& name,
                             const std::string& placeholder, const UiStyle& style);

}  // namespace ui
}  // namespace eng
