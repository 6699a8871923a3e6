/*
 * Sizes and places root canvases, finds the canvas a nested one sorts with, and converts points
 * between screen and world space. FitToScreen settles the scale factor first, derives the
 * rectangle's size from it, and then writes centre, scale and rotation to the transform.
 * ScreenToWorld and WorldToScreen both ask EventCamera for their camera; when it gives null, they
 * return the point unchanged.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Canvas::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

RectTransform& Canvas::rectTransform() {
    if (auto* rt = RectTransform::Of(gameObject())) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* pc = p->GetComponent<Canvas>()) c = pc;
    return *c;
}

Canvas& Canvas::sortingCanvas() {
    if (overrideSorting || isRootCanvas()) return *this;
    // A canvas above is certain here because isRootCanvas was false, and the recursion ends at the
    // root at the latest.
    return gameObject().parent()->GetComponentInParent<Canvas>()->sortingCanvas();
}

bool Canvas::usesCamera() const {
    if (renderMode == RenderMode::WorldSpace) return true;
    return renderMode == RenderMode::ScreenSpaceCamera && worldCamera.get() != nullptr;
}

bool Canvas::DrawnBy(const Camera& camera) const {
    if (renderMode == RenderMode::WorldSpace) return true;
    return usesCamera() && worldCamera.get() == &camera;
}

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return renderMode == RenderMode::WorldSpace ? Camera::Main(world()) : nullptr;
}

void Canvas::FitToScreen(Vec2 screen) {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>())
        SetScaleFactor(scaler->ComputeScale(screen));
    RectTransform& rt = rectTransform();
    // For an overlay of 1920 by 1080 pixels and a factor of 2, the rectangle is 960 by 540 units,
    // and the local scale of 2 set below stretches it back over the screen.
    Vec2 size = screen / scaleFactor_;
    if (rt.sizeDelta() != size || rt.pivot() != Vec2{0.5f, 0.5f}) {
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta(size);
    }
    Vec2 centre = screen * 0.5f;
    float unit = scaleFactor_;
    float rotation = 0;
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera.get()) {
        // Fill the camera's view: its centre and the world length of one screen pixel.
        Camera* cam = worldCamera.get();
        Vec2 c = cam->ScreenToWorldPoint(centre).xy();
        // Measured over half the screen, not one pixel, to keep float error small.
        float half = std::max(1.0f, screen.x * 0.5f);
        // World-space step for one screen pixel: if 960 pixels span 8 world units, its length is
        // about 0.0083, which multiplies the scale. Its angle turns the canvas with the camera's
        // view.
        Vec2 right = (cam->ScreenToWorldPoint(centre + Vec2{half, 0}).xy() - c) / half;
        unit *= right.Length();
        rotation = std::atan2(right.y, right.x) * kRad2Deg;
        centre = c;
    }
    // Depth is carried over, so fitting changes only x and y of the position.
    float z = transform().localPosition().z;
    rt.SetAnchoredPosition(centre);
    transform().SetLocalPosition({centre, z});
    transform().SetLocalScale({unit, unit, 1});
    transform().SetLocalRotation(rotation);
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    if (Camera* c = EventCamera()) return c->ScreenToWorldPoint(screen).xy();
    return screen;
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    if (Camera* c = EventCamera()) return c->WorldToScreenPoint({world, 0});
    return world;
}

}  // namespace eng
