/*
 * Supplies the base collider with its circle, rebuilt from the transform on each call.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

WorldShape2D CircleCollider2D::worldShape() const {
    WorldShape2D s;
    s.circle = true;
    s.center = transform().TransformPoint(offset);
    Vec2 scale = transform().lossyScale();
    // Absolute values keep a mirrored circle's radius positive: scale (-3, 2) with radius 0.5
    // gives 1.5.
    s.radius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    return s;
}

}  // namespace eng
