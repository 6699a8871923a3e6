// A screen or dialog on the interface's screen stack. Enabling the object opens it on
// top, disabling closes it. While a modal screen is open, only it and the screens opened
// after it get pointer and navigation events; the selection moves into it and returns to
// where it was when it closes. Cancel (Escape, the gamepad's back button) goes to the top
// screen when the selected element does not take it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {

class UiScreen final : public Component {
  public:
    bool modal = true;
    /// Selected when the screen opens (when set and usable).
    ObjectRef firstSelected;
    /// Called for cancel while this is the top screen; unset lets the press pass.
    std::function<void()> onCancel;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class EventSystem;
    ObjectRef previousSelection_;
};

}  // namespace eng
