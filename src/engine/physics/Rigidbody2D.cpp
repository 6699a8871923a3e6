/*
 * Moves one body per fixed step: forces gather between steps, and Integrate turns them and gravity
 * into velocity, then moves the transform by that new velocity.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace eng {

void Rigidbody2D::OnEnable() {
    Physics2D::Of(world()).Add(this);
}
void Rigidbody2D::OnDisable() {
    Physics2D::Of(world()).Remove(this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType != BodyType::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        velocity += force / (mass > 0 ? mass : 1);
    else
        force_ += force;
}

void Rigidbody2D::Integrate(float dt, Vec2 gravity) {
    if (!simulated || bodyType == BodyType::Static) return;
    if (bodyType == BodyType::Dynamic) {
        // A mass of 0 or less counts as 1, as it does for impulses.
        velocity += (gravity * gravityScale + force_ / (mass > 0 ? mass : 1)) * dt;
        // Dividing keeps the factor above 0 for any non-negative drag, so drag cannot reverse the
        // motion: drag 1 at dt 0.02 gives about 0.98.
        velocity *= 1 / (1 + drag * dt);
        angularVelocity *= 1 / (1 + angularDrag * dt);
    }
    // A lasting push must be added every step. Forces given while simulated is off stay until it
    // is on again.
    force_ = {};
    Transform& t = transform();
    Vec3 p = t.position();
    t.SetPosition({p.xy() + velocity * dt, p.z});
    if (angularVelocity != 0) t.SetRotation(t.rotation() + angularVelocity * dt);
}

}  // namespace eng
