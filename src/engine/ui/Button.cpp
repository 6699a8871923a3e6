/*
 * A click with button 0 and a submit both end in Press, which fires onClick only while the button
 * is interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

uint32_t Button::handledEvents() const {
    return Selectable::handledEvents() | ui_event::PointerClick | ui_event::Submit;
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Button::OnSubmit() {
    Press();
}

}  // namespace eng
