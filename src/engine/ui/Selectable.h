// Base of every element the player can focus and operate: buttons, toggles, sliders,
// scrollbars, dropdowns and input fields. Its look follows one small status (normal,
// highlighted, pressed, selected, disabled) through a colour tint on its target graphic.
// Focus moves between selectables by explicit links first and by geometry otherwise,
// never landing on one that is inactive, not interactable or behind a modal screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandler.h"

namespace eng {

class EventSystem;
class Graphic;
class RectTransform;

struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    /// Explicit links: objects carrying a Selectable. A link to the element itself stops
    /// movement that way; an unset link (or a chain of unusable ones) falls back to the
    /// geometric search unless `fallback` is off.
    ObjectRef selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    bool fallback = true;
};

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    /// Seconds of unscaled time a change of tint takes.
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component, public EventHandler {
  public:
    enum class Transition { None, ColorTint };

    Navigation navigation;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic tinted by the transition; null uses a Graphic on this object.
    ObjectRef targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    /// Interactable, active and enabled, and not switched off by a canvas group.
    bool IsInteractable() const;
    /// Interactable and reachable now (not behind a modal screen).
    bool IsUsable() const;
    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    /// Makes this the event system's selected element.
    void Select();
    /// The element focus moves to in `dir` (world space, y up), or null.
    Selectable* FindSelectable(Vec2 dir) const;
    Selectable* FindSelectableOnLeft() const { return FindInDirection(MoveDirection::Left); }
    Selectable* FindSelectableOnRight() const { return FindInDirection(MoveDirection::Right); }
    Selectable* FindSelectableOnUp() const { return FindInDirection(MoveDirection::Up); }
    Selectable* FindSelectableOnDown() const { return FindInDirection(MoveDirection::Down); }
    Selectable* FindInDirection(MoveDirection dir) const;

    RectTransform& rectTransform() const;

    uint32_t handledEvents() const override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData&) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    Selectable() = default;
    EventSystem* eventSystem() const;
    /// Moves focus as the base navigation does; widgets call it for directions they do
    /// not use themselves.
    void Navigate(AxisEventData& e);
    /// The pointer's position in `rect`'s local space, or false when it cannot be mapped.
    bool PointerToLocal(const PointerEventData& e, const RectTransform& rect, Vec2& local) const;
    /// Redraws the transition at once (no fade).
    void SnapTransition();

  private:
    Color TargetTint() const;
    Graphic* Target() const;
    Selectable* FindGeometric(Vec2 dir) const;

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeT_ = 1;
};

}  // namespace eng
