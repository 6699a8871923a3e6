/*
 * Converts between world, viewport (0..1) and screen pixels for an orthographic view. Screen
 * conversions pass through pixelRect to viewport coordinates, which then pass through the camera's
 * position and rotation. Nothing is cached, so a move or a new target size shows in the next call.
 * Each pair of conversions must stay inverse to the other.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace eng {

int Camera::targetWidth() const {
    // A render texture takes precedence; a world without a Screen falls back to the size of a
    // default one.
    if (target_) return target_->width();
    const Screen* s = world().TryGet<Screen>();
    return s ? s->width : Screen{}.width;
}

int Camera::targetHeight() const {
    if (target_) return target_->height();
    const Screen* s = world().TryGet<Screen>();
    return s ? s->height : Screen{}.height;
}

PixelRect Camera::pixelRect() const {
    const float tw = static_cast<float>(targetWidth()), th = static_cast<float>(targetHeight());
    const Rect v{Clamp01(viewport.x), Clamp01(viewport.y), Clamp01(viewport.w),
                 Clamp01(viewport.h)};
    const int x = static_cast<int>(std::lround(v.x * tw));
    const int y = static_cast<int>(std::lround(v.y * th));
    // The width is cut to what remains right of x: on 800 pixels, x 0.75 with w 0.5 gives 200
    // pixels starting at 600.
    const int w = static_cast<int>(std::lround(std::min(v.w, 1 - v.x) * tw));
    const int h = static_cast<int>(std::lround(std::min(v.h, 1 - v.y) * th));
    // At least one pixel per side, so aspect and ScreenToWorldPoint do not divide by zero even for
    // an empty viewport.
    return {x, y, std::max(1, w), std::max(1, h)};
}

int Camera::pixelWidth() const {
    return pixelRect().w;
}
int Camera::pixelHeight() const {
    return pixelRect().h;
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return static_cast<float>(r.w) / static_cast<float>(std::max(1, r.h));
}

Rect Camera::worldBounds() const {
    const Vec3 p = transform().position();
    // Size 5 at aspect 1.6 gives a rectangle 16 wide and 10 high.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Mat4 Camera::ViewProjection() const {
    const float h = orthographicSize, w = orthographicSize * aspect();
    const Vec3 p = transform().position();
    // The view is the inverse of the camera's placement, so moving the camera right shifts the
    // picture left. The scale is fixed at 1, so scaling the object does not zoom; orthographicSize
    // does.
    const Affine2 view =
        Affine2::TRS({p.x, p.y}, transform().rotation() * kDeg2Rad, {1, 1}).Inverse();
    return Mat4::Ortho(-w, w, -h, h) * Mat4::FromAffine(view);
}

Vec3 Camera::ViewportToWorldPoint(Vec2 v) const {
    const float h = orthographicSize, w = orthographicSize * aspect();
    const Vec3 p = transform().position();
    // Maps 0..1 to -1..1 about the centre: at size 5, v.y = 0.75 lies 2.5 units above it.
    const Vec2 local{(v.x * 2 - 1) * w, (v.y * 2 - 1) * h};
    const Vec2 world =
        Affine2::TRS({p.x, p.y}, transform().rotation() * kDeg2Rad, {1, 1}).Apply(local);
    return {world.x, world.y, 0};
}

Vec2 Camera::WorldToViewportPoint(Vec3 world) const {
    const float h = orthographicSize, w = orthographicSize * aspect();
    const Vec3 p = transform().position();
    const Vec2 local = Affine2::TRS({p.x, p.y}, transform().rotation() * kDeg2Rad, {1, 1})
                           .Inverse()
                           .Apply({world.x, world.y});
    // Points outside the view are not clamped and give values below 0 or above 1.
    return {(local.x / w + 1) * 0.5f, (local.y / h + 1) * 0.5f};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const PixelRect r = pixelRect();
    // Taking off the rectangle's corner first makes partial viewports work: with x 600 and w 200,
    // screen x 700 becomes 0.5.
    return ViewportToWorldPoint({(screen.x - static_cast<float>(r.x)) / static_cast<float>(r.w),
                                 (screen.y - static_cast<float>(r.y)) / static_cast<float>(r.h)});
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const PixelRect r = pixelRect();
    const Vec2 v = WorldToViewportPoint(world);
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.w),
            static_cast<float>(r.y) + v.y * static_cast<float>(r.h)};
}

Camera* Camera::Main(World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        // The first tagged camera found ends the search, whatever its depth. Among untagged ones,
        // the strict comparison keeps the first of equal depth.
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

}  // namespace eng
