/*
 * Gives concrete groups their shared steps: collecting the children that take part, working out
 * where aligned content starts inside the padding, and pinning a child to the parent's left or top
 * edge, one axis per call.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& LayoutGroup::rectTransform() const {
    if (auto* rt = RectTransform::Of(gameObject())) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children())
        if (auto* rt = RectTransform::Of(c->gameObject()); rt && LayoutUtility::TakesPart(*rt))
            out.push_back(rt);
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on TextAnchor counting row by row, three to a row: value 5 gives 1 along x and 0.5
    // down y.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + (axis == 0 ? padding.horizontal() : padding.vertical());
    Vec2 size = rectTransform().size();
    float available = axis == 0 ? size.x : size.y;
    // For a width of 200, padding of 10 on both sides and 100 of content, the surplus is 80, so
    // centred content starts at 10 + 40 = 50.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Read before the anchors change, since a stretched child's size depends on them.
    if (size < 0) size = axis == 0 ? child.size().x : child.size().y;
    // Anchor at the parent's upper-left corner on this axis, keeping the other axis.
    Vec2 mn = child.anchorMin(), mx = child.anchorMax();
    if (axis == 0) {
        mn.x = mx.x = 0;
    } else {
        mn.y = mx.y = 1;
    }
    if (mn != child.anchorMin() || mx != child.anchorMax()) child.SetAnchors(mn, mx);
    child.SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace eng
