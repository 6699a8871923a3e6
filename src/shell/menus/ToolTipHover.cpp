/*
 * Tracks one element's hover as two flags and a timer: entering arms it, Update counts up and asks
 * the manager to show the text, and leaving or losing interactability resets the flags. Hiding
 * closes the manager's box even if this element had not yet shown anything.
 */
#include "shell/menus/ToolTipHover.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "shell/menus/ToolTipManager.h"

namespace grusk {

uint32_t ToolTipHover::handledEvents() const {
    return eng::ui_event::PointerEnter | eng::ui_event::PointerExit;
}

void ToolTipHover::Start() {
    if (!manager) {
        auto boxes = world().FindGameObjectsWithTag("TOOLTIP");
        if (boxes.empty()) {
            SetEnabled(false);
            return;
        }
        manager = boxes.front()->GetRef<ToolTipManager>();
    }
    selectable = gameObject().GetRef<eng::Selectable>();
}

void ToolTipHover::OnPointerEnter(eng::PointerEventData&) {
    eng::Selectable* s = selectable.get();
    if (s && !s->IsInteractable()) return;
    hovered = true;
    hoverTime = 0;
}

void ToolTipHover::OnPointerExit(eng::PointerEventData&) {
    Hide();
}

void ToolTipHover::Hide() {
    hovered = false;
    showing = false;
    if (ToolTipManager* m = manager.get()) m->HideToolTip();
}

void ToolTipHover::Update() {
    if (!showing && hovered) {
        // Unscaled, so tooltips also work while the game is paused.
        hoverTime += world().clock().unscaledDeltaTime();
        if (hoverTime > tipDelay) {
            const std::string text = TipText();
            if (ToolTipManager* m = manager.get())
                if (ShowsEmptyText() || !text.empty()) m->ShowToolTip(text);
            // Set even when no text was shown, so TipText is asked once per hover and not again
            // every frame.
            showing = true;
        }
    }
    if (showing) {
        eng::Selectable* s = selectable.get();
        // Hide also clears `hovered`, so the tip stays away until the pointer enters again, even
        // if the element becomes interactable sooner.
        if (s && !s->IsInteractable()) Hide();
    }
}

}  // namespace grusk
