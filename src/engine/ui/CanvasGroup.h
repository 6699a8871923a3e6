// Fades and switches a whole subtree of the interface at once: its alpha multiplies into
// every graphic below, `interactable` false turns every selectable below off, and
// `blocksRaycasts` false lets the pointer pass through its graphics. Groups nest unless
// one ignores its parents.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class CanvasGroup final : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups above (and at) `object`.
    static float AlphaOf(const GameObject& object);
    /// False when an enabled group above (or at) `object` is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    /// False when an enabled group above (or at) `object` lets raycasts through.
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace eng
