// The thin line that follows the pointer: while a chain is drawn, a polyline through the
// chain's tiles in order and on to the pointer, so the player sees where the next step
// would go; no points otherwise.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class LineRenderer;
}

namespace grusk {

class ShapesManager;

class LineRendererDynamic final : public eng::Component {
  public:
    ShapesManager* shapes = nullptr;
    /// The pointer's world position (the main camera's view of the mouse or first touch).
    std::function<eng::Vec2()> pointerWorld;

    void Awake() override;
    void LateUpdate() override;
    /// The points the line shows this frame.
    std::vector<eng::Vec3> Points() const;

  private:
    eng::Ref<eng::LineRenderer> line_;
};

}  // namespace grusk
