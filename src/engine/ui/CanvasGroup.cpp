#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {
namespace {

// Walks the groups from `object` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    // Asked for every graphic each frame: no list is made, and an object without a group
    // (nearly all) costs one kept lookup.
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false, done = false;
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
            if (done || !g.enabled()) return;
            if (!f(g)) done = true;
            stop = stop || g.ignoreParentGroups;
        });
        if (stop || done) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace eng
