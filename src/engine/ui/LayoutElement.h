// Overrides what layout groups read of one element: its minimum, preferred and flexible
// size per axis (a negative value leaves the element's own), or takes it out of layout.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class LayoutElement final : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace eng
