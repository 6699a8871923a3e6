// The sizes layout asks of an element per axis (0 horizontal, 1 vertical): minimum,
// preferred and flexible. A LayoutElement overrides; a layout group reports what its
// children need; a text or image its natural size; anything else asks for nothing.
#pragma once

namespace eng {

class RectTransform;

namespace LayoutUtility {

float GetMinSize(const RectTransform& rt, int axis);
float GetPreferredSize(const RectTransform& rt, int axis);
float GetFlexibleSize(const RectTransform& rt, int axis);
/// True when `rt` takes part in its parent's layout (active, not ignoring layout).
bool TakesPart(const RectTransform& rt);

}  // namespace LayoutUtility
}  // namespace eng
