// One line of diagnostic messages over the screen for a few seconds (the button remapping
// tells which button it heard). Messages that arrive while the line shows are appended, each
// after " | ", and the line stays for the last one's time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
}

namespace grusk {

class DebugText final : public eng::Component {
  public:
    /// What waits to be shown; any screen adds to it through ShowText.
    struct Pending {
        bool newText = false;
        std::string textToShow;
        int timeToShow = 0;
    };
    static Pending& pending();
    /// Appends " | " and `text` to the line and shows it for `duration` seconds.
    static void ShowText(const std::string& text, int duration);

    /// The line's object (shown while it holds messages) and its text.
    eng::ObjectRef textObject;
    eng::Ref<eng::Text> textElement;

    void Start() override;
    void Update() override;

  private:
    eng::Routine HideAfter(int seconds);
};

}  // namespace grusk
