// The experience numbers that fly from a kill to the HUD's experience. Two that touch on the
// way become one: the later made takes the earlier's experience and the earlier goes, with a
// small burst where they met, so a blast of kills reaches the HUD as a few larger numbers
// instead of a swarm of small ones. A number plays the experience sound when it goes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsListener2D.h"

namespace grusk {

class Prefab;
class ShapesManager;

class XPTextMerge final : public eng::Component, public eng::PhysicsListener2D {
  public:
    /// Taken from a counter that runs as long as the program: a later number has a higher id.
    int myID = 0;
    /// The experience shown.
    int Value = 0;
    /// Made where two numbers met, for a second.
    const Prefab* mergeEffectPrefab = nullptr;
    int lastValue = -1;
    /// Runs when the number goes (the experience sound).
    std::function<void()> onGone;

    /// The label for `value` experience ("floating_xp").
    static std::string Label(int value);
    /// The later number of the two takes the other's experience and ends it; the earlier
    /// does nothing (it hears the same contact).
    void MergeWith(XPTextMerge& other);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collider2D& other) override;

  private:
    static int counter_;
};

/// A flying number for `gainedXP` made at `position` on the controller's canvas; it moves to
/// `target` (the HUD's experience) over the collect animation's time and goes there.
XPTextMerge& ShowMergingXPText(ShapesManager& sm, int gainedXP, eng::Vec3 position,
                               eng::Vec3 target);

}  // namespace grusk
