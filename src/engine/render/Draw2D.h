// The immediate drawing API the UI layer draws through inside a render pass: tinted,
// textured quads and laid-out texts, each optionally clipped to a rectangle given in the
// pass's own coordinates (world units in a camera pass, pixels in a screen overlay).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextLayout.h"

namespace eng {

class Material;
class Texture;

class Draw2D final {
  public:
    explicit Draw2D(RenderContext& context) : ctx_(context) {}

    /// Corners bottom-left, bottom-right, top-right, top-left; uvs likewise (v from the
    /// texture's top). `texture` null draws flat colour.
    void Quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color,
              const Texture* texture, const Material* material = nullptr,
              std::optional<Rect> clip = std::nullopt);
    /// An axis-aligned rectangle showing the whole texture.
    void Rect(const eng::Rect& r, Color color, const Texture* texture = nullptr,
              const Material* material = nullptr, std::optional<eng::Rect> clip = std::nullopt);
    /// Lays `text` out (cached across frames) in a box whose top-left corner is `topLeft`,
    /// `scale` pass units per layout pixel, and draws it.
    const TextLayout& Text(std::string_view text, const TextSettings& settings, Vec2 topLeft,
                           float scale, const Material* material = nullptr,
                           std::optional<eng::Rect> clip = std::nullopt,
                           Color tint = Color::White());

    /// The scissor rectangle in target pixels for a rectangle in pass coordinates.
    PixelRect ToPixels(const eng::Rect& r) const;

  private:
    void ApplyClip(const std::optional<eng::Rect>& clip);
    RenderContext& ctx_;
};

}  // namespace eng
