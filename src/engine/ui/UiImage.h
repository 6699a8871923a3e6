// A sprite or a plain colour filling its rectangle. Sliced images keep the sprite's
// borders at their pixel size and stretch the middle (nine-slice); filled images show a
// part of the sprite, cut horizontally, vertically or radially by `fillAmount`.
// (Named UiImage because eng::Image is the render layer's CPU picture.)
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class UiImage final : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Null draws a plain colour.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 fills from the left / bottom (radial: clockwise from the top), 1 from the right /
    /// top (radial: counter-clockwise).
    int fillOrigin = 0;
    float fillAmount = 1;
    /// Scales the sprite's borders in sliced mode (border pixels to layout units).
    float borderScale = 1;

    void Build(UiDrawList& list) override;
    /// The sprite's pixel size.
    Vec2 PreferredSize() const override;
};

}  // namespace eng
