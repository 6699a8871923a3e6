// Turns the interface's draw list into the render layer's batched quads and text: the
// screen-space canvases in the overlay pass, camera canvases in their camera's pass. Also
// measures text with the same fonts and layout that draw it, so layout and drawing agree.
#pragma once

#include <memory>

#include "engine/ui/TextStyle.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class Camera;
class FontLibrary;
class RenderContext;
class RenderSystem;

class UiRenderer final {
  public:
    explicit UiRenderer(RenderSystem& render);

    /// Draws the batches meant for `camera` (null: the screen-space overlay).
    void Draw(const UiDrawList& list, RenderContext& ctx, const Camera* camera);
    /// A measurer that lays text out with the render layer's fonts.
    static TextMeasurer MakeMeasurer(FontLibrary& fonts);

  private:
    RenderSystem& render_;
};

}  // namespace eng
