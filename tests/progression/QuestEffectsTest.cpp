// What the current quest's effects answer: types matched ignoring case, the first and all
// effects of a type in definition order, and enemy kinds named ignoring case.
#include <gtest/gtest.h>

#include "progression/Quest.h"

namespace grusk::Quests {
namespace {

using Type = Effect::EffectType;

// Builds effects from plain text as a definition would hold them, then has ResolveEffects match
// the type names before the lookups by EffectType are asked. GetEnemyType reads the value, so it
// also answers for an effect whose type was never resolved.
Effect Named(const char* type, const char* value = "") {
    Effect e;
    e.Type = type;
    e.Value = value;
    return e;
}

TEST(QuestEffects, TypesAreMatchedIgnoringCaseAndAskedInDefinitionOrder) {
    Quest quest;
    quest.Effects = {Named("only_spawn", "wolf"), Named("No_Peasants"), Named("ONLY_SPAWN", "Bear"),
                     Named("NOT_AN_EFFECT")};
    // One unknown name makes the result false, yet the three known effects stay usable and in
    // order, so false does not mean that the quest failed.
    EXPECT_FALSE(quest.ResolveEffects());
    ASSERT_EQ(quest.Effects.size(), 3u) << "an unknown type changes nothing";
    EXPECT_TRUE(quest.HasEffect(Type::NO_PEASANTS));
    EXPECT_FALSE(quest.HasEffect(Type::INCREASED_SPAWN_CHANCE));
    auto only = quest.GetEffects(Type::ONLY_SPAWN);
    ASSERT_EQ(only.size(), 2u);
    EXPECT_EQ(only[0]->GetEnemyType(), EnemyType::Wolf);
    EXPECT_EQ(only[1]->GetEnemyType(), EnemyType::Bear);
    // Both lookups return the same pointer, so the single lookup gives the first match itself and
    // not a copy.
    EXPECT_EQ(quest.GetEffect(Type::ONLY_SPAWN), only[0]);
    EXPECT_EQ(quest.GetEffect(Type::NO_GOLD_TOWARDS_SHOP), nullptr);
    EXPECT_EQ(Named("x", "warrior").GetEnemyType(), std::nullopt) << "Warrior has no kind";
    EXPECT_EQ(Named("x", "nobody").GetEnemyType(), std::nullopt);
}

TEST(QuestEffects, AQuestWithoutEffectsChangesNothing) {
    Quest quest;
    EXPECT_TRUE(quest.ResolveEffects());
    // The cast covers the values 0 to 6; an effect type numbered above that needs a higher bound
    // to be checked here.
    for (int t = 0; t <= 6; ++t) {
        EXPECT_FALSE(quest.HasEffect(static_cast<Type>(t)));
        EXPECT_TRUE(quest.GetEffects(static_cast<Type>(t)).empty());
    }
}

}  // namespace
}  // namespace grusk::Quests
