/*
 * Keeps one shared pointer to the current box, and the static calls act on whatever it points to,
 * so callers need no reference of their own. A box takes the pointer in MakeCurrent and gives it
 * up in OnDestroy. ShowText fills the widgets, clears `cancelled` and rebuilds the layout; the
 * close button and the extra button both end in HideText, which sets the flag again. Widget
 * references are tested before use, so a box that lacks some parts still works with the rest.
 */
#include "shell/menus/MessageBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "shell/audio/AudioManager.h"

namespace grusk {

namespace {

// Does not own the box: the component sets it and clears it on destruction.
MessageBox* gCurrent = nullptr;

void SetActive(const eng::ObjectRef& object, bool active) {
    if (eng::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

MessageBox* MessageBox::instance() {
    return gCurrent;
}

void MessageBox::MakeCurrent() {
    gCurrent = this;
    if (!ToToggle) ToToggle = gameObject().ref();
    // A box can come here twice, by name or from its builder and again from Start. The pointer is
    // retaken, but a second set of listeners would make one click count twice.
    if (wired_) return;
    wired_ = true;
    if (eng::Button* close = button.get()) close->onClick.AddListener([] { HideText(); });
    if (eng::GameObject* extra = extraButton.get())
        if (auto* b = extra->GetComponent<eng::Button>())
            b->onClick.AddListener([ref = RefAs<MessageBox>()] {
                if (MessageBox* box = ref.get()) box->ButtonClicked();
            });
}

void MessageBox::OnDestroy() {
    // Another box may have taken over since; its claim must survive the end of this one.
    if (gCurrent == this) gCurrent = nullptr;
}

eng::GameObject* MessageBox::Toggle() const {
    eng::GameObject* t = ToToggle.get();
    return t ? t : &gameObject();
}

void MessageBox::RebuildLayout() {
    eng::Text* t = text.get();
    if (!t) return;
    eng::GameObject* parent = t->gameObject().parent();
    if (eng::RectTransform* rt = parent ? eng::RectTransform::Of(*parent) : nullptr)
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void MessageBox::ShowText(const std::string& tit, const std::string& tex,
                          std::shared_ptr<eng::Sprite> sprite) {
    MessageBox* box = gCurrent;
    if (!box) return;
    if (eng::UiImage* img = box->image.get()) {
        img->sprite = sprite;
        img->gameObject().SetActive(sprite != nullptr);
    }
    box->cancelled = false;
    if (eng::Text* t = box->title.get()) t->text = tit;
    if (eng::Text* t = box->text.get()) t->text = tex;
    SetActive(box->extraButton, false);
    if (eng::Button* close = box->button.get()) close->gameObject().SetActive(true);
    box->Toggle()->SetActive(true);
    // Comes after the texts are set and the box is active, so the layout is measured on the final
    // content.
    box->RebuildLayout();
}

void MessageBox::ShowText(const std::string& tit, const std::string& tex,
                          const std::string& buttontext, ButtonCallback cb, bool showCloseButton) {
    MessageBox* box = gCurrent;
    if (!box) return;
    if (eng::Button* close = box->button.get()) close->gameObject().SetActive(showCloseButton);
    if (eng::UiImage* img = box->image.get()) img->gameObject().SetActive(false);
    box->cancelled = false;
    if (eng::Text* t = box->title.get()) t->text = tit;
    if (eng::Text* t = box->text.get()) t->text = tex;
    box->Toggle()->SetActive(true);
    if (eng::Text* label = box->extraButtonText.get()) label->text = buttontext;
    SetActive(box->extraButton, true);
    box->StoredCallback = std::move(cb);
    box->RebuildLayout();
}

void MessageBox::HideText() {
    MessageBox* box = gCurrent;
    if (!box) return;
    box->cancelled = true;
    box->Toggle()->SetActive(false);
}

bool MessageBox::Cancelled() {
    return !gCurrent || gCurrent->cancelled;
}

void MessageBox::ButtonClicked() {
    PlayClickSound();
    ButtonCallback cb = std::move(StoredCallback);
    // A moved-from std::function has no specified content, so it is emptied explicitly and a
    // second click finds no action.
    StoredCallback = nullptr;
    HideText();
    if (cb) cb();
}

void MessageBox::PlayClickSound() {
    if (AudioManager* audio = AudioManager::instance) audio->PlayRandomClickSound();
}

void MessageBoxInstancing::Start() {
    if (MessageBox* box = ToSetAsInstance.get()) box->MakeCurrent();
    SetEnabled(false);
}

}  // namespace grusk
