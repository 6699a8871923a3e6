// A bar whose handle shows which part of a longer content is in view (`size`) and where
// (`value`, 0..1; for a bottom-to-top bar 1 is the top). Dragging the handle, pressing the
// track or moving along the bar's axis with keys or gamepad changes the value.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Scrollbar final : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    Direction direction = Direction::BottomToTop;
    /// An object with a RectTransform; its parent is the track.
    ObjectRef handleRect;
    /// Above 1 the value snaps to that many steps.
    int numberOfSteps = 0;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    uint32_t handledEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;
    void OnEnable() override;

  private:
    bool horizontal() const;
    bool reversed() const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    const RectTransform* Track() const;
    void DragTo(const PointerEventData& e);

    float value_ = 0, size_ = 0.2f;
    float grabOffset_ = 0;  // pointer's offset from the handle's centre, along the bar
};

}  // namespace eng
