// The root of a user interface. A screen-space overlay canvas covers the screen in pixel
// units (origin lower left, y up) scaled by its scale factor; a camera canvas fills the
// view of a world camera, so it is drawn and hit-tested through that camera; a world-space
// canvas is placed like any object. Canvases draw and receive pointer events in order of
// `sortingOrder` (higher on top); a nested canvas draws inline with its parent unless it
// overrides the sorting.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace eng {

class RectTransform;

class Canvas final : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    void Awake() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// For a nested canvas: sort by its own order instead of drawing inside its parent.
    bool overrideSorting = false;
    /// The camera a ScreenSpaceCamera canvas fills (without one it behaves as an overlay).
    /// A WorldSpace canvas is drawn by every camera and hit-tested through this camera,
    /// else through the main camera.
    Ref<Camera> worldCamera;

    /// The scale factor in effect (from the CanvasScaler when there is one).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }
    bool isRootCanvas() const;
    /// The outermost canvas above (or at) this one.
    Canvas& rootCanvas();
    /// The canvas whose order this one draws in: itself when it is a root or overrides
    /// the sorting, else its parent's sorting canvas.
    Canvas& sortingCanvas();
    RectTransform& rectTransform();

    /// Fits a root canvas to a screen of `screen` pixels: applies the scaler and sizes
    /// and places the root rectangle. Does nothing for world-space or nested canvases.
    void FitToScreen(Vec2 screen);
    /// Screen pixels to this canvas's world space (identity for an overlay).
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    /// True when drawing goes through a camera (a camera canvas with its camera, or any
    /// world-space canvas).
    bool usesCamera() const;
    /// True when `camera`'s pass draws this canvas.
    bool DrawnBy(const Camera& camera) const;

  private:
    /// The camera pointer positions go through, or null.
    Camera* EventCamera() const;
    float scaleFactor_ = 1;
};

}  // namespace eng
