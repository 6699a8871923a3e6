// The Grusk's status effects: how long each lives, bleeding and potions, the demon's thirst,
// effects added during a cycle, and the save section that keeps only living effects.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "player/Monster.h"
#include "player/StatusEffect.h"

namespace grusk::test {
namespace {

// The run as the effects see it: damage goes straight to health, the wave is set by hand.
class FakeRun final : public StatusEffectHost {
  public:
    explicit FakeRun(Monster& m) : m_(m) {}
    // Health is not held at zero and all arguments but the amount are ignored, so a test reads
    // damage straight off the drop in health.
    bool DealDamage(int amount, bool, DamageType, int, bool) override {
        m_.Health_ACT -= amount;
        return m_.Health_ACT <= 0;
    }
    void SetCauseOfDeath(std::string c) override { cause = std::move(c); }
    bool IsRetired() const override { return false; }
    int GetCurrentWave() const override { return wave; }
    // Gives the same draw until a test changes it. The default 0.5 lies above the demon's limit of
    // 0.2, so a demon stays dry where no draw is set.
    float RandomValue() override { return draw; }
    int wave = 1;
    float draw = 0.5f;
    std::string cause;

  private:
    Monster& m_;
};

class StatusEffects : public ::testing::Test {
  protected:
    // Members are built in the order declared, so m stands above run, whose constructor takes a
    // reference to it.
    StatusEffects() : run(m) {
        m.run = &run;
        m.Health_ACT = m.Health_MAX = 50;
    }
    Monster m;
    FakeRun run;
};

TEST_F(StatusEffects, EachLivesItsNumberOfCycles) {
    struct Case {
        StatusEffectType type;
        int cycles;  // cycles it is still alive after; -1 lives on
        int damage;
    } cases[] = {
        {StatusEffectType::Burn, 3, 3},
        {StatusEffectType::Disarmed, 2, 0},
        {StatusEffectType::Fear, 2, 0},
        {StatusEffectType::Webbed, 2, 0},
        {StatusEffectType::WisdomPotions, 2, 0},
        {StatusEffectType::SkillsFrozen, 3, 0},
        {StatusEffectType::ShatteredArmor, 10, 0},
        {StatusEffectType::TreasureHunt, 1, 0},
        {StatusEffectType::CarryingGnome, -1, 0},
        {StatusEffectType::Bleed, -1, 12},
        {StatusEffectType::HighRisk, -1, 0},
        {StatusEffectType::Possessed, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        m.Health_ACT = 50;
        m.AddStatusEffect(c.type);
        int lived = 0;
        // The limit of 12 lies above the longest finite life, 10, so an effect that lives on is
        // told apart by reaching it. Possessed costs no health here although its thirst passes 10,
        // because the draw stays at 0.5.
        for (int turn = 0; turn < 12 && m.HasStatusEffect(c.type); ++turn) {
            m.CycleStatusEffects();
            ++lived;
        }
        EXPECT_EQ(lived, c.cycles < 0 ? 12 : c.cycles);
        EXPECT_EQ(50 - m.Health_ACT, c.damage);
        // Removing leaves the entry in the list until the next cycle takes it out. Both steps are
        // needed so that the next case starts with an empty list.
        m.RemoveStatusEffects(c.type);
        m.CycleStatusEffects();
        EXPECT_TRUE(m.statusEffects().empty()) << "a stopped effect leaves at the next cycle";
    }
    // The high-risk wave ends when a later wave is current.
    m.AddStatusEffect(StatusEffectType::HighRisk);
    run.wave = 2;
    m.CycleStatusEffects();
    EXPECT_FALSE(m.HasStatusEffect(StatusEffectType::HighRisk));
}

TEST_F(StatusEffects, TwoBleedingsCostTwoAndAHealEndsBoth) {
    m.AddStatusEffect(StatusEffectType::Bleed);
    // Bleedings do not merge: each entry costs its own point, 50 - 2 = 48, and each cuts the same
    // heal in turn.
    m.AddStatusEffect(StatusEffectType::Bleed);
    m.CycleStatusEffects();
    EXPECT_EQ(m.Health_ACT, 48);
    EXPECT_EQ(m.DrankPotions(0), 0) << "no heal, no end";
    EXPECT_TRUE(m.HasStatusEffect(StatusEffectType::Bleed));
    EXPECT_EQ(m.DrankPotions(25), 21) << "25 - 2, then 23 - 2";
    EXPECT_FALSE(m.HasStatusEffect(StatusEffectType::Bleed));
    // No cycle has run since the heal, so an ended bleeding stops counting at once, not when the
    // list is next cleared.
    EXPECT_EQ(m.DrankPotions(5), 5) << "ended bleedings take nothing";
    m.AddStatusEffect(StatusEffectType::Bleed);
    EXPECT_EQ(m.DrankPotions(5), 4) << "at least one point";
}

TEST_F(StatusEffects, ThirstGrowsWithTheLevelBetweenTwoAndTen) {
    struct Case {
        int level, thirst;
    } cases[] = {{3, 2}, {40, 5}, {100, 10}};
    for (const Case& c : cases) {
        Possessed demon(m);
        m.Level = c.level;
        demon.Attacked();
        EXPECT_EQ(demon.thirst, c.thirst) << "level " << c.level;
    }
}

// The demon drinks once its thirst, raised by the cycle, is above 10, and only on a draw
// below 0.2; the thirst each attack adds is the level / 8, from 2 to 10.
TEST_F(StatusEffects, TheDemonDrinksAboveATenThirstOnADrawBelowAFifth) {
    // The cycle adds one before it compares: 9 becomes 10 and is not enough, 10 becomes 11 and
    // costs 11 health, 30 costs 31.
    struct Case {
        int thirstBefore;
        float draw;
        int drunk;
    } cases[] = {{9, 0.1f, 0}, {10, 0.1f, 11}, {10, 0.19f, 11}, {10, 0.2f, 0}, {30, 0.0f, 31}};
    for (const Case& c : cases) {
        m.Health_ACT = 50;
        // The previous case's demon must leave the list first, or two would share the cycle. On
        // the first pass the list is empty and there is nothing to remove.
        m.RemoveStatusEffects(StatusEffectType::Possessed);
        m.CycleStatusEffects();
        m.AddStatusEffect(StatusEffectType::Possessed);
        auto& demon = static_cast<Possessed&>(*m.statusEffects().back());
        demon.thirst = c.thirstBefore;
        run.draw = c.draw;
        m.CycleStatusEffects();
        EXPECT_EQ(50 - m.Health_ACT, c.drunk) << c.thirstBefore << " at " << c.draw;
        EXPECT_EQ(demon.thirst, c.drunk ? 0 : c.thirstBefore + 1);
    }
    // Levels on both sides of a step, in whole numbers: 15 / 8 is 1 and rises to 2, 23 gives 2 and
    // 24 gives 3, 79 gives 9 and 80 gives 10, 88 gives 11 and is held at 10.
    struct Level {
        int level, thirst;
    } levels[] = {{15, 2}, {23, 2}, {24, 3}, {79, 9}, {80, 10}, {88, 10}};
    for (const Level& l : levels) {
        Possessed demon(m);
        m.Level = l.level;
        demon.Attacked();
        EXPECT_EQ(demon.thirst, l.thirst) << "level " << l.level;
    }
}

TEST_F(StatusEffects, TheDemonDrinksThroughArmourAndPotionsQuenchIt) {
    m.AddStatusEffect(StatusEffectType::Possessed);
    auto& demon = static_cast<Possessed&>(*m.statusEffects().back());
    demon.thirst = 10;
    m.Armor_ACT = 3;
    run.draw = 0.1f;
    m.CycleStatusEffects();
    EXPECT_EQ(m.Health_ACT, 50 - 11);
    EXPECT_EQ(demon.thirst, 0);
    demon.thirst = 4;
    EXPECT_EQ(m.DrankPotions(6), 4);
    EXPECT_EQ(demon.thirst, 0);
}

// An effect that brings another one when it cycles.
class Spreading final : public AgedStatusEffect {
  public:
    using AgedStatusEffect::AgedStatusEffect;
    // Grows the monster's list while the monster is cycling it, which is the case under test.
    void Cycle() override { monster->AddStatusEffect(StatusEffectType::Disarmed); }
    std::string GetSprite() const override { return {}; }
    std::string GetQuote() const override { return {}; }
    std::string GetTitle() const override { return {}; }
    std::string GetDescription() const override { return {}; }
    std::string_view TitleField() const override { return {}; }
    StatusEffectType GetStatusEffectType() const override {
        return StatusEffectType::CarryingGnome;
    }
    std::string TypeKey() const override { return "Spreading"; }
};

TEST_F(StatusEffects, AnEffectAddedDuringTheCycleWaitsForTheNext) {
    m.AddStatusEffect(std::make_unique<Spreading>(m));
    m.CycleStatusEffects();
    // Must stop here on failure, since the next line reads the second entry. Age 0 there shows
    // that Disarmed was added but not cycled in the same pass.
    ASSERT_EQ(m.statusEffects().size(), 2u);
    EXPECT_EQ(static_cast<const AgedStatusEffect&>(*m.statusEffects()[1]).age, 0);
}

TEST_F(StatusEffects, TheSaveSectionKeepsOnlyLivingEffects) {
    m.AddStatusEffect(StatusEffectType::Fear);
    m.AddStatusEffect(StatusEffectType::Possessed);
    m.AddStatusEffect(StatusEffectType::Bleed);
    // Index 1 is the demon, as effects keep the order in which they were added. The cycle below
    // raises 7 to 8, the value that is saved.
    static_cast<Possessed&>(*m.statusEffects()[1]).thirst = 7;
    m.RemoveStatusEffects(StatusEffectType::Bleed);
    // Clears the removed Bleed and ages the other two to 1; Fear lives 2 cycles and so is still
    // alive.
    m.CycleStatusEffects();
    m.AddStatusEffect(StatusEffectType::Webbed);
    m.RemoveStatusEffects(StatusEffectType::Webbed);  // dead, though still in the list
    const std::string text = m.StatusEffectsToSaveText();
    // Each entry is the type name and a fixed word, "~", the fields as a JSON object, and a
    // closing "*".
    EXPECT_EQ(text,
              "Fear, GruskVigrun~{\"alive\":true,\"age\":1}*"
              "Possessed, GruskVigrun~{\"alive\":true,\"age\":1,\"thirst\":8}*");

    Monster other;
    // The text already ends in "*", so the added piece yields an empty entry and one without "~".
    // Both are skipped, while the unknown name and the JSON array below throw.
    other.StatusEffectsFromSaveText(text + "*broken entry*");
    ASSERT_EQ(other.statusEffects().size(), 2u);
    EXPECT_EQ(other.StatusEffectsToSaveText(), text);
    EXPECT_THROW(other.StatusEffectsFromSaveText("Nothing, GruskVigrun~{}*"), std::runtime_error);
    EXPECT_THROW(other.StatusEffectsFromSaveText("Fear, GruskVigrun~[1]*"), std::runtime_error);
}

TEST_F(StatusEffects, AWaveEffectLivesForItsWaveAndNamesItsBonus) {
    m.AddStatusEffect(
        std::make_unique<WaveStatusEffect>(WaveStatusEffect::WAVE_BONUS_EXTRA_DAMAGE, -2, m));
    const StatusEffect& wave = *m.statusEffects().back();
    // The negative amount, -2, picks the "negative" title; the sprite name carries no sign.
    EXPECT_EQ(wave.TitleField(), "events_wave_status_extra_negative_damage_title");
    EXPECT_EQ(wave.GetSprite(), "Events/wave_bonus_extra_damage");
    m.RemoveStatusEffects(StatusEffectType::WaveStatusEffect);
    m.CycleStatusEffects();
    EXPECT_TRUE(m.HasStatusEffect(StatusEffectType::WaveStatusEffect)) << "stopping does nothing";
    // Life is judged against the current wave at the moment of asking: no cycle runs between this
    // change and the answer.
    run.wave = 2;
    EXPECT_FALSE(m.HasStatusEffect(StatusEffectType::WaveStatusEffect));
    EXPECT_EQ(WaveStatusEffect(77, 0, m).GetTitle(), "UNKNOWN");
    EXPECT_EQ(StatusEffect::GetStatusEffectName(StatusEffectType::WaveStatusEffect), "UNKNOWN");
}

}  // namespace
}  // namespace grusk::test
