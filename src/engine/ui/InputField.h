// A one-line text entry. A click or submit starts editing; while editing it takes the
// keyboard: typed text (from the platform's text events) goes in at the caret, Backspace,
// Delete, arrows, Home and End edit, Enter (or submit) finishes and Escape (or cancel)
// restores the text it started with. A password field shows one mask character per
// character and never puts the clear text into its text element. The character limit
// counts characters, not bytes.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Text;

class InputField final : public Selectable {
  public:
    enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber };

    /// Objects with a Text: where the text shows, and the hint shown while it is empty.
    ObjectRef textComponent;
    ObjectRef placeholder;
    ContentType contentType = ContentType::Standard;
    /// 0: no limit.
    int characterLimit = 0;
    std::string asteriskChar = "*";
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    /// Filters and limits `t` as typing would, then notifies.
    void SetText(const std::string& t) { Set(t, true); }
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
    /// What the text element shows: the text, or its mask.
    std::string displayText() const;
    bool isFocused() const { return focused_; }
    /// Caret position in characters.
    int caretPosition() const { return caret_; }
    void ActivateInputField();
    void DeactivateInputField();

    uint32_t handledEvents() const override;
    bool capturesKeyboard() const override { return focused_; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnDeselect() override;
    void OnUpdateSelected(const UiInputFrame& frame) override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Set(const std::string& t, bool notify);
    /// Appends what of `typed` this field accepts at the caret.
    void Insert(const std::string& typed);
    bool Accepts(const std::string& ch, int at) const;
    void End(bool submitted, bool cancelled);
    void RefreshVisuals();
    Text* TextOf(const ObjectRef& r) const;

    std::string text_;
    std::string original_;
    bool focused_ = false;
    int caret_ = 0;
    ObjectRef caretObject_;
};

}  // namespace eng
