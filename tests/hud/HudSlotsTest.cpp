// The HUD's slots and bars as tables: the skill slot's counter for each state of its skill,
// its usable state by the same rules as its press, its flash when the skill becomes usable,
// the cooldown shade (a reduction as large as the cooldown included), the generic bar's
// rate, the consumables' amount label, and the status ring's layout at 3, 10 and 11 effects,
// the loot counter's steps, the merging of the flying experience numbers, the bars' shaders
// by the window's shape and the health orb's swash and tilt.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "scene/ConsumableButton.h"
#include "scene/GameHud.h"
#include "scene/HudWidgets.h"
#include "scene/SkillSlot.h"
#include "scene/XPTextMerge.h"

namespace grusk::test {
namespace {

using Counter = SkillSlot::Counter;

// Builds the first skill in the table that is active and not limited to once per wave, so the
// tests can set its fields freely. The row's active flag is what makes the downcast valid, and
// release hands the ownership over to the returned pointer. Gives null when no row fits.
std::unique_ptr<Skill::ActiveSkill> Active() {
    for (const auto& row : Skill::AllRows())
        if (row.active && !row.oncePerWave) {
            auto s = Skill::GetSkill(row.type);
            return std::unique_ptr<Skill::ActiveSkill>(
                static_cast<Skill::ActiveSkill*>(s.release()));
        }
    return nullptr;
}

TEST(SkillSlotState, TheCounterForEachStateOfTheSkill) {
    auto s = Active();
    ASSERT_NE(s, nullptr);
    // The wave passed in is 4. Being usable wins over everything, as the last row shows. Otherwise
    // a once-per-wave skill last used in wave 4 shows X, and one last used in wave 3 falls through
    // to its remaining cooldown.
    const struct {
        bool oncePerWave;
        int lastWave, cooldownRemaining;
        bool usable;
        SkillSlot::View view;
    } rows[] = {
        {false, -1, 0, true, {Counter::Hidden, 0}},  // usable now
        {false, -1, 3, false, {Counter::Cooldown, 3}},
        {false, -1, 1, false, {Counter::Cooldown, 1}},
        {false, -1, 0, false, {Counter::Hidden, 0}},  // not usable, nothing to count
        {true, 4, 0, false, {Counter::X, 0}},         // used in this wave
        {true, 3, 2, false, {Counter::Cooldown, 2}},  // used in an earlier wave
        {true, 4, 0, true, {Counter::Hidden, 0}},
    };
    for (const auto& r : rows) {
        // One skill serves every row, so each row sets all three fields and nothing carries over
        // from the row before.
        s->CanOnlyBeActivatedOncePerWave = r.oncePerWave;
        s->LastWaveActivated = r.lastWave;
        s->cooldownRemaining = r.cooldownRemaining;
        EXPECT_EQ(SkillSlot::ViewOf(s.get(), r.usable, 4), r.view)
            << r.oncePerWave << " " << r.lastWave << " " << r.cooldownRemaining;
    }
    EXPECT_EQ(SkillSlot::ViewOf(nullptr, false, 4), SkillSlot::View{});
}

TEST(SkillSlotState, TheCooldownShadeNeverDividesByZero) {
    auto s = Active();
    // The shade is the remaining turns over the cooldown less its reduction: 4 / (10 - 2) = 0.5.
    // With a divisor of zero or below (4 - 4, 3 - 5) it is full while turns remain and empty at
    // none. A once-per-wave skill already used in the current wave is shaded fully even with no
    // cooldown left.
    const struct {
        int cooldown, reduction, remaining;
        bool usedOnce;
        float shade;
    } rows[] = {
        {10, 0, 5, false, 0.5f}, {10, 2, 4, false, 0.5f}, {10, 0, 0, false, 0.0f},
        {4, 4, 2, false, 1.0f},  {4, 4, 0, false, 0.0f},  {3, 5, 1, false, 1.0f},
        {10, 0, 0, true, 1.0f},
    };
    for (const auto& r : rows) {
        s->cooldown = r.cooldown;
        s->cooldownReduction = r.reduction;
        s->cooldownRemaining = r.remaining;
        s->CanOnlyBeActivatedOncePerWave = r.usedOnce;
        // Wave 2 is also the current wave passed below, so the skill counts as used in it.
        s->LastWaveActivated = r.usedOnce ? 2 : -1;
        const float f = SkillSlot::CooldownFraction(s.get(), 2);
        EXPECT_FALSE(std::isnan(f));
        EXPECT_FLOAT_EQ(f, r.shade) << r.cooldown << " " << r.reduction << " " << r.remaining;
    }
    EXPECT_EQ(SkillSlot::CooldownFraction(nullptr, 2), 0.0f);
}

TEST(SkillSlotState, ASkillThatBecomesUsableFlashesOnceAndOneUsableFromTheStartNever) {
    eng::World world(1);
    world.clock().SetFixedStep(1.0 / 60.0);
    Monster grusk;
    Skill::InitSkills(grusk.skills, false);
    Skill::ActiveSkill* a = nullptr;
    // Entries may be null and not all are active, so both checks come before the downcast. The
    // skill needs a cooldown of its own, because the test moves it out of and back into the usable
    // state that way.
    for (auto& s : grusk.skills)
        if (s && s->IsActive() &&
            !static_cast<Skill::ActiveSkill&>(*s).CanOnlyBeActivatedOncePerWave &&
            s->cooldown > 0) {
            a = static_cast<Skill::ActiveSkill*>(s.get());
            break;
        }
    ASSERT_NE(a, nullptr);
    // The skill is given its level before the cache is refreshed, and its slot number is read only
    // after that, so the slot looks at the place the skill really holds.
    a->level = 1;
    grusk.UpdateCachedSkills();
    auto& go = world.CreateObject("Slot");
    auto& slot = go.AddComponent<SkillSlot>();
    auto& flashObject = world.CreateObject("Flash", &go);
    auto& counterObject = world.CreateObject("Counter", &go);
    slot.flash = flashObject.AddComponent<eng::UiImage>().gameObject().GetRef<eng::UiImage>();
    slot.counter = counterObject.AddComponent<eng::Text>().gameObject().GetRef<eng::Text>();
    // Starts hidden, so finding it active later shows that the slot itself switched it on.
    counterObject.SetActive(false);
    slot.monster = &grusk;
    slot.index = a->LastItemSlotID;
    int flashes = 0;
    bool wasFlashing = false;
    // Counts the frames on which the flash goes from off to on, so one flash lasting many frames
    // adds one.
    auto step = [&] {
        world.Step(0);
        const bool flashing = flashObject.activeSelf();
        flashes += flashing && !wasFlashing;
        wasFlashing = flashing;
    };
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(flashes, 0) << "usable from the start: no flash";
    // Setting the remaining turns directly stands in for a use of the skill; clearing them below
    // is the change to usable that should flash.
    a->cooldownRemaining = 2;
    for (int i = 0; i < 5; ++i) step();
    EXPECT_TRUE(counterObject.activeSelf());
    EXPECT_EQ(slot.counter.get()->text, "2");
    a->cooldownRemaining = 0;
    // Over three seconds at this step, which leaves time for a wrongly repeated flash to be
    // counted.
    for (int i = 0; i < 200; ++i) step();
    EXPECT_EQ(flashes, 1);
    EXPECT_FALSE(counterObject.activeSelf());
}

// The slot asks the skill's own rules as the press does: a flight the board bars is not
// shown usable, and only the press, never the slot, makes what bars it shake.
TEST(SkillSlotState, TheSlotShowsUsableExactlyWhenThePressWouldUseTheSkill) {
    eng::World world(1);
    Monster grusk;
    Skill::InitSkills(grusk.skills, false);
    Skill::ActiveSkill* flight = nullptr;
    for (auto& s : grusk.skills)
        if (s && s->skillType == Skill::SkillType::Flight)
            flight = static_cast<Skill::ActiveSkill*>(s.get());
    ASSERT_NE(flight, nullptr);
    flight->level = 1;
    grusk.UpdateCachedSkills();
    auto& go = world.CreateObject("Slot");
    auto& slot = go.AddComponent<SkillSlot>();
    auto& counterObject = world.CreateObject("Counter", &go);
    slot.counter = counterObject.AddComponent<eng::Text>().gameObject().GetRef<eng::Text>();
    slot.monster = &grusk;
    slot.index = flight->LastItemSlotID;

    constexpr int kWave = 4;
    slot.currentWave = [] { return kWave; };
    // The wave already used takes precedence for the counter: a flight both barred and used shows
    // X, while one that is only barred, or tried in the wrong state, is unusable with nothing to
    // count.
    const struct {
        bool stateIsNone, barred;
        int lastWave;
        bool usable;
        Counter counter;
    } rows[] = {
        {true, false, -1, true, Counter::Hidden},
        {true, true, -1, false, Counter::Hidden},  // a boss, a forbidding wave or enemy
        {false, false, -1, false, Counter::Hidden},
        {true, false, kWave, false, Counter::X},
        {true, true, kWave, false, Counter::X},
        {true, false, kWave - 1, true, Counter::Hidden},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.stateIsNone) + " " + std::to_string(r.barred) + " " +
                     std::to_string(r.lastWave));
        int shakes = 0;
        // The callbacks refer to this row's locals, so every row installs its own before the world
        // steps.
        Skill::SkillContext context;
        context.currentWave = kWave;
        context.stateIsNone = r.stateIsNone;
        // Counts a shake only when the caller asks to show the reason and there is one, which
        // separates the slot's silent query from the press.
        context.flightBarred = [&](bool showWhy) {
            shakes += showWhy && r.barred;
            return r.barred;
        };
        // The activation itself always succeeds here, so the result of the press depends on the
        // skill's rules alone.
        context.activate = [](Skill::ActiveSkill&) { return true; };
        slot.skillContext = [&] { return context; };
        // Set again for each row, because a successful press in an earlier row has written the
        // current wave here.
        flight->LastWaveActivated = r.lastWave;
        // The slot has to look before the press below, since the press may use up the wave and
        // change what the slot would show.
        world.Step(0);
        EXPECT_EQ(slot.usable, r.usable);
        EXPECT_EQ(counterObject.activeSelf(), r.counter != Counter::Hidden);
        if (r.counter == Counter::X) {
            EXPECT_EQ(slot.counter.get()->text, "X");
        }
        EXPECT_EQ(shakes, 0) << "showing the slot shakes nothing";
        EXPECT_EQ(flight->ActivateSkill(context), r.usable) << "the press agrees";
        EXPECT_EQ(flight->LastWaveActivated, r.usable ? kWave : r.lastWave)
            << "a refused flight leaves the wave's one unused";
        // Of the two barred rows only the one whose wave is unused shakes. The flight already used
        // this wave is refused without the bar being shown as the reason.
        EXPECT_EQ(shakes, r.barred && r.stateIsNone && r.lastWave != kWave ? 1 : 0);
    }
}

