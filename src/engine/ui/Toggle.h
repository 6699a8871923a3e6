// An on/off switch: a click or submit flips it and fires onValueChanged. Its checkmark
// graphic shows while it is on. In a ToggleGroup only one member is on at a time.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class ToggleGroup;

class Toggle final : public Selectable {
  public:
    UiEvent<bool> onValueChanged;
    /// Shown while on (an object with a Graphic).
    ObjectRef graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    /// Changes the state without calling the listeners (for initialising from settings).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    uint32_t handledEvents() const override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void InternalToggle();
    void ShowGraphic();

    bool isOn_ = false;
    ObjectRef groupObject_;
};

}  // namespace eng
