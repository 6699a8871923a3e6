// The tutorial's page on health, shown with the game's health ball: the fill rises a little
// and starts again while the number beside it counts along, the pale band above the fill
// the level it rises to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
class TextRenderer;
}  // namespace eng

namespace grusk {

class TutorialPage4 final : public eng::Component {
  public:
    /// The fill and the pale band (scaled upward from their bottom edge).
    eng::ObjectRef fill, previewBand;
    eng::Ref<eng::TextRenderer> TextHealthCounter;
    float amount = 0;
    float TimeForAnimation = 3, from = 0.5f, swash = 0.2f, to = 0.56f, preview = 0.56f;
    int HealthMax = 50;

    /// The fill after `seconds` of the loop (from `from` to `to`, then again).
    float FillAt(float seconds) const;
    /// The number shown beside a fill of `f`.
    int CounterFor(float f) const;

    void Update() override;
};

/// The health ball under a page's text (`page` is the page object).
TutorialPage4& BuildHealthDemonstration(eng::GameObject& page);

}  // namespace grusk
