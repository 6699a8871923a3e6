/*
 * Keeps a scene object's active state, parent and components in step with its World. The active
 * answer is kept with a stamp of the world's version counter. Changing the flag or the parent
 * compares that answer before and after, so the world propagates only real transitions. Handles
 * resolve through the world to an object, then by id to a component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(world),
      id_(id),
      name_(std::move(name)),
      transform_(*this),
      activationVersion_(&world.activationVersion_) {}

GameObject::~GameObject() = default;

bool GameObject::RefreshActiveInHierarchy() const {
    // A parent's kept answer serves all its children.
    const GameObject* up = parent();
    // Climbs only to the nearest ancestor whose kept answer is current, and not at all when this
    // object's own flag is off.
    activeInHierarchy_ = active_ && (!up || up->activeInHierarchy());
    activeVersion_ = *activationVersion_;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    // Taken before the flag flips. Under an inactive parent both answers are false, so nothing is
    // propagated.
    bool was = activeInHierarchy();
    active_ = active;
    ++world_.activationVersion_;
    world_.InvalidateLookups();
    bool now = activeInHierarchy();
    if (was != now) world_.PropagateActivation(*this, now);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    bool was = activeInHierarchy();
    if (!transform_.SetParent(parent ? &parent->transform_ : nullptr, worldPositionStays)) {
        Log::Error("GameObject '" + name_ + "' cannot become a child of its own descendant");
        return;
    }
    if (parent && parent->destroyPending_) {
        world_.MarkDestroy(*this);
    } else if (destroyPending_) {
        // Marked with its old parent: it still goes at the end of the frame wherever it now
        // hangs, rather than lingering as an object that counts as destroyed.
        world_.pendingDestroy_.push_back(ref());
    }
    bool now = activeInHierarchy();
    if (was != now) world_.PropagateActivation(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    // A kept miss for this type would otherwise hide the new component.
    ForgetKeptComponents();
    components_.push_back(std::move(component));
    world_.OnComponentAttached(c);
}

Component* GameObject::FindComponentById(uint64_t id) const {
    // A component marked destroyed can still be listed here, so its id must resolve to null.
    for (auto& c : components_)
        if (c->id_ == id) return c->destroyed_ ? nullptr : c.get();
    return nullptr;
}

GameObject* ObjectRef::get() const {
    return world_ ? world_->Resolve(id_) : nullptr;
}

Component* ResolveComponent(const ObjectRef& object, uint64_t componentId) {
    GameObject* o = object.get();
    return o ? o->FindComponentById(componentId) : nullptr;
}

}  // namespace eng
