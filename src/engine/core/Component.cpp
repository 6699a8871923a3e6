/*
 * Keeps a component's enabled flag in step with its callbacks and ties its routines to its id. The
 * world's scheduler holds the routines and is given that id at the start, which is how they can
 * all be stopped together.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Both parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
    co_await WaitSeconds{seconds};
    World::SafeCall("Invoke", fn);
}
}  // namespace

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
ObjectRef Component::ObjectRefOfOwner() const {
    return owner_->ref();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && !owner_->isDestroyed() &&
           owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (owner_) owner_->world().InvalidateLookups();
    if (destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        world().Activate(*this);
    } else if (enableCalled_) {
        // Cleared before the callback, so code that comes back here from OnDisable finds the pair
        // already closed.
        enableCalled_ = false;
        World::SafeCall("OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Invoke passes through here too: on an inactive component its function is never called and
    // the handle is empty.
    if (destroyed_ || !owner_->activeInHierarchy()) {
        Log::Warn("Routine not started: component of '" + owner_->name() + "' is inactive");
        return {};
    }
    return world().routines().Start(std::move(routine), id_);
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    world().routines().StopAllOf(id_);
}
bool Component::IsRunning(RoutineHandle handle) const {
    return world().routines().IsRunning(handle);
}

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
    return StartRoutine(InvokeAfter(std::move(fn), seconds));
}

}  // namespace eng
