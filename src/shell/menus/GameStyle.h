// The look of the game's panels: the art's palette (wood, stone, gold, bone white) and its
// one dark outline, on a rounded panel drawn in code so that every panel shares it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class GameObject;
}

namespace grusk {

eng::UiStyle GameStyle();

/// A gold ring drawn around the selected element of its canvas, so that the focus is plain
/// to see when keys or a pad move it. Hidden while nothing on its canvas is selected.
class FocusFrame final : public eng::Component {
  public:
    eng::ObjectRef frame;
    float margin = 8;
    void LateUpdate() override;
};

/// Makes the focus ring on `canvasObject`.
FocusFrame& AddFocusFrame(eng::GameObject& canvasObject);

}  // namespace grusk
