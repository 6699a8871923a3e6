// The pointer test of the board: a screen point (pixels, origin bottom-left, as the input
// service reports the pointer) turned into a world point by a camera, then the collider
// there.
#pragma once

#include "engine/core/Math.h"

namespace eng {

class Camera;
class Collider2D;
class Physics2D;

/// The collider under a screen point as seen through `camera`, or null.
Collider2D* OverlapScreenPoint(const Physics2D& physics, const Camera& camera, Vec2 screenPoint);

}  // namespace eng
