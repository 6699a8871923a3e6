/*
 * Drops the z of the camera's world point and returns the frontmost collider there, or null.
 */
#include "engine/physics/ScreenHitTest.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace eng {

Collider2D* OverlapScreenPoint(const Physics2D& physics, const Camera& camera, Vec2 screenPoint) {
    return physics.OverlapPoint(camera.ScreenToWorldPoint(screenPoint).xy());
}

}  // namespace eng
