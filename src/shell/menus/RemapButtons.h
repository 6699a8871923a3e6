// The gamepad's buttons and direction axes assigned by the player: the message box asks in
// turn for the Select, Cancel, Info and Start buttons and the right and up directions, each
// answered by pressing a button or pushing an axis, and the names go to the preference
// store where `DPad` reads them. Closing the box skips the remaining steps. A pad unplugged
// while the sequence runs cancels it and puts every mapping back as it was before.
//
// The prompts are fixed English texts.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {
class Prefs;
}

namespace grusk {

class DPad;

class RemapButtons final : public eng::Component {
  public:
    /// The preference keys of the mapping, in the order the sequence asks for them.
    static constexpr const char* kKeys[] = {"ButtonA",      "ButtonB",        "ButtonX",
                                            "ButtonStart",  "HorizontalAxis", "HorizontalInvert",
                                            "VerticalAxis", "VerticalInvert"};

    eng::Prefs* prefs = nullptr;
    /// The pad reader; the scene's first `DPad` when unset.
    eng::Ref<DPad> dpad;
    /// Whether a pad is still connected (the engine's joystick list by default).
    std::function<bool()> padConnected;
    /// The debug text line ("Selected ..."); the log by default.
    std::function<void(const std::string&)> debugText;

    /// Starts the sequence (the settings panel's button).
    void StartRemapping();
    eng::Routine Remap();
    eng::Routine QueryButton(std::string name, std::string internalName, std::string description);
    eng::Routine QueryAxis(std::string name, std::string internalName, std::string internalInvert);

    /// The last sequence ended because the pad went away.
    bool unplugged() const { return unplugged_; }

  private:
    DPad* Pad();
    bool PadGone();
    void ShowDebug(const std::string& text);
    bool unplugged_ = false;
};

}  // namespace grusk
