/*
 * Measures and places children along one axis per call. ChildSizes gives each child's minimum,
 * preferred and flexible size; Calc combines them into the group's totals, and SetLayout uses the
 * same numbers to divide the actual rect. Each step differs by whether the axis runs along the
 * line of children or across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& pref, float& flex) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child reports its present size as both minimum and preferred, so it never
    // asks to shrink.
    if (!control) {
        min = pref = axis == 0 ? child.size().x : child.size().y;
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flex = std::max(flex, 1.0f);
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calc(int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True for a vertical group on axis 0 and a horizontal one on axis 1. Across the line the
    // largest child decides; along it sizes add up.
    bool across = vertical_ != (axis == 1);
    Totals t{pad, pad, 0};
    auto children = LayoutChildren();
    for (RectTransform* c : children) {
        float mn, pf, fx;
        ChildSizes(*c, axis, mn, pf, fx);
        if (across) {
            t.min = std::max(mn + pad, t.min);
            t.preferred = std::max(pf + pad, t.preferred);
            t.flexible = std::max(fx, t.flexible);
        } else {
            t.min += mn + spacing;
            t.preferred += pf + spacing;
            t.flexible += fx;
        }
    }
    // The loop added a spacing after every child, one more than there are gaps.
    if (!across && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    // Keeps preferred from falling below minimum, so the divisor in SetLayout's interpolation is
    // never negative.
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    return Calc(axis).min;
}
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return Calc(axis).preferred;
}
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    return Calc(axis).flexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    Vec2 rs = rectTransform().size();
    float size = axis == 0 ? rs.x : rs.y;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool across = vertical_ != (axis == 1);
    auto children = LayoutChildren();
    float alignment = AlignmentOnAxis(axis);

    if (across) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            float mn, pf, fx;
            ChildSizes(*c, axis, mn, pf, fx);
            // A flexible child fills the inner size, others stop at their preferred size. With
            // size 200, padding 20 and preferred 100, the results are 180 and 100.
            float required = std::clamp(inner, mn, fx > 0 ? size : pf);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                float own = axis == 0 ? c->size().x : c->size().y;
                SetChildAlongAxis(*c, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    Totals t = Calc(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - t.preferred;
    // Spare space goes to flexible children by share: 100 spare over a flexible total of 2 gives
    // 50 per unit. If none is flexible, the whole block is aligned instead.
    if (surplus > 0) {
        if (t.flexible == 0)
            pos = StartOffset(axis, t.preferred - pad);
        else
            flexMultiplier = surplus / t.flexible;
    }
    // Below the preferred total all children shrink by the same fraction: size 150 between 100 and
    // 200 gives 0.5, halfway for each. Equal totals would divide by zero.
    float minMaxLerp = t.min != t.preferred ? Clamp01((size - t.min) / (t.preferred - t.min)) : 0;
    for (RectTransform* c : children) {
        float mn, pf, fx;
        ChildSizes(*c, axis, mn, pf, fx);
        float childSize = Lerp(mn, pf, minMaxLerp) + fx * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            float own = axis == 0 ? c->size().x : c->size().y;
            // The child keeps its size and is aligned inside its slot: 60 wide in a slot of 100 at
            // alignment 0.5 starts 20 in.
            SetChildAlongAxis(*c, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

}  // namespace eng
