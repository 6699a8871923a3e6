/*
 * Instantiates each template whose paired tag is not yet in the world.
 */
#include "shell/menus/ManagerCreation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace grusk {

void ManagerCreation::Awake() {
    // With three templates and two tags n is 2, so the third template is not made.
    const size_t n = std::min(Templates.size(), Tags.size());
    if (Templates.size() != Tags.size())
        eng::Log::Error("ManagerCreation: " + std::to_string(Templates.size()) + " templates but " +
                        std::to_string(Tags.size()) + " tags; only the pairs are made");
    for (size_t i = 0; i < n; ++i) {
        if (world().FindWithTag(Tags[i])) continue;
        world().Instantiate(Templates[i]);
    }
}

}  // namespace grusk
