// A text in the world (floating damage numbers, enemy stats): rich text laid out in a box
// centred on its object by `pivot`. Sizes are points, ten to the world unit; size tags
// such as <size=+2> count in points too.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace eng {

class TextRenderer final : public Renderer {
  public:
    /// Layout space counts in points.
    static constexpr float kPointsPerUnit = 10.0f;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    /// Null: the default (western) font of the world's font library.
    const std::shared_ptr<Font>& font() const { return settings_.font; }
    void SetFont(std::shared_ptr<Font> f) { settings_.font = std::move(f); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float points) { fontSize_ = points; }
    Color color() const { return settings_.color; }
    void SetColor(Color c) { settings_.color = c; }
    void SetAlignment(TextAlign a, VerticalAlign v = VerticalAlign::Middle) {
        settings_.align = a;
        settings_.verticalAlign = v;
    }
    /// Box in world units; 0 leaves a side unbounded.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    void SetAutoSize(bool on, float minPoints = 1, float maxPoints = 72) {
        autoSize_ = on;
        minSize_ = minPoints;
        maxSize_ = maxPoints;
    }
    void SetWordWrap(bool on) { settings_.wordWrap = on; }
    void SetRichText(bool on) { settings_.richText = on; }

    /// The current layout (made when text or settings changed).
    const TextLayout& layout();
    void Draw(RenderContext& context) override;

  private:
    TextSettings Resolved();

    std::string text_;
    TextSettings settings_;
    float fontSize_ = 10;
    Vec2 size_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
    bool autoSize_ = false;
    float minSize_ = 1, maxSize_ = 72;
    TextLayout layout_;
    std::string layoutText_;
    TextSettings layoutSettings_;
    bool hasLayout_ = false;
};

}  // namespace eng
