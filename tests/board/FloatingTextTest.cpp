// The board's floating texts: where they start, which way they drift, that they go by
// themselves, and the texts of a new enemy's fear and of the Grusk's regeneration.
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "enemies/Enemy.h"
#include "engine/render/TextRenderer.h"
#include "player/SkillEffect.h"
#include "scene/Colors.h"
#include "scene/Prefab.h"

namespace grusk::test {
namespace {

// Follows floating texts from their creation through their drift to their removal, by stepping the
// world a known number of frames and looking at the text objects in it. Some tests call the
// board's text methods directly; others trigger an enemy's start effect or a turn's regeneration
// and check the text that results. Since texts outlive the event that made them, tests remove old
// ones before counting again, and a step of zero seconds completes the removal without moving time
// on.
class FloatingText : public BoardFixture {
  protected:
    // The world may hold other texts, so objects are picked by the names of the two floating text
    // prefabs, which their copies keep.
    std::vector<eng::GameObject*> Texts() {
        std::vector<eng::GameObject*> out;
        for (auto* t : world.FindObjectsOfType<eng::TextRenderer>())
            if (t->gameObject().name() == sm->BonusTextPrefab->name ||
                t->gameObject().name() == sm->BonusText3DPrefab->name)
                out.push_back(&t->gameObject());
        return out;
    }
    // Converts to frames at 60 a second, cut to a whole number plus one: 0.5 seconds gives 31
    // frames.
    void Seconds(float s) { Idle(static_cast<int>(s * 60) + 1); }
};

TEST_F(FloatingText, DriftsByItsDirectionAndGoesWithinThreeSeconds) {
    const eng::Vec3 from{1, 2, 0}, by{0, -1, 0};
    // The text starts at from plus the offset, x = 1 + 0.5, and the drift is straight down, so x
    // must still be 1.5 later.
    sm->ShowBonusText(from, {0.5f, 0, 0}, by, eng::Color{0, 1, 0, 1}, "Fear!");
    world.Step(0);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    auto* text = texts[0]->GetComponent<eng::TextRenderer>();
    EXPECT_EQ(text->text(), "Fear!");
    EXPECT_EQ(text->color().g, 1.0f);
    eng::ObjectRef ref = texts[0]->ref();
    Seconds(1.19f);  // the shortest drift lasts 1.2 seconds
    // An assertion that stops the test, because the next lines use the plain pointer, which is
    // valid only while the object lives.
    ASSERT_TRUE(ref.get());
    EXPECT_NEAR(texts[0]->transform().position().x, 1.5f, 1e-4);
    EXPECT_LT(texts[0]->transform().position().y, 2.0f) << "it sinks";
    // That makes 72 + 103 = 175 frames, just under three seconds.
    Seconds(1.7f);
    EXPECT_FALSE(ref.get()) << "a floating text goes by itself";
}

TEST_F(FloatingText, OnAnObjectItFollowsItAndMayWaitFirst) {
    auto& carrier = world.CreateObject("Carrier");
    carrier.transform().SetPosition({3, 0, 0});
    sm->StartRoutine(sm->ShowBonusTextAfterSeconds(0.5f, carrier.ref(), {0, 0.2f, 0}, {0, 1, 0},
                                                   eng::Color{1, 0, 0, 1}, "-3"));
    // 25 frames, about 0.42 seconds, fall short of the half-second wait; the 13 after them bring
    // it to about 0.63.
    Seconds(0.4f);
    EXPECT_TRUE(Texts().empty()) << "shown before its time";
    Seconds(0.2f);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->transform().parent(), &carrier.transform());
    // The text is a child of the carrier, so moving the carrier from 3 to -3 must take the text
    // along.
    carrier.transform().SetPosition({-3, 0, 0});
    world.Step(0);
    EXPECT_NEAR(texts[0]->transform().position().x, -3.0f, 1e-4);
}

TEST_F(FloatingText, FearThatTakesHoldRisesAndResistedFearSinks) {
    struct Case {
        float resistance;
        bool afraid;
        float sign;
    } cases[] = {{0.0f, true, 1.0f}, {1.0f, false, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resistance);
        // The first case leaves the Grusk afraid, which would spoil the second case's check.
        grusk_->RemoveStatusEffects(StatusEffectType::Fear);
        grusk_->SetResistance(Resistance::Fear, c.resistance);
        Layout({"EHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
        // The first case's text is still drifting when the second begins and would make the count
        // two.
        for (auto* t : Texts()) world.Destroy(t);
        world.Step(0);
        auto* enemy = dynamic_cast<Enemy*>(At(5, 0));
        ASSERT_NE(enemy, nullptr);
        enemy->skills = {SpecialEnemySkills::InstillFear};
        sm->TriggerEnemiesStartEffects(*enemy, false);
        world.Step(0);
        EXPECT_EQ(grusk_->HasStatusEffect(StatusEffectType::Fear), c.afraid);
        auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        const float y0 = sm->ObjectOf(enemy)->transform().position().y;
        Seconds(0.5f);
        // The sign turns both directions into one check: a text 0.3 below the enemy gives -0.3 *
        // -1 = 0.3, which passes.
        EXPECT_GT((texts[0]->transform().position().y - y0) * c.sign, 0.1f);
        EXPECT_EQ(texts[0]->GetComponent<eng::TextRenderer>()->color(), sm->palette().FearColor);
    }
}

TEST_F(FloatingText, RegenerationFloatsFromTheHealthLabel) {
    auto& label = world.CreateObject("Health");
    label.transform().SetPosition({-4, 7, 0});
    hud->healthText = label.ref();
    Skill::SkillEffect regen;
    regen.Regeneration = 2;
    grusk_->SetSkillEffect(regen);
    // Missing health leaves room for the regeneration of 2; at full health no text may appear.
    grusk_->Health_ACT = grusk_->Health_MAX - 5;
    for (auto* t : Texts()) world.Destroy(t);
    world.Step(0);
    gm->AdvanceTurn();
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0]->transform().position().x, -4.0f, 1e-4);
    EXPECT_EQ(texts[0]->GetComponent<eng::TextRenderer>()->color(), sm->palette().PotionBonusColor);
    grusk_->Health_ACT = grusk_->Health_MAX;  // nothing to regenerate: no text
    // The first turn's text must go, or the empty check would find it instead of judging the
    // second turn.
    for (auto* t : texts) world.Destroy(t);
    world.Step(0);
    gm->AdvanceTurn();
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace grusk::test
