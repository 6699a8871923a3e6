// The random events' rules: the draw from the deck with its conditions and refill, the
// condition types, the scaled amounts, and what the effects of each group change, with
// DamagePlayer never killing.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/core/Random.h"
#include "player/Monster.h"
#include "turn/GameValues.h"
#include "turn/events/RandomEvents.h"

namespace grusk::Events {
namespace {

struct FakeHost final : EventHost {
    // Later tests work out shares from these targets: gold 200, loot 100 and a level that runs
    // from 400 to 1000, so 600 points wide.
    int GoldRequiredForUpdate() const override { return 200; }
    int LootRequiredForUpdate() const override { return 100; }
    float XPRequiredForLevelUp() const override { return 1000; }
    float XPRequiredForPreviousLevel() const override { return 400; }
    void StoreAndSaveTentacles() override { ++stored; }
    void SpawnMagicSwords(int n) override { swords += n; }
    // Notes the request and puts nothing on a board, so the tests read back what was asked for.
    void SpawnEnemies(int n, std::optional<EnemyType> kind, bool strong) override {
        spawned.push_back({n, kind, strong});
    }
    void SpawnBigEnemy() override { ++big; }
    void RemoveEnemies(EnemyType) override {}
    void ShowUnlock(const std::string&) override {}
    struct Spawn {
        int n;
        std::optional<EnemyType> kind;
        bool strong;
    };
    int stored = 0, swords = 0, big = 0;
    std::vector<Spawn> spawned;
};

class EventRules : public ::testing::Test {
  protected:
    EventRules() {
        grusk.Health_MAX = grusk.Health_ACT = 100;
        // The context holds plain pointers to the fixture's members, so it is valid as long as the
        // fixture is; effects and conditions reach the run through it.
        ctx.run.grusk = &grusk;
        ctx.run.values = &values;
        ctx.run.random = &random;
        ctx.prefs = prefs.get();
        ctx.host = &host;
    }
    Effect Make(Effect::Type type, std::string value = "", float scale = 0) {
        return Effect{"", std::move(value), scale, type};
    }
    Condition When(Condition::Type type, std::string value) {
        return Condition{"", std::move(value), type};
    }
    test::WriteRoot root;
    std::unique_ptr<eng::Prefs> prefs = root.OpenPrefs();
    Monster grusk;
    GameValues values;
    eng::Random random{3};
    FakeHost host;
    EventContext ctx;
};

Event Card(int id, float chance, std::vector<Condition> conditions = {}) {
    Event e;
    e.id = id;
    e.chance = chance;
    e.conditions = std::move(conditions);
    return e;
}

TEST_F(EventRules, TheDrawTakesViableEventsFromTheDeckAndRefillsItOnce) {
    EventManager events;
    events.Add(Card(3, 1));
    // The flag is not set, so this card is not viable, yet it still takes its place in the deck.
    events.Add(Card(1, 1, {When(Condition::Type::HAS_FLAG, "DOOR")}));
    events.Add(Card(2, 0));  // never drawn
    std::vector<int> deck;
    // The empty deck is filled with cards 1, 2 and 3, and the drawn card alone leaves it. Cards
    // that cannot be drawn stay in, even the one with chance 0.
    const Event* first = events.GetRandomEvent(deck, ctx, random);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 3) << "only the viable one";
    EXPECT_EQ(deck, (std::vector<int>{1, 2})) << "filled in id order, the drawn one taken out";
    // Nothing viable is left: the deck is refilled once and 3 comes again.
    EXPECT_EQ(events.GetRandomEvent(deck, ctx, random)->id, 3);
    // The two flag conditions are not opposites: a stored value of 2 satisfies neither.
    prefs->SetInt("EVENT_FLAG_DOOR", 2);
    EXPECT_FALSE(When(Condition::Type::HAS_FLAG, "DOOR").IsFulfilled(ctx));
    EXPECT_FALSE(When(Condition::Type::HAS_NOT_FLAG, "DOOR").IsFulfilled(ctx));
    EventManager none;
    // With nothing to draw even after a refill the answer is null, not another round.
    none.Add(Card(5, 0));
    EXPECT_EQ(none.GetRandomEvent(deck, ctx, random), nullptr);
}

TEST_F(EventRules, AnEventThatNamesNothingIsLeftOutAndTheRestAreSortedById) {
    EventManager events;
    // Turns a sound's name into its value; an empty answer makes the loader drop the whole event,
    // as with id 3.
    auto sounds = [](std::string_view name) -> std::optional<SoundEffects> {
        if (name == "bonus") return SoundEffects::Bonus;
        return std::nullopt;
    };
    // Ids 2, 3 and 4 each name something unknown and drop out. What stays is 1, which gives
    // nothing but its id, and 9, whose effect type is accepted in lower case.
    ASSERT_TRUE(events.LoadFromJson(R"({"events": [
        {"id": 9, "chance": 1, "options": [{"results": [{"soundEffect": "bonus",
            "effects": [{"type": "gain_health", "value": "3"}]}]}]},
        {"id": 2, "options": [{"results": [{"effects": [{"type": "NO_SUCH_EFFECT"}]}]}]},
        {"id": 3, "options": [{"results": [{"soundEffect": "NoSuchSound"}]}]},
        {"id": 4, "conditions": [{"type": "NOT_A_CONDITION"}]},
        {"id": 1}]})",
                                    sounds));
    ASSERT_EQ(events.All().size(), 2u);
    EXPECT_EQ(events.All()[0].id, 1);
    const Result& r = events.All()[1].options[0].results[0];
    EXPECT_EQ(r.soundEffectAsEnum, SoundEffects::Bonus);
    EXPECT_EQ(r.effects[0].typeAsEnum, Effect::Type::GAIN_HEALTH);
    // An array at the top level is refused, and the events loaded before are gone as well.
    EXPECT_FALSE(events.LoadFromJson("[]", sounds));
    EXPECT_TRUE(events.All().empty());
}

