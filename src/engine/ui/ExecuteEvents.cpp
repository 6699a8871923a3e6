/*
 * Gathers the enabled handlers of one event kind on an object and calls a function on them. One
 * lookup, HandlersOn, serves the capability test, the climb to the nearest handling ancestor and
 * the delivery, so all three agree on what counts as a handler.
 */
#include "engine/ui/ExecuteEvents.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandler.h"

namespace eng::ExecuteEvents {
namespace {

std::vector<EventHandler*> HandlersOn(const GameObject& object, uint32_t kind) {
    std::vector<EventHandler*> out;
    // An inactive or destroyed object yields an empty list, so FindHandler climbs past it to the
    // parent.
    if (!object.activeInHierarchy() || object.isDestroyed()) return out;
    for (auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<EventHandler*>(c.get()); h && (h->handledEvents() & kind))
            out.push_back(h);
    }
    return out;
}

}  // namespace

bool CanHandle(const GameObject& object, uint32_t kind) {
    return !HandlersOn(object, kind).empty();
}

GameObject* FindHandler(GameObject* start, uint32_t kind) {
    for (GameObject* o = start; o; o = o->parent())
        if (CanHandle(*o, kind)) return o;
    return nullptr;
}

bool Execute(GameObject* object, uint32_t kind, const std::function<void(EventHandler&)>& fn) {
    if (!object) return false;
    // The list is built before the first call, so components added by a handler wait for the next
    // event.
    auto handlers = HandlersOn(*object, kind);
    ObjectRef ref = object->ref();
    for (EventHandler* h : handlers) {
        // A handler may deactivate or destroy its own object; later ones then sit out.
        if (!ref.get() || !ref->activeInHierarchy()) break;
        fn(*h);
    }
    // Stays true even when the loop stopped early.
    return !handlers.empty();
}

GameObject* ExecuteHierarchy(GameObject* start, uint32_t kind,
                             const std::function<void(EventHandler&)>& fn) {
    GameObject* target = FindHandler(start, kind);
    if (target) Execute(target, kind, fn);
    return target;
}

}  // namespace eng::ExecuteEvents
