// A push button: a click of the pointer or a submit (Enter, the gamepad's confirm
// button) while selected fires onClick.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button final : public Selectable {
  public:
    UiEvent<> onClick;

    /// Fires onClick when the button is usable; the path every click takes.
    void Press();

    uint32_t handledEvents() const override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
};

}  // namespace eng