TEST(CustomBar, FollowsItsValueAtTwentyASecondAndLandsOnIt) {
    // At 20 a second, half a second moves the bar by 10 and a full second takes 50 down to 30.
    // From 95 the same 10 would overshoot to 105, so it stops on 100.
    const struct {
        float shown, target, dt, after;
    } rows[] = {{0, 100, 0.5f, 10}, {50, 0, 1, 30}, {95, 100, 0.5f, 100}, {7, 7, 1, 7}};
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(CustomBar::Step(r.shown, r.target, 20, r.dt), r.after) << r.shown;
}

TEST(Consumables, AnAmountShowsFromTwoOn) {
    const std::pair<int, const char*> rows[] = {{0, ""}, {1, ""}, {2, "x2"}, {12, "x12"}};
    for (auto [n, text] : rows) EXPECT_EQ(ConsumableButton::AmountText(n), text) << n;
}

TEST(StatusRing, IconsSit15DegreesApartUpToTenAnd10Beyond) {
    // Ten icons at 15 degrees reach from -45 to 90. With eleven the step shrinks to 10 for all of
    // them, so the last stands at 55 degrees.
    const struct {
        size_t count;
        float step;
    } rows[] = {{3, 15}, {10, 15}, {11, 10}};
    for (const auto& r : rows)
        for (size_t i = 0; i < r.count; ++i) {
            const eng::Vec3 at = StatusEffectsDisplay::RingPosition(i, r.count, 196);
            const float a = (r.step * static_cast<float>(i) - 45.0f) * 3.14159265f / 180.0f;
            EXPECT_NEAR(at.x, 196 * std::cos(a), 1e-3f) << r.count << " " << i;
            EXPECT_NEAR(at.y, 196 * std::sin(a), 1e-3f) << r.count << " " << i;
        }
    EXPECT_NEAR(StatusEffectsDisplay::RingPosition(0, 3, 196).y, -196 * std::sqrt(0.5f), 1e-3f)
        << "the first icon stands at -45 degrees";
}

