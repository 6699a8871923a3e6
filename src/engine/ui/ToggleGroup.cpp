/*
 * Keeps the list of member toggles and turns the others off when one turns on, by calling back
 * into Toggle::Set.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Otherwise Toggle::Set would refuse to turn off the last active toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
    // Loops over a copy, since listeners called from Set may register or unregister toggles.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != &on && t->isOn()) {
            bool old = allowSwitchOff;
            allowSwitchOff = true;
            t->Set(false, sendCallback);
            allowSwitchOff = old;
        }
}

}  // namespace eng
