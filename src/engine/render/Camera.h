// An orthographic 2D camera on a GameObject: it looks along +z from its transform's
// position; `orthographicSize` is half the visible height in world units. It draws into
// the screen, within its viewport, or into a render texture.
//
// Screen coordinates are pixels with the origin at the bottom-left of the screen and y up
// (SDL's mouse positions have y down: y_screen = height - 1 - y_mouse).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteBatch.h"

namespace eng {

enum class CameraClear { SolidColor, Nothing };

class Camera final : public Component {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::SolidColor;
    /// Cameras draw in increasing depth.
    float depth = 0;
    /// Part of the screen, 0..1 from the bottom-left.
    Rect viewport{0, 0, 1, 1};
    /// Renderers whose layer bits meet this mask are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Drawn over the whole picture after the scene (the vignette), when set.
    std::shared_ptr<Material> postEffect;
    bool postProcessing = true;

    /// Null: the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    /// The picture's size in pixels: the target's, or the viewport's share of the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    /// The viewport in target pixels.
    PixelRect pixelRect() const;
    float aspect() const;
    /// Visible world rectangle.
    Rect worldBounds() const;
    Mat4 ViewProjection() const;

    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec2 viewportPoint) const;
    Vec2 WorldToViewportPoint(Vec3 world) const;

    /// How many times this camera has drawn (a transition waits for its first picture).
    uint64_t renderCount() const { return renderCount_; }
    void NoteRendered() { ++renderCount_; }

    /// The camera tagged "MainCamera", else the enabled camera of lowest depth; null if none.
    static Camera* Main(World& world);

  private:
    int targetWidth() const;
    int targetHeight() const;
    std::shared_ptr<RenderTexture> target_;
    uint64_t renderCount_ = 0;
};

}  // namespace eng
