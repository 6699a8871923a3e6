// Base of the layout groups: arranges the active children of its object inside its rect,
// after its padding, aligned by `childAlignment`. Groups report the size their children
// need, so a ContentSizeFitter or an outer group can size them. Layout runs each frame
// before events and drawing, and at once through LayoutRebuilder.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextStyle.h"

namespace eng {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    /// Places (and, where the group controls them, sizes) the children along `axis`.
    virtual void SetLayout(int axis) = 0;

    RectTransform& rectTransform() const;
    /// The children that take part in layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

  protected:
    LayoutGroup() = default;
    /// 0, 0.5 or 1 along `axis` (vertical measured from the top).
    float AlignmentOnAxis(int axis) const;
    /// Where content of `requiredSpace` (padding excluded) starts, from the left / top.
    float StartOffset(int axis, float requiredSpace) const;
    /// Anchors the child to the upper left and places it `pos` in from the left / top;
    /// a negative size keeps its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);
};

}  // namespace eng
