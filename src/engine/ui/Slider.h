// A value between a minimum and a maximum, set by pressing or dragging along the slider
// or by moving along its axis with keys or the gamepad. The fill rectangle stretches to
// the value and the handle sits at it.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider final : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    /// Objects with RectTransforms; the handle's parent is the area that takes presses.
    ObjectRef fillRect;
    ObjectRef handleRect;
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, t)); }
    /// What one key press or gamepad step moves: 1 for whole numbers, else a tenth.
    float stepSize() const;

    uint32_t handledEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;
    void OnEnable() override;

  private:
    bool horizontal() const;
    bool reversed() const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);

    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace eng
