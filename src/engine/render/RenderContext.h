// What a renderer gets while it draws: the batch, the camera (null for screen-space
// passes), the visible world rectangle for culling, and the services of the render system.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteBatch.h"

namespace eng {

class Camera;
class RenderSystem;

class RenderContext final {
  public:
    RenderContext(SpriteBatch& batch, RenderSystem& system, const Camera* camera, Rect visible)
        : batch_(batch), system_(system), camera_(camera), visible_(visible) {}

    SpriteBatch& batch() { return batch_; }
    RenderSystem& system() { return system_; }
    const Camera* camera() const { return camera_; }
    /// World rectangle seen by the camera; geometry outside it may be skipped.
    const Rect& visible() const { return visible_; }
    bool IsVisible(const Rect& bounds) const { return visible_.Overlaps(bounds); }

  private:
    SpriteBatch& batch_;
    RenderSystem& system_;
    const Camera* camera_;
    Rect visible_;
};

/// Bounds of four points.
inline Rect BoundsOf(const Vec2* p, int n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
