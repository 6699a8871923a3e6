// A run of text set in its rectangle. Rich-text tags (colour, size, bold, alignment) are
// read by the render layer's text layout when `style.richText` is on. Screens put the
// already translated text here; the element never picks words itself.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextStyle.h"

namespace eng {

class Text final : public Graphic {
  public:
    std::string text;
    TextStyle style;

    void Build(UiDrawList& list) override;
    /// Text is hit like its rectangle only when asked to be; by default it lets the
    /// pointer through to the button behind it.
    Text() { raycastTarget = false; }
    /// Measured with the world's TextMeasurer service when there is one.
    Vec2 PreferredSize() const override;
    /// The size the text needs at a given width.
    Vec2 PreferredSizeAt(float width) const;
    /// The size `other` would need in this text's style (caret placement, fitting).
    Vec2 Measure(const std::string& other, float width = -1) const;
    /// The style the text is drawn in: its own, with a smaller size where `shrinkToFit`
    /// makes it fit its rectangle.
    TextStyle DrawnStyle() const;

  private:
    Vec2 MeasureIn(const std::string& what, const TextStyle& in, float width) const;

    // The last fitting, kept while text, style and box stay the same (drawn every frame).
    struct Fitted {
        std::string text;
        TextStyle style;
        Vec2 box;
        float fontSize = 0;
    };
    mutable Fitted fitted_;
};

}  // namespace eng
