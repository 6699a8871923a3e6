/*
 * Keeps the on/off state of a switch and settles changes with its group. Clicks, submits and the
 * setters all end in Set, which updates the state, lets the group turn the others off, shows or
 * hides the graphic and then calls the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

uint32_t Toggle::handledEvents() const {
    return Selectable::handledEvents() | ui_event::PointerClick | ui_event::Submit;
}

ToggleGroup* Toggle::group() const {
    GameObject* o = groupObject_.get();
    return o ? o->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group()) old->Unregister(*this);
    groupObject_ = g ? g->gameObject().ref() : ObjectRef();
    if (g) {
        g->Register(*this);
        // A toggle that joins while on turns the group's other toggles off, and their listeners
        // are called.
        if (isOn_) g->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group();
    // In a group that must keep one on, the one that is on stays on.
    if (!on && g && !g->allowSwitchOff && isOn_ && isActiveAndEnabled()) {
        bool another = false;
        for (Toggle* t : g->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    // Stored before the group is told, so listeners of the toggles it turns off already see this
    // one on.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (GameObject* o = graphic.get())
        if (auto* g = o->GetComponent<Graphic>()) g->SetEnabled(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsInteractable()) return;
    Set(!isOn_, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) InternalToggle();
}
void Toggle::OnSubmit() {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    // The group holds plain pointers, so a destroyed toggle must be taken out.
    if (ToggleGroup* g = group()) g->Unregister(*this);
}

}  // namespace eng
