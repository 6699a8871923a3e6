/*
 * Turns a screen size into a single canvas scale factor, falling back to 1 when a size or the
 * fixed factor is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // A screen of 1600x600 against 800x600 gives logs 1 and 0, so match 0.5 yields 2^0.5, about
    // 1.41.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(logW, logH, Clamp01(match)));
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ScaleFor(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace eng
