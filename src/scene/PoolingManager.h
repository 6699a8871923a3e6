// The game scene's tile pool. Tiles that leave the board go back here, inactive and parented
// under the pool, and are handed out again for later tiles of the same template, oldest
// first, so refills seldom make new objects. A reused tile gets its template's sorting,
// mask and scale back, an untinted colour, no rotation, and its tile state and whatever was
// hung on it cleared. Collected and replaced tiles come back too, once their way out has
// played; objects that other code destroys outright never do.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "scene/Prefab.h"

namespace grusk {

class PoolingManager final : public eng::Component {
  public:
    /// A ready object of the template at the position, under `parent`: reused when an idle
    /// one exists (then `reused` is set), else made new.
    eng::GameObject* Instantiate(const Prefab* prefab, eng::Vec3 position, eng::GameObject* parent,
                                 bool* reused = nullptr);
    /// Gives a pool-made object back; destroys any other object outright.
    void Destroy(eng::GameObject* object);
    /// Destroy after `seconds` of game time.
    void Destroy(eng::GameObject* object, float seconds);
    /// The oldest idle object of the template (taken off the idle list), or null.
    eng::GameObject* GetPooledObject(const Prefab* prefab);
    /// Makes the object idle under the template; without a template it is destroyed.
    void PoolObject(const Prefab* prefab, eng::GameObject* object);

    /// Idle objects of the template (a dead entry, destroyed by someone else, not counted).
    size_t IdleCount(const Prefab* prefab) const;
    /// The template an object was handed out for, or null.
    const Prefab* TemplateOf(const eng::GameObject* object) const;

  private:
    eng::Routine DestroyLater(eng::ObjectRef object, float seconds);
    void ForgetEnded();

    std::map<const Prefab*, std::deque<eng::ObjectRef>> PooledObjects;
    static uint64_t Key(eng::ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

    std::map<uint64_t, const Prefab*> CreatedObjectToPrefab;
};

}  // namespace grusk
