/*
 * Resizes the object's own rect along one axis per call, to the minimum or preferred size that
 * LayoutUtility reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = RectTransform::Of(gameObject());
    if (mode == FitMode::Unconstrained || !rt) return;
    float want = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    Vec2 s = rt->size();
    // Differences up to 0.01 are ignored, so a rect that already fits is not resized again.
    if (std::abs((axis == 0 ? s.x : s.y) - want) > 0.01f)
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, want);
}

}  // namespace eng
