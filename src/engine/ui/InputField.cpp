/*
 * Edits a line of UTF-8 text while the field has focus. Activation stores the text for a later
 * cancel, OnUpdateSelected applies each frame's keys and typed text, and End closes the session
 * and fires the closing events. The caret counts characters, not bytes, so edits split the text,
 * change the pieces and join them again. RefreshVisuals copies the result to the text component,
 * and LateUpdate places the blinking caret over it.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputFrame.h"

namespace eng {
namespace {

// The characters of a UTF-8 string, each as its own byte string.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A byte that
        // cannot start a character is taken alone, so the loop always advances.
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xE  ? 3
                   : (c >> 3) == 0x1E ? 4
                                      : 1;
        // A character cut off at the end of the string keeps only the bytes that are there.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string Join(const std::vector<std::string>& chars, size_t from = 0, size_t to = SIZE_MAX) {
    std::string out;
    for (size_t i = from; i < std::min(to, chars.size()); ++i) out += chars[i];
    return out;
}

}  // namespace

uint32_t InputField::handledEvents() const {
    return Selectable::handledEvents() | ui_event::PointerClick | ui_event::Submit |
           ui_event::UpdateSelected;
}

Text* InputField::TextOf(const ObjectRef& r) const {
    GameObject* o = r.get();
    return o ? o->GetComponent<Text>() : nullptr;
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text_;
    std::string out;
    // One mask per character rather than per byte, so the caret index fits both the real and the
    // shown text.
    for (size_t i = 0, n = Split(text_).size(); i < n; ++i) out += asteriskChar;
    return out;
}

bool InputField::Accepts(const std::string& ch, int at) const {
    if (ch.empty()) return false;
    unsigned char c = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1 && (c < 0x20 || c == 0x7f)) return false;  // control characters
    bool digit = ch.size() == 1 && c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            // A minus sign is taken only at the very front and only once.
            return digit || (ch == "-" && at == 0 && text_.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return digit || (ch == "-" && at == 0 && text_.find('-') == std::string::npos) ||
                   (ch == "." && text_.find('.') == std::string::npos);
    }
    return false;
}

void InputField::Insert(const std::string& typed) {
    auto chars = Split(text_);
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    for (const std::string& ch : Split(typed)) {
        // The limit counts characters, and zero or less means no limit.
        if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
        // A refused character is skipped and the rest still goes in: typing "1-2" into an empty
        // integer field leaves "12".
        if (!Accepts(ch, caret_)) continue;
        chars.insert(chars.begin() + caret_, ch);
        ++caret_;
        text_ = Join(chars);  // Accepts reads the text so far
    }
}

void InputField::Set(const std::string& t, bool notify) {
    std::string old = text_;
    text_.clear();
    caret_ = 0;
    // Assigned text passes the same filter and limit as typed text. Text and caret are cleared
    // first, so a leading minus sign is judged at position 0.
    Insert(t);
    if (!focused_) caret_ = static_cast<int>(Split(text_).size());
    RefreshVisuals();
    if (notify && text_ != old) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before Select, so that a call back into this method during selection returns at once.
    focused_ = true;
    original_ = text_;
    caret_ = static_cast<int>(Split(text_).size());
    if (EventSystem* es = eventSystem(); es && es->currentSelected() != &gameObject()) Select();
    // Brings up the on-screen keyboard where there is one; desktops type anyway.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    RefreshVisuals();
}

void InputField::DeactivateInputField() {
    End(false, false);
}

void InputField::End(bool submitted, bool cancelled) {
    if (!focused_) return;
    // Cleared before any callback runs: a listener that deselects or disables the field gets back
    // here and returns, so one session ends once.
    focused_ = false;
    // Cancelling restores the text from activation, and reports a change only if there was one.
    if (cancelled && text_ != original_) {
        text_ = original_;
        onValueChanged.Invoke(text_);
    }
    RefreshVisuals();
    onEndEdit.Invoke(text_);
    if (submitted) onSubmit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) ActivateInputField();
}

void InputField::OnSubmit() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // Losing the selection keeps the edited text and fires onEndEdit, but not onSubmit.
    End(false, false);
}

void InputField::OnDisable() {
    End(false, false);
    Selectable::OnDisable();
}

void InputField::OnUpdateSelected(const UiInputFrame& frame) {
    if (!focused_) return;
    std::string before = text_;
    auto count = [&] { return static_cast<int>(Split(text_).size()); };
    for (UiKey k : frame.keys) {
        // Split again for each key, since the one before may have changed the text.
        auto chars = Split(text_);
        int n = static_cast<int>(chars.size());
        caret_ = std::clamp(caret_, 0, n);
        switch (k) {
            case UiKey::Backspace:
                if (caret_ > 0) {
                    // The caret stands before the character of its index, so this removes the one
                    // to its left: "abc" with the caret at 2 becomes "ac" with the caret at 1.
                    chars.erase(chars.begin() + caret_ - 1);
                    --caret_;
                    text_ = Join(chars);
                }
                break;
            case UiKey::Delete:
                if (caret_ < n) {
                    chars.erase(chars.begin() + caret_);
                    text_ = Join(chars);
                }
                break;
            case UiKey::Left:
                caret_ = std::max(0, caret_ - 1);
                break;
            case UiKey::Right:
                caret_ = std::min(n, caret_ + 1);
                break;
            case UiKey::Home:
                caret_ = 0;
                break;
            case UiKey::End:
                caret_ = n;
                break;
            default:
                break;
        }
    }
    // Typed text goes in after the frame's keys, at the caret position they left.
    Insert(frame.text);
    caret_ = std::clamp(caret_, 0, count());
    // Listeners hear once per frame, however many edits it held, and not at all if the edits
    // cancel out.
    if (text_ != before) onValueChanged.Invoke(text_);
    RefreshVisuals();
    if (frame.KeyDown(UiKey::Return) || frame.submitDown) {
        End(true, false);
        // Marks the press as handled, so TakePress does not hand it to another part of the
        // interface this frame.
        if (EventSystem* es = eventSystem()) es->ConsumePress(es->submitButton);
    } else if (frame.KeyDown(UiKey::Escape) || frame.cancelDown) {
        End(false, true);
        if (EventSystem* es = eventSystem()) es->ConsumePress(es->cancelButton);
    }
}

void InputField::RefreshVisuals() {
    if (Text* t = TextOf(textComponent)) {
        t->style.richText = false;  // typed '<' is text, not a tag
        t->text = displayText();
    }
    if (Text* p = TextOf(placeholder)) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::LateUpdate() {
    Text* t = TextOf(textComponent);
    if (!t) return;
    GameObject* caret = caretObject_.get();
    // The caret object is made on first focus, as a child of the text, and reused afterwards.
    if (!caret && focused_) {
        caret = &world().CreateObject("Caret", &t->gameObject());
        auto& rt = caret->AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 1});
        rt.SetPivot({0, 0.5f});
        rt.SetSizeDelta({2, -6});
        caret->AddComponent<UiImage>().color = t->color;
        caretObject_ = caret->ref();
    }
    if (!caret) return;
    double blink = std::fmod(world().clock().unscaledTime(), 1.0);
    // Visible for the first half of every second: time 12.3 shows it, 12.7 hides it.
    bool show = focused_ && blink < 0.5;
    if (caret->activeSelf() != show) caret->SetActive(show);
    if (!show) return;
    // Measures the shown text, so a password's caret lines up with the mask characters.
    auto chars = Split(displayText());
    float x = t->Measure(Join(chars, 0, static_cast<size_t>(caret_))).x;
    RectTransform::Of(*caret)->SetAnchoredPosition({x, 0});
}

}  // namespace eng