TEST_F(EventRules, ConditionsReadTheGruskAndTheirIcons) {
    grusk.Gold = 50;  // 25 % of the shop
    grusk.Armor_ACT = 3;
    values.EarnedTentacles = 2;
    // Several rows sit right on a limit: health is 100, armour 3 and gold 50 of 200, exactly 25 %.
    // HEALTH_ABOVE, GOLD_PERCENT_ABOVE and ARMOR_BELOW fail there, but GOLD_PERCENT_BELOW holds at
    // the limit itself.
    struct Case {
        Condition::Type type;
        const char* value;
        bool holds;
    } cases[] = {
        {Condition::Type::HEALTH_ABOVE, "99", true},
        {Condition::Type::HEALTH_ABOVE, "100", false},
        {Condition::Type::ARMOR_ABOVE, "2", true},
        {Condition::Type::ARMOR_BELOW, "3", false},
        {Condition::Type::GOLD_ABOVE, "49", true},
        {Condition::Type::GOLD_PERCENT_ABOVE, "25", false},
        {Condition::Type::GOLD_PERCENT_BELOW, "25", true},
        {Condition::Type::HAS_TENTACLES_ABOVE, "1", true},
        {Condition::Type::IS_CLASS, "newbie", true},
        {Condition::Type::IS_NOT_CLASS, "Mage", true},
        {Condition::Type::HAS_COLLECTIBLE, "Explosives", false},
        {Condition::Type::HAS_STATUS_EFFECT, "Bleed", false},
        {Condition::Type::HAS_NOT_STATUS_EFFECT, "Bleed", true},
        {Condition::Type::NOT_HAS_ITEM_WITH_IDENTIFIER, "Sword", true},
    };
    for (auto c : cases) EXPECT_EQ(When(c.type, c.value).IsFulfilled(ctx), c.holds) << c.value;
    // The percentage condition gives the gold coin, and being a "below" condition it comes out
    // inverted.
    Option o;
    o.conditions = {When(Condition::Type::HAS_NOT_SKILL, "Gambler"),
                    When(Condition::Type::GOLD_PERCENT_BELOW, "10")};
    const auto icons = o.GetConditionImages();
    ASSERT_EQ(icons.size(), 1u) << "a skill condition has no icon";
    EXPECT_EQ(icons[0].icon, Condition::Icon::GoldCoin);
    EXPECT_TRUE(icons[0].inverted);
}

TEST_F(EventRules, AmountsScaleWithTheWave) {
    const Effect e = Make(Effect::Type::GAIN_HEALTH, "10", 0.05f);
    // The amounts fit a factor of 0.05 x wave that does not go under 1: waves 1 and 20 leave 10,
    // while at wave 30 the factor is 1.5 and gives 15.
    for (auto [wave, amount] : {std::pair{1, 10}, {20, 10}, {30, 15}}) {
        values.CurrentWave = wave;
        EXPECT_EQ(e.GetScaledIntValue(ctx), amount) << wave;
    }
}

