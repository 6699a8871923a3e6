// Implemented by components that want to hear about 2D contacts of the colliders on their
// object (or on the body's children). Both objects of a contact hear it, each with the
// other's collider. A contact with a trigger (either side) is a trigger contact; others
// are collisions, which this engine reports but does not push apart.
#pragma once

namespace eng {

class Collider2D;

class PhysicsListener2D {
  public:
    virtual ~PhysicsListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D& /*other*/) {}
};

}  // namespace eng
