// Fits a canvas to the screen. With a constant pixel size the canvas uses `scaleFactor`
// as given; scaling with the screen size compares the screen to a reference resolution
// and blends, in log space, between fitting the width (match 0) and the height (match 1),
// so a layout made for one size keeps its proportions on another.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    /// Scale factor for `screen` pixels against `reference`, blended by `match` in 0..1.
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};
    /// 0 fits the width, 1 the height; clamped when used.
    float matchWidthOrHeight = 0;
    /// Used as is in ConstantPixelSize mode.
    float scaleFactor = 1;
    /// Sprite pixels per world unit the layout was designed with.
    float referencePixelsPerUnit = 100;

    /// The factor this scaler gives for a screen of `screen` pixels.
    float ComputeScale(Vec2 screen) const;
};

}  // namespace eng
