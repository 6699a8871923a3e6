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
    run.style = style;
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
    if (auto* m = world().TryGet<TextMeasurer>(); m && *m) return (*m)(other, style, width);
    return ApproximateTextSize(other, style, width);
}

}  // namespace eng
