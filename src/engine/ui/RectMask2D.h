// Clips every graphic below it to its own rectangle, for drawing and for pointer hits;
// a scroll view's viewport carries one.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectMask2D final : public Component {
  public:
    /// The world-space clip for `object`: the intersection of the enabled masks above it
    /// (not counting a mask on `object` itself), or none.
    static std::optional<Rect> ClipFor(const GameObject& object);
};

}  // namespace eng
