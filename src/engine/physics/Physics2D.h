// The world's 2D physics: a small layer of our own, enough for the game's needs. Bodies
// move at a fixed step (velocity, angular velocity, gravity, forces); colliders (boxes and
// circles, solid or trigger) report when they start and stop touching, to both objects;
// point queries find the collider under the pointer. Contacts are reported, not resolved:
// nothing in the game needs bodies to push each other apart.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class World;

class Physics2D final {
  public:
    explicit Physics2D(World& world);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// The world's physics, made (and its system registered) on first use.
    static Physics2D& Of(World& world);

    Vec2 gravity{0, -9.81f};
    /// Seconds of scaled time per physics step.
    float fixedTimeStep = 1.0f / 50.0f;

    /// Runs as many fixed steps as `dt` (plus what was left over) covers; the world's
    /// update system calls it with the frame's scaled time.
    void Update(float dt);
    /// One fixed step: hooks, bodies, then contacts and their callbacks.
    void Step(float h);
    /// Called at the start of every fixed step (tilt-driven gravity, for one).
    int AddStepHook(std::function<void(float)> hook);
    void RemoveStepHook(int id);

    /// The collider at a world point: the one nearest the camera (lowest world z), the
    /// earliest enabled on a tie; null when none. Triggers count.
    Collider2D* OverlapPoint(Vec2 worldPoint) const;
    /// Every collider at a world point, nearest the camera first.
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint) const;

    // Registration, done by the components when enabled and disabled.
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    size_t contactCount() const { return contacts_.size(); }

  private:
    struct Key {
        ObjectRef objectA, objectB;
        uint64_t a = 0, b = 0;  // component ids, a < b
        bool trigger = false;
        bool operator<(const Key& o) const { return std::tie(a, b) < std::tie(o.a, o.b); }
    };
    bool Usable(const Collider2D* c) const;
    void FindContacts(std::set<Key>& out) const;
    void Dispatch(const Key& key, bool enter);

    World& world_;
    int systemId_ = 0;
    float accumulator_ = 0;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::set<Key> contacts_;
    std::map<int, std::function<void(float)>> hooks_;
    int nextHook_ = 1;
};

}  // namespace eng
