// The hover behaviour both kinds of tooltip share: the pointer rests on the element for
// `tipDelay` seconds, then the text is shown through the screen's ToolTipManager; leaving
// the element, or the element turning non-interactable, hides it again. The kinds differ
// only in where the text comes from.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandler.h"

namespace eng {
class Selectable;
}

namespace grusk {

class ToolTipManager;

class ToolTipHover : public eng::Component, public eng::EventHandler {
  public:
    eng::Ref<ToolTipManager> manager;
    float tipDelay = 1;
    eng::Ref<eng::Selectable> selectable;
    bool hovered = false;
    bool showing = false;
    float hoverTime = 0;

    uint32_t handledEvents() const override;
    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerExit(eng::PointerEventData& eventData) override;

    void Start() override;
    void Update() override;

  protected:
    /// The text to show now.
    virtual std::string TipText() = 0;
    /// Whether an empty text is still shown (the fixed-text tooltip shows whatever it has).
    virtual bool ShowsEmptyText() const = 0;

  private:
    void Hide();
};

}  // namespace grusk
