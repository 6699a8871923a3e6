// The one tooltip box of a screen (on the object tagged "TOOLTIP"): shows a text next to
// the pointer, in a small or a big layout by the text's length, and keeps the box inside the
// canvas while it follows the pointer.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Canvas;
class Text;
}  // namespace eng

namespace grusk {

class ToolTipManager final : public eng::Component {
  public:
    eng::ObjectRef ToolTip;
    eng::Ref<eng::Text> ToolTipText;
    eng::Ref<eng::Canvas> canvas;
    /// Texts longer than this many characters use the big layout.
    int sizeThreshold = 20;
    eng::Vec2 Offset;
    eng::Vec2 SmallOffset{300, -75};
    eng::Vec2 BigOffset{460, -120};
    float DiffX = 260;
    float SmallDiffX = 260;
    float BigDiffX = 460;
    float SmallSize = 480;
    float BigSize = 860;
    float DiffY = 35;
    /// The pointer in screen pixels (origin lower left); the input's mouse when unset.
    std::function<eng::Vec2()> pointerPosition;

    void ShowToolTip(const std::string& text);
    void HideToolTip();
    /// Puts the box at the pointer plus the layout's offset, inside the canvas margins.
    void UpdatePosition();
    bool isShowing() const;

    void Update() override;

  private:
    eng::Vec2 Pointer() const;
};

}  // namespace grusk
