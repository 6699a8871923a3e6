// Sizes its own rect to what its content needs (for instance a scroll view's content to
// the height of its rows), along each axis where a fit is chosen.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class ContentSizeFitter final : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit along `axis` (0 horizontal, 1 vertical).
    void SetLayout(int axis);
};

}  // namespace eng
