/*
 * Offers the display's sizes in a dropdown and takes a chosen one back unless the player accepts
 * it in time. Start fills modes_ and the list in the same order, so a list index is also an index
 * into modes_. A choice goes through SetResolution, which remembers the current mode in old_ and
 * starts the countdown that Update runs. AcceptResolution ends the wait and keeps the mode, while
 * a timer at 0 leads to ResetResolution and back to old_.
 */
#include "shell/menus/ScreenResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "shell/i18n/i18n.h"

namespace grusk {

std::string ScreenResolution::Label(const Mode& m) {
    std::string s = std::to_string(m.width) + "x" + std::to_string(m.height);
    if (m.hz != 0) s += "@" + std::to_string(m.hz) + "Hz";
    return s;
}

void ScreenResolution::Start() {
    if (auto* t = AcceptText.get()) t->text = i18n::GetByProperty("accept_changes");
    // The last 20 of the display's list; refresh rates do not make a second entry.
    std::vector<Mode> all = resolutions ? resolutions() : std::vector<Mode>{};
    // A list of 26 loses its first 6. The cut comes before equal sizes are merged, so fewer than
    // 20 choices can remain.
    if (all.size() > 20) all.erase(all.begin(), all.end() - 20);
    for (const Mode& m : all)
        if (m.width > 0 && m.height > 0 &&
            std::none_of(modes_.begin(), modes_.end(),
                         [&](const Mode& o) { return o.width == m.width && o.height == m.height; }))
            modes_.push_back({m.width, m.height, 0});
    if (auto* b = AcceptButton.get()) {
        b->SetInteractable(false);
        b->onClick.AddListener([this] { AcceptResolution(); });
    }
    if (auto* d = list.get()) {
        d->options.clear();
        for (const Mode& m : modes_) d->options.push_back(Label(m));
        ShowCurrent();
        d->onValueChanged.AddListener([this](int i) {
            if (i >= 0 && static_cast<size_t>(i) < modes_.size())
                SetResolution(modes_[static_cast<size_t>(i)].width,
                              modes_[static_cast<size_t>(i)].height, 0);
        });
    }
    if (auto* k = KeepChanges.get()) k->SetActive(false);
}

void ScreenResolution::ShowCurrent() {
    eng::Dropdown* d = list.get();
    if (!d || !current) return;
    const Mode now = current();
    // With no matching size the selection stays as it was. Setting it must not notify, or showing
    // the current mode would itself switch the resolution.
    for (size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i].width == now.width && modes_[i].height == now.height)
            d->SetValueWithoutNotify(static_cast<int>(i));
    d->RefreshShownValue();
}

void ScreenResolution::SetResolution(int width, int height, int hz) {
    // Read before the switch, since afterwards current() would give the new size.
    old_ = current ? current() : Mode{};
    if (setResolution) setResolution({width, height, hz});
    Timer = 10;
    if (auto* b = AcceptButton.get()) b->SetInteractable(true);
    AwaitingConfirmation = true;
    if (auto* k = KeepChanges.get()) k->SetActive(true);
}

void ScreenResolution::Update() {
    if (!AwaitingConfirmation) return;
    // Unscaled time keeps the countdown at real seconds whatever the game speed.
    Timer -= world().clock().unscaledDeltaTime();
    if (auto* t = AcceptText.get())
        t->text = i18n::Replace(i18n::GetByProperty("accept_timer"),
                                static_cast<int>(std::max(0.0f, std::trunc(Timer))));
    if (Timer <= 0) {
        // ResetResolution does nothing unless the flag is still set, so the flag is cleared after
        // the call.
        ResetResolution();
        AwaitingConfirmation = false;
    }
}

void ScreenResolution::AcceptResolution() {
    if (auto* b = AcceptButton.get()) b->SetInteractable(false);
    if (auto* t = AcceptText.get()) t->text = i18n::GetByProperty("accept_changes");
    AwaitingConfirmation = false;
    if (auto* k = KeepChanges.get()) k->SetActive(false);
}

void ScreenResolution::ResetResolution() {
    if (!AwaitingConfirmation) return;
    if (setResolution) setResolution(old_);
    if (auto* b = AcceptButton.get()) b->SetInteractable(false);
    if (auto* k = KeepChanges.get()) k->SetActive(false);
    ShowCurrent();
}

}  // namespace grusk
