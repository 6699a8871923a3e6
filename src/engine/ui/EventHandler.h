// The events an interface component can receive. A component derives from EventHandler
// next to Component, overrides the callbacks it wants and lists them in handledEvents().
// The event system delivers an event to the nearest object at or above the target that
// has an enabled handler for it, so a press on a button's label reaches the button.
#pragma once

#include <cstdint>

#include "engine/ui/EventData.h"

namespace eng {

struct UiInputFrame;

namespace ui_event {
enum : uint32_t {
    PointerEnter = 1u << 0,
    PointerExit = 1u << 1,
    PointerDown = 1u << 2,
    PointerUp = 1u << 3,
    PointerClick = 1u << 4,
    BeginDrag = 1u << 5,
    Drag = 1u << 6,
    EndDrag = 1u << 7,
    Scroll = 1u << 8,
    Select = 1u << 9,
    Deselect = 1u << 10,
    Move = 1u << 11,
    Submit = 1u << 12,
    Cancel = 1u << 13,
    UpdateSelected = 1u << 14,  // each frame while selected, with the frame's keys and text
    InitializeDrag = 1u << 15,
};
}  // namespace ui_event

class EventHandler {
  public:
    virtual ~EventHandler() = default;
    /// The ui_event bits this handler reacts to.
    virtual uint32_t handledEvents() const = 0;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnMove(AxisEventData&) {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    virtual void OnUpdateSelected(const UiInputFrame&) {}
    /// While true the selected element takes the keyboard (typing): navigation and
    /// submit/cancel from keys are not turned into events, only OnUpdateSelected.
    virtual bool capturesKeyboard() const { return false; }
};

}  // namespace eng
