// The one-frame hand-over between screens that react to Escape / "Cancel": whoever has
// used a press sets the flag, and the next reader in the same frame ignores the press.
// One per world (a service), never a global.
#pragma once

namespace grusk {

class CloseOnEscape final {
  public:
    /// A dialog or the board has already handled this frame's Escape or "Cancel".
    bool IgnoreInput = false;
    /// Returns the flag and clears it.
    bool ShouldIgnoreInput() {
        bool was = IgnoreInput;
        IgnoreInput = false;
        return was;
    }
};

}  // namespace grusk
