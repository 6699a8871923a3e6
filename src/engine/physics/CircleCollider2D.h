// A circle collider (`radius` in local units, scaled by the larger of the object's scales).
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
  public:
    float radius = 0.5f;
    WorldShape2D worldShape() const override;
};

}  // namespace eng
