// A scene object: name, tag, active flag, a transform in the parent/child tree, and its
// components. Objects are made and destroyed only through the World, and referred to by
// ObjectRef outside a frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class GameObject final {
  public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    ObjectId id() const { return id_; }
    ObjectRef ref() const { return ObjectRef(&world_, id_); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    /// Active itself and every ancestor active. Asked of every component every frame, so
    /// the answer is kept until an object of the world is activated, deactivated or moved.
    bool activeInHierarchy() const {
        return activeVersion_ == *activationVersion_ ? activeInHierarchy_
                                                     : RefreshActiveInHierarchy();
    }
    /// Activating delivers Awake/OnEnable to the subtree's components that need it;
    /// deactivating delivers OnDisable and stops their routines.
    void SetActive(bool active);

    /// Marked to be destroyed at the end of this frame.
    bool isDestroyed() const { return destroyPending_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// The first component of type T. The answer is kept per type until a component is
    /// added or destroyed, since the interface and the game ask the same questions of the
    /// same objects every frame (a miss is kept too: most objects have no mask or group).
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const KeptComponent& k : kept_)
            if (k.type == type) return static_cast<T*>(k.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        kept_.push_back({type, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Calls `f(T&)` for each component of type T in order, without collecting them; `f`
    /// adds and destroys no component.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        if (!GetComponent<T>()) return;  // the common answer, kept
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    /// Depth-first over this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> GetRef() const {
        T* c = GetComponent<T>();
        return c ? Ref<T>(ref(), c->id()) : Ref<T>();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* FindComponentById(uint64_t id) const;

  private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    bool RefreshActiveInHierarchy() const;
    /// Forgets the kept GetComponent answers (a component came or went).
    void ForgetKeptComponents() const { kept_.clear(); }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    World& world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    struct KeptComponent {
        const std::type_info* type;
        void* found;  // a T* of that type, or null
    };
    mutable std::vector<KeptComponent> kept_;
    // activeInHierarchy as of the world's activation version `activeVersion_`.
    const uint64_t* activationVersion_;
    mutable uint64_t activeVersion_ = 0;
    mutable bool activeInHierarchy_ = true;
};

}  // namespace eng
