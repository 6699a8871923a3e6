// The desktop's resolution choice: a list of the display's resolutions; a choice takes effect
// at once and must be kept within 10 seconds, else the previous resolution comes back (a
// resolution the monitor cannot show would otherwise leave the player with a black screen).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
class Dropdown;
class Text;
}  // namespace eng

namespace grusk {

class ScreenResolution final : public eng::Component {
  public:
    struct Mode {
        int width = 0, height = 0, hz = 0;
        bool operator==(const Mode&) const = default;
    };

    eng::Ref<eng::Text> AcceptText;
    eng::Ref<eng::Button> AcceptButton;
    /// The confirmation, shown while a choice waits to be kept.
    eng::ObjectRef KeepChanges;
    eng::Ref<eng::Dropdown> list;
    float Timer = 10;
    bool AwaitingConfirmation = false;

    /// The display's resolutions, the window's size now, and a switch of resolution.
    std::function<std::vector<Mode>()> resolutions;
    std::function<Mode()> current;
    std::function<void(const Mode&)> setResolution;

    static std::string Label(const Mode& m);

    void Start() override;
    void Update() override;
    void SetResolution(int width, int height, int hz);
    void AcceptResolution();
    void ResetResolution();
    const std::vector<Mode>& modes() const { return modes_; }

  private:
    void ShowCurrent();
    std::vector<Mode> modes_;
    Mode old_;
};

}  // namespace grusk
