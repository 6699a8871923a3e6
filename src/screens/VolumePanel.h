// The volume panel of the settings: one row per sound channel (music, effects, interface),
// each a slider and an on/off switch bound to the channel's two preferences through its
// `VolumeDialog`. The settings' volume button opens it; Escape, B and its close button close
// it again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class GameObject;
class Slider;
class Toggle;
}  // namespace eng

namespace grusk {

class CloseOnEscapePanel;
class QualitySettingsDialog;
class VolumeDialog;

/// Shows a channel's state in its widgets whenever the panel opens.
class VolumeRow final : public eng::Component {
  public:
    eng::Ref<VolumeDialog> dialog;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Toggle> toggle;
    void OnEnable() override;

  private:
    eng::Routine ShowState();
};

/// While the volume panel shows, the settings' own Escape handler waits, so one press closes
/// only the panel on top.
class HoldEscapeOfBelow final : public eng::Component {
  public:
    eng::Ref<CloseOnEscapePanel> below;
    void OnEnable() override;
    void OnDisable() override;
};

/// Builds the panel, hidden, under `canvasObject` and hands the settings' volume button its
/// press. Returns the panel's layer.
eng::GameObject& BuildVolumePanel(eng::GameObject& canvasObject, QualitySettingsDialog& settings,
                                  const eng::UiStyle& style);

}  // namespace grusk