TEST(LootCounter, APreviewShowsAtOnceAndATurnsLootCountsWithAPunch) {
    using K = GameHud::LootStep::Kind;
    // The percentage is loot plus a positive preview over the threshold: (10 + 6) * 100 / 40 = 40,
    // and 9 gives 22.5, cut to 22. In these rows a count punches when the percentage differs from
    // the one last counted, except under the preview of -1. A preview that was on show forces a
    // count even when the number is unchanged.
    const struct {
        int loot, preview, counted;
        bool previewShown;
        GameHud::LootStep step;
    } rows[] = {
        // Threshold 40 throughout: 10 loot is 25 per cent.
        {10, -1, 0, false, {K::Count, 25, false}},  // a loaded run counts up, no punch
        {10, 0, 25, false, {K::None, 0, false}},    // nothing changed
        {10, 6, 25, false, {K::Show, 40, false}},   // a chain of 6 loot: shown at once
        {16, 0, 25, true, {K::Count, 40, true}},    // the chain resolved: counted, punched
        {10, 0, 25, true, {K::Count, 25, false}},   // the chain dropped: back, no punch
        {9, 0, 25, false, {K::Count, 22, true}},    // truncated, not rounded
    };
    for (const auto& r : rows)
        EXPECT_EQ(GameHud::LootCounterStep(r.loot, 40, r.preview, r.counted, r.previewShown),
                  r.step)
            << r.loot << " " << r.preview << " " << r.counted;
    // A threshold of zero acts as one, so 5 loot reads as 500 per cent instead of dividing by
    // zero.
    EXPECT_EQ(GameHud::LootCounterStep(5, 0, 0, 0, false).percent, 500) << "no threshold";
}

