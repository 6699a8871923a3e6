// The line drawn along the chain. The turn controller calls these four operations as the
// chain grows, backs up and ends; a drawer of the presentation implements them.
#pragma once

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace grusk {

class LineDragging {
  public:
    virtual ~LineDragging() = default;
    /// A new line starting at the chain's first tile.
    virtual void StartNewLineAt(eng::Vec3 pos) = 0;
    /// The last step is taken back.
    virtual void MoveBack() = 0;
    /// The line is removed.
    virtual void ResetLine() = 0;
    /// A step from one tile to the next.
    virtual void AddLineFromTo(const eng::Transform& from, const eng::Transform& to) = 0;
};

}  // namespace grusk
