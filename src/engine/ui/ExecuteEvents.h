// Delivery of interface events to the EventHandler components of objects. An event goes
// to every enabled handler for it on one object: the target itself or, when it has none,
// the nearest ancestor that has.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class EventHandler;
class GameObject;

namespace ExecuteEvents {

/// True when `object` has an enabled handler for `kind`.
bool CanHandle(const GameObject& object, uint32_t kind);
/// The object at or above `start` that handles `kind`, or null.
GameObject* FindHandler(GameObject* start, uint32_t kind);
/// Calls `fn` on each enabled handler for `kind` on `object`; true when there was one.
bool Execute(GameObject* object, uint32_t kind, const std::function<void(EventHandler&)>& fn);
/// Executes on FindHandler(start, kind); returns that object or null.
GameObject* ExecuteHierarchy(GameObject* start, uint32_t kind,
                             const std::function<void(EventHandler&)>& fn);

}  // namespace ExecuteEvents
}  // namespace eng
