// The cloud icon: hidden while nobody is signed in, else one of three indicators (okay,
// loading, error) after the cloud save's state, with a tooltip naming it.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

namespace grusk {

class iCloudSave;

class CloudIcon final : public eng::Component {
  public:
    eng::ObjectRef Indicator_Okay, Indicator_Loading, Indicator_Error;
    /// The icon's root object.
    eng::ObjectRef CloudObject;
    /// Sets the tooltip's text from a translation field's name (may be empty).
    std::function<void(std::string_view field)> toolTip;

    void Awake() override;
    void Update() override;

  private:
    iCloudSave* cloudSave_ = nullptr;
};

/// The icon with its three indicators (drawn clouds: white, blue, red), in the top right
/// corner of `parent`, a rectangle of a canvas. Hidden until a player is signed in.
CloudIcon& BuildCloudIcon(eng::GameObject& parent);

}  // namespace grusk
