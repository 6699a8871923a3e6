// A choice of one option from a list. A click or submit opens the list over everything
// else as a modal screen, with the current option selected; choosing a row sets the
// value and closes it, and cancel or a click outside closes it unchanged. The options
// are texts given by the screen (already translated).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiStyle.h"

namespace eng {

class Dropdown final : public Selectable {
  public:
    std::vector<std::string> options;
    /// An object with a Text showing the chosen option.
    ObjectRef captionText;
    UiEvent<int> onValueChanged;
    UiStyle style = UiStyle{};
    /// Rows shown before the list scrolls.
    int maxVisibleRows = 6;

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    /// Shows the chosen option's text in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return list_.get() != nullptr; }
    /// The open list's object (for tests and styling), or null.
    GameObject* listObject() const { return list_.get(); }

    uint32_t handledEvents() const override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(int v, bool notify);

    int value_ = 0;
    ObjectRef list_;
};

}  // namespace eng