TEST_F(EventRules, DamageNeverKillsAndIgnoresArmour) {
    grusk.Armor_ACT = 50;
    // The damage is cut so that 1 health is left: 25 against 10 deals 9, and 5 against 1 deals
    // nothing. The return value is what was dealt, not what was asked.
    struct Case {
        int health, damage, dealt;
    } cases[] = {{10, 25, 9}, {1, 5, 0}, {100, 30, 30}};
    for (auto c : cases) {
        grusk.Health_ACT = c.health;
        EXPECT_EQ(DamagePlayer(ctx, c.damage), c.dealt);
        EXPECT_EQ(grusk.Health_ACT, c.health - c.dealt);
        EXPECT_EQ(grusk.Armor_ACT, 50);
    }
}

TEST_F(EventRules, HealthArmourAndWeaponEffects) {
    grusk.Health_ACT = 50;
    grusk.Armor_ACT = 4;
    // The numbers are the state after the effect, each time from 50 of 100 health, 4 armour and no
    // bonus. The 0.1 of GET_DAMAGED_PERCENT is taken from the maximum: 10 points, where a tenth of
    // the current 50 would be 5.
    struct Case {
        Effect::Type type;
        const char* value;
        int health, maxHealth, armor, weapon;
    } cases[] = {
        {Effect::Type::GAIN_HEALTH, "20", 70, 100, 4, 0},
        {Effect::Type::GET_DAMAGED, "15", 35, 100, 4, 0},
        {Effect::Type::GET_DAMAGED_PERCENT, "0.1", 40, 100, 4, 0},
        {Effect::Type::GAIN_MAX_HP, "5", 55, 105, 4, 0},
        {Effect::Type::LOSE_ALL_ARMOR, "", 50, 100, 0, 0},
        {Effect::Type::GAIN_WEAPON_TILE_DAMAGE, "2", 50, 100, 4, 2},
    };
    for (auto c : cases) {
        grusk.Health_ACT = 50;
        // The maximum and its base are both reset, since GAIN_MAX_HP raises the maximum to 105 and
        // the cases after it expect 100.
        grusk.Health_MAX = grusk.Health_BASE_MAX = 100;
        grusk.Armor_ACT = 4;
        grusk.EventWeaponDamageBonus = 0;
        Make(c.type, c.value).Apply(ctx);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(grusk.Health_ACT, c.health);
        EXPECT_EQ(grusk.Health_MAX, c.maxHealth);
        EXPECT_EQ(grusk.Armor_ACT, c.armor);
        EXPECT_EQ(grusk.EventWeaponDamageBonus, c.weapon);
    }
    Make(Effect::Type::GAIN_STATUS_EFFECT, "Bleed").Apply(ctx);
    EXPECT_TRUE(grusk.HasStatusEffect(StatusEffectType::Bleed));
    Make(Effect::Type::LOSE_STATUS_EFFECT, "Bleed").Apply(ctx);
    EXPECT_FALSE(grusk.HasStatusEffect(StatusEffectType::Bleed));
}

TEST_F(EventRules, GoldLootAndExperienceEffects) {
    // Shares are taken from the host's targets: 0.25 of 200 gold is 50. A level is worth 1000 -
    // 400 = 600, yet GAIN_LEVEL_PERCENT counts from the full 1000, so 0.1 gives 100. Gold may fall
    // below zero, as the -30 shows.
    struct Case {
        Effect::Type type;
        const char* value;
        int gold, loot, xp;
    } cases[] = {
        {Effect::Type::GAIN_HALF_GOLD, "", 100, 0, 0},
        {Effect::Type::GAIN_FULL_GOLD, "", 200, 0, 0},
        {Effect::Type::GAIN_GOLD_PERCENT, "0.25", 50, 0, 0},
        {Effect::Type::GAIN_FULL_GOLD_5, "", 1100, 0, 0},
        {Effect::Type::LOSE_GOLD, "30", -30, 0, 0},
        {Effect::Type::GAIN_FULL_LOOT, "2", 0, 200, 0},
        {Effect::Type::GAIN_LOOT_PERCENT, "0.5", 0, 50, 0},
        {Effect::Type::GAIN_LEVEL, "1", 0, 0, 600},
        {Effect::Type::GAIN_HALF_LEVEL, "1", 0, 0, 300},
        {Effect::Type::GAIN_LEVEL_PERCENT, "0.1", 0, 0, 100},
    };
    for (auto c : cases) {
        grusk.Gold = grusk.LootValue = grusk.XP = 0;
        Make(c.type, c.value).Apply(ctx);
        EXPECT_EQ(grusk.Gold, c.gold) << static_cast<int>(c.type);
        EXPECT_EQ(grusk.LootValue, c.loot) << static_cast<int>(c.type);
        EXPECT_EQ(grusk.XP, c.xp) << static_cast<int>(c.type);
    }
    grusk.Gold = 70;
    grusk.XP = 0;
    // The exchange is one for one and takes the whole purse: 70 gold becomes 70 experience.
    Make(Effect::Type::CONVERT_GOLD_TO_XP).Apply(ctx);
    EXPECT_EQ(grusk.Gold, 0);
    EXPECT_EQ(grusk.XP, 70);
}

