// Base of the 2D colliders: a shape on its object (offset in the object's local space,
// following its position, rotation and scale) that hit tests find and contacts are made
// of. A trigger only reports contacts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody2D;
class Transform;

/// A collider's shape in world space: a circle, or a box as centre and half-axes.
struct WorldShape2D {
    bool circle = false;
    Vec2 center;
    Vec2 axisX, axisY;  // unit axes of a box
    float halfX = 0, halfY = 0;
    float radius = 0;
    Rect Bounds() const;
};

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vec2 offset;

    /// The body this collider belongs to: on its object or the nearest parent; may be null.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether a world point lies inside (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;
    virtual WorldShape2D worldShape() const = 0;
    /// Whether two colliders' shapes overlap (touching counts).
    static bool Overlaps(const WorldShape2D& a, const WorldShape2D& b);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider2D() = default;
    /// The world shape of a local box on a transform.
    static WorldShape2D BoxShape(const Transform& t, Vec2 offset, Vec2 size);
};

}  // namespace eng