TEST(XPTextMerge, TouchingNumbersBecomeTheLatestWithTheirSum) {
    int gone = 0;  // outlives the world, whose end ends the numbers left
    eng::World world(1);
    world.clock().SetFixedStep(1.0 / 60.0);
    // Kinematic bodies with trigger circles report their overlaps but are not pushed apart or
    // pulled down. With a radius of 0.3 two numbers touch when their centres are less than 0.6
    // apart.
    auto make = [&](eng::Vec3 at, int xp) -> XPTextMerge& {
        auto& go = world.CreateObject("XP");
        go.transform().SetPosition(at);
        go.AddComponent<eng::Rigidbody2D>().bodyType = eng::BodyType::Kinematic;
        auto& area = go.AddComponent<eng::CircleCollider2D>();
        area.isTrigger = true;
        area.radius = 0.3f;
        auto& t = go.AddComponent<XPTextMerge>();
        t.Value = xp;
        t.onGone = [&gone] { ++gone; };
        return t;
    };
    // Three touching at once and one apart.
    XPTextMerge& a = make({0, 0, 0}, 5);
    XPTextMerge& b = make({0.2f, 0, 0}, 7);
    XPTextMerge& c = make({0.1f, 0.2f, 0}, 11);
    XPTextMerge& far = make({5, 0, 0}, 3);
    // The ids rise in the order of creation, which is how the latest number can be told from the
    // others.
    EXPECT_LT(a.myID, b.myID);
    EXPECT_LT(b.myID, c.myID);
    // Handles are taken before the world steps, because merging destroys objects and the plain
    // references to them would then dangle.
    const eng::ObjectRef refs[] = {a.gameObject().ref(), b.gameObject().ref(), c.gameObject().ref(),
                                   far.gameObject().ref()};
    for (int i = 0; i < 10; ++i) world.Step(0);
    EXPECT_EQ(refs[0].get(), nullptr);
    EXPECT_EQ(refs[1].get(), nullptr);
    ASSERT_NE(refs[2].get(), nullptr) << "the latest takes the others";
    // 5 + 7 + 11. All three overlap one another, so a value passed on twice through different
    // pairs would show up as a larger sum.
    EXPECT_EQ(refs[2].get()->GetComponent<XPTextMerge>()->Value, 23) << "each counted once";
    ASSERT_NE(refs[3].get(), nullptr);
    EXPECT_EQ(refs[3].get()->GetComponent<XPTextMerge>()->Value, 3);
    // One call for each number taken over; the survivor and the distant one have not ended yet.
    EXPECT_EQ(gone, 2);
}

