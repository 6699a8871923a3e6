// What the scene shows of the attack step: an arrow flies from the striking enemy to the
// health number and goes, leaving its impact for a while; the flash is gone after its
// moment; the step's damage floats to the health number and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "EnemyAttackFixture.h"
#include "engine/render/TextRenderer.h"
#include "scene/EnemyStrikeView.h"
#include "scene/SceneTurnPresenter.h"

namespace grusk::test {
namespace {

// These tests watch the short-lived objects that an attack leaves in the scene by stepping the
// world frame by frame and looking them up. The constructor registers named prefabs for the
// effects, puts the strike view on the shapes manager's object and pins the health number to a
// fixed point. The first test goes through a real attack, the second hands an event straight to
// the presenter; both then measure the distance to that point until the object is gone.
class StrikeView : public EnemyAttackFixture {
  protected:
    StrikeView() {
        for (EffectPrefab e : {EffectPrefab::Arrow, EffectPrefab::ChainHit, EffectPrefab::EnemyClaw,
                               EffectPrefab::EnemySlash}) {
            auto p = std::make_shared<Prefab>();
            p->name = Name(e);
            prefabs->prefabs[static_cast<size_t>(e)] = p;
        }
        sm->gameObject().AddComponent<EnemyStrikeView>(*sm);
        // Whatever anchor is asked for, the answer is the same point, so distances to it can be
        // measured without a real display.
        sm->hudAnchor = [this](ev::TextAnchor) { return std::optional<eng::Vec3>(health); };
    }
    // The name is made from the number of the effect, which lets Exists find a spawned copy
    // without keeping a pointer to it.
    static std::string Name(EffectPrefab e) { return "fx" + std::to_string(static_cast<int>(e)); }
    bool Exists(EffectPrefab e) { return world.Find(Name(e)) != nullptr; }
    void Seconds(float s) {
        // A step counts as a sixtieth of a second and a fraction of a frame is dropped: 0.75
        // seconds are 45 steps.
        for (int f = 0; f < static_cast<int>(s * 60.0f); ++f) world.Step(0);
    }

    eng::Vec3 health{-8, 3, 0};
};

TEST_F(StrikeView, AnArrowFliesToTheHealthNumberAndLeavesItsImpact) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
    Awake(0, 0, EnemyType::Hunter, 3);
    Attack();
    world.Step(0);
    eng::GameObject* arrow = world.Find(Name(EffectPrefab::Arrow));
    ASSERT_TRUE(arrow) << "the arrow is on its way";
    // Either flash will do, since the test does not fix which of the two a hunter's strike shows.
    EXPECT_TRUE(Exists(EffectPrefab::EnemyClaw) || Exists(EffectPrefab::EnemySlash));
    const float start = (arrow->transform().position() - health).Length();
    world.Step(0);
    ASSERT_TRUE(Exists(EffectPrefab::Arrow));
    // The arrow is looked up again after the step, as an object may leave the scene in any frame.
    EXPECT_LT((world.Find(Name(EffectPrefab::Arrow))->transform().position() - health).Length(),
              start);
    int frames = 0;
    // The limit of 180 frames, three seconds, ends the loop if the arrow never arrives, and the
    // check below then fails instead of hanging.
    while (Exists(EffectPrefab::Arrow) && frames < 180) {
        world.Step(0);
        ++frames;
    }
    EXPECT_FALSE(Exists(EffectPrefab::Arrow)) << "the arrow arrived and went";
    EXPECT_TRUE(Exists(EffectPrefab::ChainHit)) << "its impact stays a while";
    Seconds(2.1f);
    EXPECT_FALSE(Exists(EffectPrefab::ChainHit));
    EXPECT_FALSE(Exists(EffectPrefab::EnemyClaw) || Exists(EffectPrefab::EnemySlash))
        << "the flash is gone";
}

TEST_F(StrikeView, TheStepsDamageFloatsToTheHealthNumberAndGoes) {
    SceneTurnPresenter presenter(*sm);
    // The texts already in the scene are noted first, so the new one can be told apart by its
    // absence from this list.
    const auto before = world.FindObjectsOfType<eng::TextRenderer>();
    eng::RunInline(presenter.Play({ev::EnemiesStruck{12, 1.5f}}));
    world.Step(0);
    std::vector<eng::TextRenderer*> made;
    for (auto* t : world.FindObjectsOfType<eng::TextRenderer>())
        if (std::find(before.begin(), before.end(), t) == before.end()) made.push_back(t);
    ASSERT_EQ(made.size(), 1u);
    // The text removes itself on arrival. A reference can be asked whether its object still lives,
    // where the plain pointer would dangle.
    const eng::ObjectRef text = made[0]->gameObject().ref();
    const float start = (text.get()->transform().position() - health).Length();
    Seconds(0.75f);
    ASSERT_TRUE(text.get());
    // After 45 frames it must have covered more than a quarter of the way; a text that only fades
    // in place would fail.
    EXPECT_LT((text.get()->transform().position() - health).Length(), start * 0.75f);
    Seconds(0.8f);
    EXPECT_FALSE(text.get()) << "it arrived at the health number and went";
}

}  // namespace
}  // namespace grusk::test
