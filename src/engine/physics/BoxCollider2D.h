// A rectangle collider (`size` in the object's local units, centred on `offset`), the
// tiles' hit area.
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
  public:
    Vec2 size{1, 1};
    WorldShape2D worldShape() const override;
};

}  // namespace eng
