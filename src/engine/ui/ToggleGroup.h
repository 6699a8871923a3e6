// Makes its toggles exclusive: turning one on turns the others off. Unless switching off
// is allowed, the one that is on cannot be turned off by the player.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Toggle;

class ToggleGroup final : public Component {
  public:
    bool allowSwitchOff = false;

    /// The member toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Turns every member off.
    void SetAllTogglesOff(bool sendCallback = true);

    // Called by Toggle.
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t, bool sendCallback);

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace eng