TEST(HudBars, TheShaderFollowsTheWindowsShapeAndTheTintComesWithTheChange) {
    eng::World world(1);
    eng::Screen& screen = world.Emplace<eng::Screen>();
    screen.width = 2560;
    screen.height = 1080;
    auto& go = world.CreateObject("Bars");
    auto& xp = go.AddComponent<HudBar>();
    xp.followsShape = true;
    // Swapping reverses the choice, so this bar takes the plain shader where the experience bar
    // takes the inverted one. The armour bar below sets neither flag and keeps the plain shader in
    // both shapes.
    auto& loot = go.AddComponent<HudBar>();
    loot.followsShape = loot.swapShaders = true;
    const eng::Color tint{1, 0.5f, 0.25f, 1};
    loot.shaderTint = tint;
    auto& armour = go.AddComponent<HudBar>();
    world.Step(0);
    EXPECT_EQ(xp.fill()->material().shader(), "bar_inverted");
    EXPECT_EQ(loot.fill()->material().shader(), "bar");
    EXPECT_EQ(armour.fill()->material().shader(), "bar");
    EXPECT_EQ(loot.fill()->material().GetColor("_Color"), tint);
    // Overwriting the tint makes a repeated assignment visible: if the bar set it every frame, the
    // white would be gone after the next step.
    loot.fill()->material().SetColor("_Color", eng::Color::White());
    world.Step(0);
    EXPECT_EQ(loot.fill()->material().GetColor("_Color"), eng::Color::White())
        << "the tint is given only when the shape changes";
    // A window taller than wide flips both bars that follow the shape, and the tint returns with
    // the new shader.
    screen.width = 800;
    screen.height = 1000;
    world.Step(0);
    EXPECT_EQ(xp.fill()->material().shader(), "bar");
    EXPECT_EQ(loot.fill()->material().shader(), "bar_inverted");
    EXPECT_EQ(armour.fill()->material().shader(), "bar");
    EXPECT_EQ(loot.fill()->material().GetColor("_Color"), tint);
}

TEST(HealthBall, TheSwashRisesWithTheLagAndFadesWithinItsBounds) {
    // The lag times five is added first, then a hundredth is taken off: (0 + 5 * 0.1) * 0.99 =
    // 0.495. The limits come after the fade, which is why a lag of 0.5 ends on exactly 1.5 and not
    // on 1.485. The acceleration is a floor, lifting 0.099 to 0.4, and with none a value as small
    // as 0.00495 becomes 0.
    const struct {
        float swash, actual, animated, acceleration, next;
    } rows[] = {
        {0, 1, 0.9f, 0, 0.495f},         // five times the lag, then the fade
        {1, 0.5f, 0.5f, 0, 0.99f},       // no lag: a hundredth less
        {0, 1, 0.5f, 0, 1.5f},           // at most the maximum
        {0.1f, 0.5f, 0.5f, 0.4f, 0.4f},  // never below a shake
        {0.005f, 0.5f, 0.5f, 0, 0},      // too small to see: at rest
    };
    for (const auto& r : rows)
        EXPECT_NEAR(HealthBall::NextSwash(r.swash, r.actual, r.animated, 1.5f, r.acceleration),
                    r.next, 1e-5f)
            << r.swash << " " << r.actual << " " << r.animated;
}

TEST(HealthBall, TheTiltFollowsGravityAfterTwoSecondsAndHoldsWhileFlat) {
    constexpr float kDeg = 3.14159265f / 180.0f;
    // Gravity straight down is no tilt, and the angle grows as gravity swings to the left, then
    // up, then right.
    const struct {
        float gx, gy, degrees;
    } targets[] = {{0, -1, 0}, {-1, 0, 90}, {1, 0, 270}, {0, 1, 180}};
    for (const auto& t : targets)
        EXPECT_NEAR(HealthBall::TargetRotation(t.gx, t.gy), t.degrees * kDeg, 1e-4f)
            << t.gx << "," << t.gy;
    // Each call covers a tenth of the shorter way round: 350 to 10 is 20 degrees forwards and
    // gives 352, and 10 to 350 is 20 back and gives 8. Without the wrap at 360 the orb would swing
    // the long way.
    const struct { float from, to, after; } turns[] = {{0, 90, 9}, {350, 10, 352}, {10, 350, 8}};
    for (const auto& t : turns)
        EXPECT_NEAR(HealthBall::TurnTowards(t.from * kDeg, t.to * kDeg), t.after * kDeg, 1e-4f)
            << t.from << " to " << t.to;

    HealthBall ball;
    ball.Tilt(true, 1.5f, {-1, 0, 0});
    EXPECT_EQ(ball.rotationToUse, 0) << "still in the first two seconds";
    ball.Tilt(true, 3, {-1, 0, 0});
    EXPECT_NEAR(ball.rotationToUse, 9 * kDeg, 1e-4f);
    // Gravity along z alone gives no direction in the screen's plane, so the target stays at 90
    // and the orb covers a tenth of the remaining 81 degrees: 9 + 8.1 = 17.1.
    ball.Tilt(true, 3, {0, 0, -1});  // flat: towards the last target still
    EXPECT_NEAR(ball.rotationToUse, 17.1f * kDeg, 1e-4f);
    // Losing the sensor resets the angle at once; it does not ease back.
    ball.Tilt(false, 3, {-1, 0, 0});
    EXPECT_EQ(ball.rotationToUse, 0) << "no sensor: no tilt";
}

}  // namespace
}  // namespace grusk::test
