/*
 * Holds the geometry the colliders share: shapes are built in world space and then tested as
 * circles or turned boxes. Bounds gives the cheap rectangle for a first sweep, and Overlaps makes
 * the exact test on the pairs left over. Enabling and disabling enter and remove the collider in
 * the world's physics.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

Rect WorldShape2D::Bounds() const {
    if (circle) return {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
    // Each half-axis adds its absolute x part: a unit square turned 45 degrees gets 0.354 + 0.354
    // = 0.707.
    float ex = std::abs(axisX.x) * halfX + std::abs(axisY.x) * halfY;
    float ey = std::abs(axisX.y) * halfX + std::abs(axisY.y) * halfY;
    return {center.x - ex, center.y - ey, 2 * ex, 2 * ey};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
    Physics2D::Of(world()).Add(this);
}
void Collider2D::OnDisable() {
    Physics2D::Of(world()).Remove(this);
}

namespace {

// Closest point of a box to p.
Vec2 ClosestOnBox(const WorldShape2D& box, Vec2 p) {
    // The dot products express p along the box's own axes, where each side clamps separately. A
    // point inside comes back unchanged up to rounding, so its distance is about 0.
    Vec2 d = p - box.center;
    float x = std::clamp(d.Dot(box.axisX), -box.halfX, box.halfX);
    float y = std::clamp(d.Dot(box.axisY), -box.halfY, box.halfY);
    return box.center + box.axisX * x + box.axisY * y;
}

// Half the extent of a box projected on a unit axis.
float Radius(const WorldShape2D& box, Vec2 axis) {
    return std::abs(box.axisX.Dot(axis)) * box.halfX + std::abs(box.axisY.Dot(axis)) * box.halfY;
}

// Slack in world units, so that touching edges count despite rounding.
constexpr float kTouch = 1e-5f;

}  // namespace

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    WorldShape2D s = worldShape();
    if (s.circle) return Vec2::Distance(s.center, worldPoint) <= s.radius + kTouch;
    return Vec2::Distance(ClosestOnBox(s, worldPoint), worldPoint) <= kTouch;
}

bool Collider2D::Overlaps(const WorldShape2D& a, const WorldShape2D& b) {
    if (a.circle && b.circle)
        return Vec2::Distance(a.center, b.center) <= a.radius + b.radius + kTouch;
    if (a.circle || b.circle) {
        const WorldShape2D& box = a.circle ? b : a;
        const WorldShape2D& c = a.circle ? a : b;
        // A centre inside the box is its own closest point, so a circle wholly inside overlaps
        // too.
        return Vec2::Distance(ClosestOnBox(box, c.center), c.center) <= c.radius + kTouch;
    }
    // Separating axes: the two axes of each box.
    Vec2 d = b.center - a.center;
    // A gap on one axis proves the boxes apart; rectangles with no gap on these four must meet.
    for (Vec2 axis : std::array<Vec2, 4>{a.axisX, a.axisY, b.axisX, b.axisY})
        if (std::abs(d.Dot(axis)) > Radius(a, axis) + Radius(b, axis) + kTouch) return false;
    return true;
}

WorldShape2D Collider2D::BoxShape(const Transform& t, Vec2 offset, Vec2 size) {
    Affine2 m = t.LocalToWorld();
    WorldShape2D s;
    s.center = m.Apply(offset);
    // Half the size goes through as a vector, so scale ends up in the length: size 2 at scale 3
    // gives halfX 3.
    Vec2 ex = m.ApplyVector({size.x * 0.5f, 0});
    Vec2 ey = m.ApplyVector({0, size.y * 0.5f});
    s.halfX = ex.Length();
    s.halfY = ey.Length();
    // A zero extent has no direction to normalise; the fallback avoids dividing by zero and leaves
    // a box that is a line or a point.
    s.axisX = s.halfX > 0 ? ex / s.halfX : Vec2{1, 0};
    s.axisY = s.halfY > 0 ? ey / s.halfY : Vec2{0, 1};
    return s;
}

}  // namespace eng
