// Behaviour attached to a GameObject. The world calls the lifecycle callbacks in this
// order: Awake (when added, or when the object first becomes active), OnEnable (each time
// it becomes active and enabled), Start (once, before its first Update), Update (each
// frame), LateUpdate (after every Update of the frame), OnDisable, OnDestroy (at the end of
// the frame it was destroyed in). Exceptions escaping a callback are logged and the frame
// goes on.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    uint64_t id() const { return id_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy and not being destroyed.
    bool isActiveAndEnabled() const;

    /// A stable handle to this component.
    template <class T>
    Ref<T> RefAs() const {
        return Ref<T>(ObjectRefOfOwner(), id_);
    }

    /// Starts a routine owned by this component; its first step runs now.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    /// Calls `fn` after `seconds` of scaled time, unless this component is gone by then.
    RoutineHandle Invoke(std::function<void()> fn, float seconds);

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    Component() = default;

  private:
    friend class World;
    friend class GameObject;
    ObjectRef ObjectRefOfOwner() const;

    GameObject* owner_ = nullptr;
    uint64_t id_ = 0;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
};

}  // namespace eng
