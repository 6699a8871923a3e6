/*
 * Advances the world's bodies in fixed steps and reports contact changes. Each frame Update banks
 * the time and runs Step, which calls the hooks, moves the bodies, finds the touching pairs and
 * compares them with the previous step's set; a pair in only one of the two becomes an enter or
 * exit event. Components are held as raw pointers, so they must be removed before they die. Point
 * queries read the same collider list, with shapes taken from the transforms at the time of the
 * call.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
// A long stall is not caught up step by step; the clock already caps frames too.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

Physics2D::Physics2D(World& world) : world_(world) {
    // The callback captures this, so the destructor has to remove the system.
    systemId_ = world_.AddSystem(
        Phase::Update, [this](World& w) { Update(w.clock().deltaTime()); }, 20);
}

Physics2D::~Physics2D() {
    world_.RemoveSystem(systemId_);
}

Physics2D& Physics2D::Of(World& world) {
    if (auto* p = world.TryGet<Physics2D>()) return *p;
    return world.Emplace<Physics2D>(world);
}

void Physics2D::Add(Collider2D* c) {
    // A second Add changes nothing, so one Remove is enough. Appending keeps the order of
    // enabling, which settles ties in OverlapPointAll.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
        colliders_.push_back(c);
}
void Physics2D::Remove(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}
void Physics2D::Add(Rigidbody2D* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void Physics2D::Remove(Rigidbody2D* b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
}

int Physics2D::AddStepHook(std::function<void(float)> hook) {
    // Ids are not reused, and the map is ordered by id, so hooks run in the order they were added.
    int id = nextHook_++;
    hooks_.emplace(id, std::move(hook));
    return id;
}
void Physics2D::RemoveStepHook(int id) {
    hooks_.erase(id);
}

void Physics2D::Update(float dt) {
    // A step of 0 would never use up the accumulator; here it pauses physics, and no time is
    // banked meanwhile.
    if (fixedTimeStep <= 0) return;
    accumulator_ += dt;
    int steps = 0;
    // The slack lets a frame that falls short only by rounding still take its step. With a step of
    // 0.02, a first dt of 0.05 runs two steps and leaves 0.01 for the next frame.
    while (accumulator_ + 1e-6f >= fixedTimeStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= fixedTimeStep;
        Step(fixedTimeStep);
        ++steps;
    }
    // Reaching the limit drops the leftover, so one slow frame does not burden the next: at a step
    // of 0.02, a dt of 1 moves the bodies by only 0.16 seconds.
    if (steps == kMaxStepsPerFrame) accumulator_ = 0;
}

bool Physics2D::Usable(const Collider2D* c) const {
    // Being registered is not enough: an object already marked destroyed is skipped, and so is a
    // collider whose body is not simulated. A collider without a body passes.
    if (c->gameObject().isDestroyed()) return false;
    Rigidbody2D* body = c->attachedRigidbody();
    return !body || body->simulated;
}

void Physics2D::Step(float h) {
    // Runs over a copy, so a hook may add or remove hooks; one removed during the loop still runs
    // in this step.
    auto hooks = hooks_;
    // The binding is named in the capture: clang 14 (the fuzz build) cannot capture it.
    for (auto& [id, hook] : hooks) World::SafeCall("physics step hook", [&, &fn = hook] { fn(h); });
    // Also a copy, but each body is looked up in the live list first, so a pointer removed
    // meanwhile is compared and not followed.
    auto bodies = bodies_;
    for (Rigidbody2D* b : bodies)
        if (std::find(bodies_.begin(), bodies_.end(), b) != bodies_.end() &&
            !b->gameObject().isDestroyed())
            b->Integrate(h, gravity);

    std::set<Key> now;
    FindContacts(now);
    // Exits are queued before enters. Keys compare by component ids alone, so a lasting pair whose
    // trigger flag changes gives no event, though the stored flag is renewed.
    std::vector<std::pair<Key, bool>> events;
    for (const Key& k : contacts_)
        if (!now.count(k)) events.emplace_back(k, false);
    for (const Key& k : now)
        if (!contacts_.count(k)) events.emplace_back(k, true);
    // Stored before the callbacks run, so contactCount already shows the new state inside them.
    contacts_ = std::move(now);
    // Callbacks may destroy, disable or move anything; each event resolves its handles.
    for (auto& [key, enter] : events) Dispatch(key, enter);
}

void Physics2D::FindContacts(std::set<Key>& out) const {
    struct Entry {
        Collider2D* c;
        WorldShape2D shape;
        Rect bounds;
        Rigidbody2D* body;
    };
    // Shape, bounds and body are worked out once per collider, since the pair loop reads them
    // repeatedly.
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    for (Collider2D* c : colliders_) {
        if (!Usable(c)) continue;
        WorldShape2D s = c->worldShape();
        entries.push_back({c, s, s.Bounds(), c->attachedRigidbody()});
    }
    // Sweep along x: only pairs whose x extents meet are tested.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.bounds.x < b.bounds.x; });
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        // Entries are sorted by left edge, so the first one starting beyond a's right edge ends
        // the inner loop: if a spans 0 to 2, an entry starting at 3 and those after it cannot
        // touch it.
        for (size_t j = i + 1; j < entries.size() && entries[j].bounds.x <= a.bounds.xMax(); ++j) {
            const Entry& b = entries[j];
            // Contacts need a body on one side, and not the same body on both.
            if (!a.body && !b.body) continue;
            if (a.body == b.body) continue;
            if (a.bounds.y > b.bounds.yMax() || b.bounds.y > a.bounds.yMax()) continue;
            if (!Collider2D::Overlaps(a.shape, b.shape)) continue;
            Key k;
            // Ordering by id gives a pair the same key whichever was sorted first; otherwise two
            // colliders passing each other in x would cause a false exit and enter.
            bool aFirst = a.c->id() < b.c->id();
            const Entry& lo = aFirst ? a : b;
            const Entry& hi = aFirst ? b : a;
            k.objectA = lo.c->gameObject().ref();
            k.objectB = hi.c->gameObject().ref();
            k.a = lo.c->id();
            k.b = hi.c->id();
            k.trigger = a.c->isTrigger || b.c->isTrigger;
            out.insert(k);
        }
    }
}

void Physics2D::Dispatch(const Key& key, bool enter) {
    // Goes from handle to object to component id, so a side that is gone gives null instead of a
    // stale pointer.
    auto resolve = [](const ObjectRef& o, uint64_t id) -> Collider2D* {
        GameObject* g = o.get();
        return g ? dynamic_cast<Collider2D*>(g->FindComponentById(id)) : nullptr;
    };
    auto tell = [&](Collider2D* self, Collider2D* other) {
        // With either side gone nothing is told, so destroying a collider's object can mean the
        // other side hears no exit.
        if (!self || !other) return;
        // The collider's object hears it, and the body's object when that is another one.
        std::vector<GameObject*> hearers{&self->gameObject()};
        if (Rigidbody2D* body = self->attachedRigidbody();
            body && &body->gameObject() != hearers[0])
            hearers.push_back(&body->gameObject());
        // Taken before the first callback, which may destroy the other collider; the loop then
        // looks it up afresh for each listener.
        ObjectRef otherRef = other->gameObject().ref();
        uint64_t otherId = other->id();
        for (GameObject* g : hearers) {
            for (PhysicsListener2D* l : g->GetComponents<PhysicsListener2D>()) {
                Collider2D* o = resolve(otherRef, otherId);
                if (!o) return;  // a callback destroyed the other side
                World::SafeCall("contact callback", [&] {
                    if (key.trigger)
                        enter ? l->OnTriggerEnter2D(*o) : l->OnTriggerExit2D(*o);
                    else
                        enter ? l->OnCollisionEnter2D(*o) : l->OnCollisionExit2D(*o);
                });
            }
        }
    };
    tell(resolve(key.objectA, key.a), resolve(key.objectB, key.b));
    // Both sides are resolved again, since callbacks in the first half may have removed either.
    tell(resolve(key.objectB, key.b), resolve(key.objectA, key.a));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint) const {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : colliders_)
        if (Usable(c) && c->OverlapPoint(worldPoint)) hits.push_back(c);
    std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint) const {
    auto hits = OverlapPointAll(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace eng
