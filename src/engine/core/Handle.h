// Stable handles to objects and components. A handle to something destroyed resolves to
// null instead of dangling, so routines, tweens and UI callbacks that outlive a frame hold
// handles, never raw pointers.
#pragma once

#include <cstdint>

namespace eng {

class World;
class GameObject;
class Component;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation
    bool operator==(const ObjectId&) const = default;
};

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(World* world, ObjectId id) : world_(world), id_(id) {}
    /// The object, or null once it is gone (still valid until the end of the frame in
    /// which it was destroyed).
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    World* world() const { return world_; }
    bool operator==(const ObjectRef& o) const { return world_ == o.world_ && id_ == o.id_; }

  private:
    World* world_ = nullptr;
    ObjectId id_;
};

/// Resolves a component handle; defined in World.cpp.
Component* ResolveComponent(const ObjectRef& object, uint64_t componentId);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(ObjectRef object, uint64_t componentId) : object_(object), componentId_(componentId) {}
    T* get() const { return static_cast<T*>(ResolveComponent(object_, componentId_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef object() const { return object_; }
    uint64_t componentId() const { return componentId_; }
    bool operator==(const Ref& o) const {
        return object_ == o.object_ && componentId_ == o.componentId_;
    }
    template <class U>
    Ref<U> As() const {
        return Ref<U>(object_, componentId_);
    }

  private:
    ObjectRef object_;
    uint64_t componentId_ = 0;
};

}  // namespace eng
