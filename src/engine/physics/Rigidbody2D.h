// A 2D body on its object: the physics service moves the object by the body's velocity
// and turns it by its angular velocity at a fixed step; dynamic bodies also fall with
// gravity and take forces. Colliders on the object and its children belong to the body.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
  public:
    BodyType bodyType = BodyType::Dynamic;
    /// World units per second.
    Vec2 velocity;
    /// Degrees per second, counter-clockwise.
    float angularVelocity = 0;
    float gravityScale = 1;
    float mass = 1;
    /// Slows the body by this fraction per second (roughly).
    float drag = 0;
    float angularDrag = 0.05f;
    /// A body that is not simulated neither moves nor touches anything.
    bool simulated = true;

    /// A force (applied over the next step) or an impulse (a change of momentum now).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// One fixed step of motion; the physics service calls it.
    void Integrate(float dt, Vec2 gravity);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 force_;
};

}  // namespace eng
