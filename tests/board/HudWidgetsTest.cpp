// The ring of status-effect icons: one icon per living effect on the ring, and an effect
// that ends keeps its icon for the second it shrinks away, even once the effect is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Monster.h"
#include "scene/HudWidgets.h"

namespace grusk::test {
namespace {

TEST(StatusEffectRing, IconsSitOnTheRingAndAnEndedOneShrinksAway) {
    eng::World world(1);
    world.clock().SetFixedStep(1.0 / 60.0);
    Monster grusk;
    auto& ring = world.CreateObject("Ring").AddComponent<StatusEffectsDisplay>();
    ring.monster = &grusk;
    ring.radius = 1;
    for (int i = 0; i < 10; ++i) grusk.AddStatusEffect(StatusEffectType::CarryingGnome);
    grusk.AddStatusEffect(StatusEffectType::Fear);
    for (int f = 0; f < 70; ++f) world.Step(0);
    ASSERT_EQ(ring.entries().size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        const float a = (10.0f * static_cast<float>(i) - 45.0f) * 3.14159265f / 180.0f;
        const eng::Vec3 at = ring.entries()[i].display.get()->transform().localPosition();
        EXPECT_NEAR(at.x, std::cos(a), 1e-3f) << "eleven icons stand 10 degrees apart";
        EXPECT_NEAR(at.y, std::sin(a), 1e-3f);
    }
    const eng::ObjectRef fear = ring.entries()[10].display;
    grusk.RemoveStatusEffects(StatusEffectType::Fear);
    grusk.CycleStatusEffects();  // the ended effect leaves the Grusk's list
    world.Step(0);
    EXPECT_EQ(ring.entries().size(), 10u);
    EXPECT_NE(fear.get(), nullptr) << "its icon shrinks for a second";
    for (int f = 0; f < 62; ++f) world.Step(0);
    EXPECT_EQ(fear.get(), nullptr);
}

}  // namespace
}  // namespace grusk::test
