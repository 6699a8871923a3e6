/*
 * Emits a text element as one run in the draw list and measures text for layout. Build takes its
 * style from DrawnStyle, which searches for a smaller font size when the text must fit its box and
 * keeps the result in fitted_. Measuring goes through MeasureIn, which uses the world's
 * TextMeasurer or else ApproximateTextSize.
 */
#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Text::Build(UiDrawList& list) {
    if (text.empty()) return;
    Color c = EffectiveColor();
    if (c.a <= 0) return;
    UiTextRun run;
    run.text = text;
    run.corners = rectTransform().GetWorldCorners();
    run.style = DrawnStyle();
    run.scale = transform().lossyScale().x;
    run.color = c;
    run.clip = RectMask2D::ClipFor(gameObject());
    list.AddText(std::move(run));
}

Vec2 Text::PreferredSize() const {
    return PreferredSizeAt(-1);
}

Vec2 Text::PreferredSizeAt(float width) const {
    return Measure(text, width);
}

Vec2 Text::Measure(const std::string& other, float width) const {
    return MeasureIn(other, style, width);
}

Vec2 Text::MeasureIn(const std::string& what, const TextStyle& in, float width) const {
    if (auto* m = world().TryGet<TextMeasurer>(); m && *m) return (*m)(what, in, width);
    return ApproximateTextSize(what, in, width);
}

namespace {

// Alignment is left out, so changing it keeps the stored fitting. A new style field that affects
// the measured size must be added here, or DrawnStyle returns a stale size.
bool SameLook(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.richText == b.richText &&
           a.wrap == b.wrap && a.bold == b.bold && a.lineSpacing == b.lineSpacing;
}

}  // namespace

TextStyle Text::DrawnStyle() const {
    if (!style.shrinkToFit || text.empty()) return style;
    const Vec2 box = rectTransform().size();
    if (box.x <= 1 || box.y <= 1) return style;  // sized by its text, or not laid out yet
    TextStyle drawn = style;
    if (fitted_.text == text && SameLook(fitted_.style, style) && fitted_.box.x == box.x &&
        fitted_.box.y == box.y) {
        drawn.fontSize = fitted_.fontSize;
        return drawn;
    }
    const auto fits = [&](float size) {
        drawn.fontSize = size;
        const Vec2 need = MeasureIn(text, drawn, drawn.wrap ? box.x : -1);
        return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
    };
    float best = style.fontSize;
    if (!fits(style.fontSize)) {
        // The largest size that fits, to a tenth of the range; half the size at the least.
        float lo = style.fontSize * 0.5f, hi = style.fontSize;
        // For size 24 the range 12 to 24 narrows to 12/128, about 0.09. The starting lo is not
        // tested, so a text too long even at half size is still drawn at half.
        for (int i = 0; i < 7; ++i) {
            const float mid = (lo + hi) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
        best = lo;
    }
    fitted_ = {text, style, box, best};
    // The search leaves the last size tried in drawn, which need not be the best one.
    drawn.fontSize = best;
    return drawn;
}

}  // namespace eng