TEST_F(EventRules, WaveBonusesLastOnlyInTheRunValues) {
    Make(Effect::Type::WAVE_BONUS_EXTRA_DAMAGE, "-2").Apply(ctx);
    Make(Effect::Type::PROLONG_WAVE, "4").Apply(ctx);
    Make(Effect::Type::PROLONG_WAVE, "6").Apply(ctx);
    Make(Effect::Type::WAVE_BONUS_CURSED).Apply(ctx);
    // Recorded as a wave bonus and also added to the maximum right away: 100 + 5.
    Make(Effect::Type::WAVE_BONUS_EXTRA_MAX_HP, "5").Apply(ctx);
    EXPECT_EQ(values.wavebonus.extra_damage, -2);
    EXPECT_EQ(values.wavebonus.longer_wave, 6) << "the second replaces the first";
    EXPECT_TRUE(values.wavebonus.cursed);
    EXPECT_EQ(values.wavebonus.max_hp, 5);
    EXPECT_EQ(grusk.Health_MAX, 105);
    EXPECT_TRUE(grusk.HasStatusEffect(StatusEffectType::WaveStatusEffect));
}

TEST_F(EventRules, WavesTentaclesFlagsAndTheBoard) {
    values.currentWave = {EnemyType::Wolf, EnemyType::Wolf};
    Make(Effect::Type::ADD_ENEMY_TO_WAVE, "Wolf").Apply(ctx);
    Make(Effect::Type::REMOVE_FROM_WAVE, "Wolf").Apply(ctx);
    Make(Effect::Type::ADD_ENEMY_TO_WAVE, "Bear").Apply(ctx);
    // Checked after the three changes together: the two wolves at the start end as one, with the
    // bear behind.
    EXPECT_EQ(values.currentWave, (std::vector<EnemyType>{EnemyType::Wolf, EnemyType::Bear}));
    values.EarnedTentacles = 3;
    Make(Effect::Type::LOSE_ALL_TENTACLES).Apply(ctx);
    EXPECT_EQ(values.EarnedTentacles, 0);
    Make(Effect::Type::STORE_TENTACLES).Apply(ctx);
    EXPECT_EQ(host.stored, 1);
    Make(Effect::Type::SET_FLAG, "DOOR").Apply(ctx);
    // The flag lives in prefs under "EVENT_FLAG_" and its name, the same key that the flag
    // conditions read.
    EXPECT_EQ(prefs->GetInt("EVENT_FLAG_DOOR"), 1);
    Make(Effect::Type::UNSET_FLAG, "DOOR").Apply(ctx);
    EXPECT_EQ(prefs->GetInt("EVENT_FLAG_DOOR"), 0);
    // One of these two effects ends in SpawnBigEnemy, the other in SpawnEnemies with 4 of no fixed
    // kind.
    Make(Effect::Type::SPAWN_BIG_ENEMY, "Wolf").Apply(ctx);
    Make(Effect::Type::SPAWN_BIG_ENEMY, "Random").Apply(ctx);
    Make(Effect::Type::SPAWN_2_STRONG_ENEMIES, "Bear").Apply(ctx);
    EXPECT_EQ(host.big, 1);
    ASSERT_EQ(host.spawned.size(), 2u);
    EXPECT_EQ(host.spawned[0].n, 4);
    EXPECT_EQ(host.spawned[0].kind, std::nullopt);
    EXPECT_TRUE(host.spawned[1].strong);
    // HighRisk does not take hold through this effect, while Bleed does.
    Make(Effect::Type::GAIN_STATUS_EFFECT, "HighRisk").Apply(ctx);
    EXPECT_FALSE(grusk.HasStatusEffect(StatusEffectType::HighRisk));
    Make(Effect::Type::GAIN_COLLECTIBLE, "Explosives").Apply(ctx);
    EXPECT_EQ(grusk.NumberOfConsumableExplosives, 1);
}

}  // namespace
}  // namespace grusk::Events
