// The skill framework (cooldown ladder, offer rule, HUD slots), the class table, the
// shortest chains and the Grusk's set-up for a new Vigrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "player/GruskSetUp.h"
#include "player/Monster.h"
#include "player/MonsterClassFactory.h"
#include "player/Skill.h"
#include "progression/Unlockables.h"

namespace grusk::test {
namespace {

using Skill::SkillType;

TEST(Skills, TheGruskHoldsFiftyTwoKindsAtLevelZero) {
    Monster m;
    m.InitSkillList();
    EXPECT_EQ(m.skills.size(), 52u);
    int active = 0;
    for (const auto& s : m.skills) {
        EXPECT_EQ(s->level, 0);
        active += s->IsActive();
    }
    EXPECT_EQ(active, 26);
    // These three have rows in the table but are left out of the Grusk's own list: 52 + 3 = 55.
    for (auto absent : {SkillType::MartialArts, SkillType::PotionOfStrength, SkillType::Shrink})
        EXPECT_FALSE(m.FindSkill(absent));
    EXPECT_EQ(Skill::AllRows().size(), 55u);
    // The enum runs from 1 to 55 without a gap, and each value must find its own row; 56 lies past
    // the end and gives a null skill.
    for (int t = 1; t <= 55; ++t) EXPECT_EQ(Skill::RowOf(SkillType(t))->type, SkillType(t));
    EXPECT_FALSE(Skill::GetSkill(SkillType(56)));
}

// Each raise lowers the cooldown while it stays 4 or more above the items' reduction.
TEST(Skills, TheCooldownLadder) {
    // Bomb with no reduction still qualifies at 4 and is raised once more, to 3. With a reduction
    // of 2 the limit is 4 + 2 = 6: raised at 6 to 5, it stops there.
    struct Case {
        SkillType type;
        int reduction;
        std::vector<int> cooldownByLevel;  // after levels 1, 2, ...; the last level is the top
    } cases[] = {
        {SkillType::Bomb, 0, {9, 8, 7, 6, 5, 4, 3}},
        {SkillType::ArmorBoost, 0, {7, 6, 5, 4, 3}},
        {SkillType::Bomb, 2, {9, 8, 7, 6, 5}},
        {SkillType::Smash, 0, {9, 8, 7, 6}},  // a fixed maximum of 4
        {SkillType::Flight, 0, {0}},          // once per wave, maximum 1
    };
    const Skill::SkillContext context;
    for (const auto& c : cases) {
        auto skill = Skill::GetSkill(c.type);
        skill->SetCooldownReduction(c.reduction);
        for (size_t i = 0; i < c.cooldownByLevel.size(); ++i) {
            // Asked before each raise and not only at the end, so a ladder that stops early fails
            // with the level it stopped at.
            ASSERT_TRUE(skill->CanBeIncreased(context)) << skill->ClassName() << " level " << i;
            skill->IncreaseLevel();
            EXPECT_EQ(skill->cooldown, c.cooldownByLevel[i]) << skill->ClassName() << " " << i;
        }
        EXPECT_FALSE(skill->CanBeIncreased(context)) << skill->ClassName() << " at its top";
    }
}

TEST(Skills, AOncePerWaveSkillNeverGoesBelowZeroAndWaitsForTheNextWave) {
    auto skill = Skill::GetSkill(SkillType::Flight);
    auto& flight = static_cast<Skill::ActiveSkill&>(*skill);
    flight.IncreaseLevel();
    // Flight's cooldown is 0, so a reduction of 1 would take the remaining turns to -1 if nothing
    // stopped them at 0.
    flight.SetCooldownReduction(1);
    Skill::SkillContext c;
    c.currentWave = 5;
    c.activate = [](Skill::ActiveSkill&) { return true; };
    ASSERT_TRUE(flight.ActivateSkill(c));
    EXPECT_EQ(flight.cooldownRemaining, 0);
    EXPECT_EQ(flight.LastWaveActivated, 5);
    c.turn = 3;
    // No cooldown remains here, so the refusal comes from the wave: 5 is still the last wave in
    // which the skill was used.
    EXPECT_FALSE(flight.ActivateSkill(c)) << "again in wave 5";
    c.currentWave = 6;
    EXPECT_TRUE(flight.ActivateSkill(c));
}

TEST(Skills, WithFourActiveSkillsSlottedNoNewActiveSkillIsOffered) {
    Monster m;
    m.Level = 10;
    m.InitSkillList();
    for (auto t :
         {SkillType::Bomb, SkillType::SpawnAChain, SkillType::Tinker, SkillType::Nitpicking})
        m.FindSkill(t)->IncreaseLevel();
    // Raising skills directly goes past the Monster, so its cached list is rebuilt before the
    // count is read.
    m.UpdateCachedSkills();
    ASSERT_EQ(m.NumberOfActiveSkills(), 4);
    const auto offer = m.GetSkillsReadyForLevelup(m.MakeSkillContext());
    // The flags prove that the offer holds something: an empty offer would pass the check in the
    // loop without testing anything.
    bool slottedOffered = false, passiveOffered = false;
    for (const auto* s : offer) {
        if (s->IsActive()) {
            EXPECT_GT(s->level, 0) << s->ClassName() << " is a fifth active skill";
        }
        slottedOffered |= s->skillType == SkillType::Bomb;
        passiveOffered |= s->skillType == SkillType::IncreaseHealth;
    }
    EXPECT_TRUE(slottedOffered) << "a slotted skill can still be improved";
    EXPECT_TRUE(passiveOffered);

    // Raising the skill directly goes round the offer rule. The skill is learned, yet with all
    // four slots taken its LastItemSlotID is -1.
    m.FindSkill(SkillType::SpikeTrap)->IncreaseLevel();  // a fifth, from an event card
    m.UpdateCachedSkills();
    EXPECT_EQ(static_cast<Skill::ActiveSkill*>(m.FindSkill(SkillType::SpikeTrap))->LastItemSlotID,
              -1);
}

TEST(Skills, ALearnedSkillTakesTheFirstFreeSlotAndOthersKeepTheirs) {
    Monster m;
    m.InitSkillList();
    auto* bomb = static_cast<Skill::ActiveSkill*>(m.FindSkill(SkillType::Bomb));
    auto* tinker = static_cast<Skill::ActiveSkill*>(m.FindSkill(SkillType::Tinker));
    // Slots 0 and 2 are taken and 1 is the gap, so filling the gap can be told from adding at the
    // end or closing up.
    bomb->IncreaseLevel();
    bomb->LastItemSlotID = 0;
    tinker->IncreaseLevel();
    tinker->LastItemSlotID = 2;
    m.UpdateCachedSkills();
    // IncreaseSkill() finds the skill by name and also gives it its slot; the test needs no
    // UpdateCachedSkills() afterwards.
    m.IncreaseSkill("nitpicking");
    EXPECT_EQ(m.GetNthActiveSkill(1), m.FindSkill(SkillType::Nitpicking));
    EXPECT_EQ(m.GetNthActiveSkill(2), tinker);
    m.ResetSkills();
    EXPECT_EQ(m.NumberOfActiveSkills(), 0);
}

TEST(Classes, TheClassTable) {
    // The Thief read as an example: base requirements of 1200 XP but only 900 loot and 900 gold,
    // nothing to start with, 1 extra base damage, then 7 health and 1 damage for each level, and
    // three skills.
    struct Row {
        MonsterClass id;
        const char* key;
        float baseXP, startXP, baseLoot, startLoot, baseGold, startGold;
        int baseDamage, tileDamage, baseArmor;
        int levelHealth, levelDamage, levelArmor;
        std::vector<SkillType> startSkills;
    } rows[] = {
        {MonsterClass::Newbie, "NEWBIE", 750, 0, 750, 0, 750, 0, 0, 0, 0, 5, 0, 0, {}},
        {MonsterClass::Adventurer,
         "ADVENTURER",
         1000,
         500,
         1000,
         500,
         1000,
         500,
         0,
         0,
         0,
         8,
         0,
         0,
         {}},
        {MonsterClass::Warrior,
         "WARRIOR",
         1000,
         0,
         1000,
         0,
         1000,
         0,
         2,
         1,
         0,
         7,
         1,
         0,
         {SkillType::AttackTwoEnemies}},
        {MonsterClass::Mage,
         "MAGE",
         1000,
         0,
         1000,
         0,
         1000,
         0,
         0,
         0,
         0,
         5,
         0,
         0,
         {SkillType::WandOfMagicMissile}},
        {MonsterClass::Thief,
         "THIEF",
         1200,
         0,
         900,
         0,
         900,
         0,
         1,
         0,
         0,
         7,
         1,
         0,
         {SkillType::Pickpocketing, SkillType::SneakAttack, SkillType::CollectTwoCoins}},
        {MonsterClass::Guardian,
         "GUARDIAN",
         1000,
         0,
         1000,
         0,
         1000,
         0,
         0,
         0,
         2,
         9,
         0,
         1,
         {SkillType::StrongArmor}},
    };
    for (const auto& r : rows) {
        // Each class is built both by key and by id, so the two lookups cannot drift apart for a
        // class in the table.
        auto c = Classes::MonsterClassFactory::CreateClass(std::string_view(r.key));
        ASSERT_TRUE(c) << r.key;
        EXPECT_EQ(c->GetId(), r.id);
        EXPECT_EQ(Classes::MonsterClassFactory::CreateClass(r.id)->GetUnlockString(), r.key);
        EXPECT_EQ(c->GetBaseXPRequirement(), r.baseXP) << r.key;
        EXPECT_EQ(c->GetStartingXP(), r.startXP) << r.key;
        EXPECT_EQ(c->GetBaseLootRequirement(), r.baseLoot) << r.key;
        EXPECT_EQ(c->GetStartingLoot(), r.startLoot) << r.key;
        EXPECT_EQ(c->GetBaseGoldRequirement(), r.baseGold) << r.key;
        EXPECT_EQ(c->GetStartingGold(), r.startGold) << r.key;
        EXPECT_EQ(c->GetAdditionalBaseDamage(), r.baseDamage) << r.key;
        EXPECT_EQ(c->GetAdditionalSwordTileDamage(), r.tileDamage) << r.key;
        EXPECT_EQ(c->GetAdditionalBaseArmor(), r.baseArmor) << r.key;
        Monster m;
        // LevelUp() changes the base values, so they are noted first and only the differences
        // compared; the table thus holds gains and does not depend on the starting stats. A new
        // Monster for each row keeps the gains from adding up.
        const int health = m.Health_BASE_MAX, damage = m.Damage_BASE, armor = m.Armor_BASE;
        c->LevelUp(m);
        EXPECT_EQ(m.Health_BASE_MAX - health, r.levelHealth) << r.key;
        EXPECT_EQ(m.Damage_BASE - damage, r.levelDamage) << r.key;
        EXPECT_EQ(m.Armor_BASE - armor, r.levelArmor) << r.key;
        // ApplyStartSkills() raises skills in the list it is given, so the list has to be filled
        // first; in an empty one nothing could be learned.
        m.InitSkillList();
        c->ApplyStartSkills(m.skills);
        std::vector<SkillType> learned;
        for (const auto& s : m.skills)
            if (s->level > 0) learned.push_back(s->skillType);
        // learned follows the order of the skill list and startSkills that of the table; sorting
        // both leaves only the contents to compare.
        std::sort(learned.begin(), learned.end());
        auto expected = r.startSkills;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(learned, expected) << r.key;
    }
    // The enum has a Berserker, but the factory builds none: both lookups return null, and the
    // item bonus query answers false for it.
    EXPECT_FALSE(Classes::MonsterClassFactory::CreateClass(MonsterClass::Berserker));
    EXPECT_FALSE(Classes::MonsterClassFactory::CreateClass(std::string_view("BERSERKER")));
    EXPECT_FALSE(Classes::MonsterClassFactory::ClassSupportsItemBonus(MonsterClass::Berserker, 1));
    EXPECT_FALSE(Classes::MonsterClassFactory::ClassSupportsItemBonus(MonsterClass::Warrior, 14));
    EXPECT_TRUE(Classes::MonsterClassFactory::ClassSupportsItemBonus(MonsterClass::Mage, 15));
    auto thief = Classes::MonsterClassFactory::CreateClass(MonsterClass::Thief);
    EXPECT_FALSE(thief->CanUseWeapon("SWORDS"));
    EXPECT_TRUE(thief->CanUseWeapon("DAGGERS"));
    EXPECT_FALSE(thief->CanUseLootBonus(LootBonusType::BlockProjectiles));
}

TEST(Classes, ShortestChainsOfWarriorAndThief) {
    auto warrior = Classes::MonsterClassFactory::CreateClass(MonsterClass::Warrior);
    auto thief = Classes::MonsterClassFactory::CreateClass(MonsterClass::Thief);
    // The first tile decides the minimum, 3 unless the class favours it. The Warrior needs 2 from
    // enemies and the three sword tiles, the Thief 2 from gold, diamonds, chests and tentacles;
    // shields and potions favour neither.
    struct Case {
        TileType first;
        int warrior, thief;
    } cases[] = {
        {TileType::Sword, 2, 3},      {TileType::Enemy, 2, 3},  {TileType::SwordBroken, 2, 3},
        {TileType::SwordMagic, 2, 3}, {TileType::Shield, 3, 3}, {TileType::Gold, 3, 2},
        {TileType::Diamond, 3, 2},    {TileType::Chest, 3, 2},  {TileType::Tentacle, 3, 2},
        {TileType::Potion, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(warrior->GetMinimumOfSelectionLength(c.first), c.warrior)
            << TileTypeName(c.first);
        EXPECT_EQ(thief->GetMinimumOfSelectionLength(c.first), c.thief) << TileTypeName(c.first);
    }
}

class GruskSetUpTest : public ::testing::Test {
  protected:
    // prefs is built from file, so file must stay declared before it: members are initialised in
    // the order of their declaration, not of this list.
    GruskSetUpTest()
        : file(std::filesystem::temp_directory_path() /
               ("grusk_setup_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ".json")),
          prefs(file) {
        // input holds pointers into the fixture, so what a test changes in prefs or unlockables
        // counts at its next SetUp(m).
        input.prefs = &prefs;
        input.unlockables = &unlockables;
    }
    // The tests of one run share the file name, so a file left behind could hand one test's
    // choices to the next.
    ~GruskSetUpTest() override { std::filesystem::remove(file); }
    // It takes a Monster, so it is not GoogleTest's own SetUp() hook: it runs only where a test
    // calls it, after that test has set its preferences.
    void SetUp(Monster& m) { SetUpNewGrusk(m, input, random); }

    std::filesystem::path file;
    eng::Prefs prefs;
    Unlockables unlockables;
    GruskSetUpInput input;
    // The fixed seed gives each test the same draws on every run.
    eng::Random random{3};
};

// The raise rules of single kinds, on top of the base rule: the two potion savers exclude
// each other, GoodShot needs the volley, the armour and poison caps, and the class skills.
TEST_F(GruskSetUpTest, TheRaiseRulesOfSingleKinds) {
    struct Case {
        const char* name;
        SkillType type;
        std::vector<SkillType> learned;
        float durability, poison;
        bool expected;
    } cases[] = {
        {"consumer beside a drunkard",
         SkillType::ConsiderateConsumer,
         {SkillType::Drunkard},
         0,
         0,
         false},
        {"consumer alone", SkillType::ConsiderateConsumer, {}, 0, 0, true},
        {"drunkard beside a consumer",
         SkillType::Drunkard,
         {SkillType::ConsiderateConsumer},
         0,
         0,
         false},
        {"good shot without the volley", SkillType::GoodShot, {}, 0, 0, false},
        {"good shot with the volley", SkillType::GoodShot, {SkillType::VolleyOfArrows}, 0, 0, true},
        {"durability below its cap", SkillType::ArmorDurability, {}, 0.4f, 0, true},
        {"durability past its cap", SkillType::ArmorDurability, {}, 0.46f, 0, false},
        {"antidote at 0.95", SkillType::Antidote, {}, 0, 0.95f, true},
        {"antidote at 0.96", SkillType::Antidote, {}, 0, 0.96f, false},
        {"master thief, class locked", SkillType::MasterThief, {}, 0, 0, false},
        {"poisoned weapon, herbs locked", SkillType::PoisonedWeapon, {}, 0, 0, true},
    };
    // Unlocked for the whole table, so the antidote rows turn on the poison resistance alone.
    unlockables.UnlockAFeature("HERBALISM");
    for (const Case& c : cases) {
        Skill::SkillContext context;
        context.unlockables = &unlockables;
        context.hasLearned = [&c](SkillType t) {
            return std::find(c.learned.begin(), c.learned.end(), t) != c.learned.end();
        };
        context.armorDurability = c.durability;
        // The maximum is 0.5 in each row, yet 0.46 is already refused while 0.4 is not: raising
        // stops before the maximum is reached.
        context.maximumArmorDurability = 0.5f;
        context.poisonResistance = c.poison;
        EXPECT_EQ(Skill::GetSkill(c.type)->CanBeIncreased(context), c.expected) << c.name;
    }
    // A context without unlockables counts as nothing unlocked, so Antidote is refused although
    // the fixture has HERBALISM.
    Skill::SkillContext locked;
    EXPECT_FALSE(Skill::GetSkill(SkillType::Antidote)->CanBeIncreased(locked)) << "no herbs";
    unlockables.GetUnlockableClass("THIEF")->unlocked = true;
    locked.unlockables = &unlockables;
    EXPECT_TRUE(Skill::GetSkill(SkillType::MasterThief)->CanBeIncreased(locked));
}

// The character sheet lists the skills whose effect it shows nowhere else among its stats;
// the Fez pick is never listed among the power-ups.
TEST(Skills, TheListFlags) {
    const std::set<SkillType> notOnTheSheet = {SkillType::PoisonedWeapon,
                                               SkillType::Carnivore,
                                               SkillType::Wisdom,
                                               SkillType::IncreaseHealth,
                                               SkillType::Scavenger,
                                               SkillType::IncreaseBaseDamage,
                                               SkillType::ArmorDurability,
                                               SkillType::ArmorTileEfficiency,
                                               SkillType::PotionTileEfficiency,
                                               SkillType::Regeneration,
                                               SkillType::Antidote,
                                               SkillType::SneakAttack,
                                               SkillType::Rage,
                                               SkillType::GetSomeFez};
    // Going over all rows checks both directions: a kind missing from the set must be listed, so a
    // new one that is not has to be added above.
    for (const auto& row : Skill::AllRows()) {
        auto skill = Skill::GetSkill(row.type);
        EXPECT_EQ(skill->ListInCharacterSheet(), !notOnTheSheet.count(row.type)) << row.name;
        EXPECT_EQ(skill->ListInAvailablePowerUps(), row.type != SkillType::GetSomeFez) << row.name;
    }
}

// Banish shows as unlocked once the Mage and an enemy that raises or calls the dead are; its
// offer does not wait for that.
TEST_F(GruskSetUpTest, BanishIsUnlockedByTheMageWithANecromancerOrASummoner) {
    auto banish = Skill::GetSkill(SkillType::Banish);
    Skill::SkillContext context;
    context.unlockables = &unlockables;
    EXPECT_FALSE(banish->HasBeenUnlocked(&unlockables));
    // True while HasBeenUnlocked() is still false: the two questions are answered separately.
    EXPECT_TRUE(banish->CanBeIncreased(context));
    unlockables.UnlockType(EnemyType::Summoner);
    EXPECT_FALSE(banish->HasBeenUnlocked(&unlockables)) << "the Mage is still locked";
    unlockables.GetUnlockableClass("MAGE")->unlocked = true;
    EXPECT_TRUE(banish->HasBeenUnlocked(&unlockables));
    EXPECT_FALSE(banish->HasBeenUnlocked(nullptr));
}

TEST_F(GruskSetUpTest, AWeaponFamilyWithoutItsUnlockLeavesTheWeaponSlotEmpty) {
    prefs.SetString("WEAPON", "SWORDS");
    // Each choice gets a new Monster, because items from an earlier set-up would blur which
    // preference gave the weapon.
    Monster locked;
    SetUp(locked);
    EXPECT_FALSE(locked.items[Monster::kSlotWeapon]);
    unlockables.UnlockAFeature("SWORDS");
    Monster unlocked;
    SetUp(unlocked);
    ASSERT_TRUE(unlocked.items[Monster::kSlotWeapon]);
    EXPECT_EQ(unlocked.items[Monster::kSlotWeapon]->identifier, ItemIdentifier::Sword);
    // The test never unlocks CLUBS and still gets a club: this family needs no unlock, unlike
    // SWORDS.
    prefs.SetString("WEAPON", "CLUBS");
    Monster club;
    SetUp(club);
    ASSERT_TRUE(club.items[Monster::kSlotWeapon]);
    EXPECT_EQ(club.items[Monster::kSlotWeapon]->identifier, ItemIdentifier::Club);
}

TEST_F(GruskSetUpTest, AnOffHandWeaponWithoutAmbidexterityGivesNoOffHandItem) {
    prefs.SetString("OFFHAND", "WEAPON");
    prefs.SetString("CLASS", "GUARDIAN");
    Monster m;
    SetUp(m);
    EXPECT_FALSE(m.items[Monster::kSlotShield]) << "a Guardian then starts with slot 3 empty";
    // The rejected weapon must not turn up among the possible items either, from where it could be
    // worn later.
    for (const auto& it : m.possibleItems()) EXPECT_NE(it->itemType, ItemType::Shield);
    prefs.SetString("OFFHAND", "SHIELD");
    Monster shielded;
    SetUp(shielded);
    ASSERT_TRUE(shielded.items[Monster::kSlotShield]);
}

TEST_F(GruskSetUpTest, TwoStartingGoldUpgradesAddAThousandGold) {
    // The same upgrade listed twice counts twice: each adds 500, and 500 + 500 = 1000.
    input.boughtUpgrades = {CaveUpgrades::BonusType::PLUS_50_STARTING_GOLD,
                            CaveUpgrades::BonusType::PLUS_50_STARTING_GOLD};
    Monster m;
    SetUp(m);
    EXPECT_EQ(m.Gold, 1000);
}

TEST_F(GruskSetUpTest, TheAdventurerStartsWithFiveHundredOfEach) {
    prefs.SetString("CLASS", "ADVENTURER");
    // The bonus goes into the base health, so the maximum includes it, and the Grusk starts with
    // its health full: all three read 80.
    prefs.SetInt("BONUS/HEALTH", 20);
    Monster m;
    SetUp(m);
    EXPECT_EQ(m.GetClass().GetId(), MonsterClass::Adventurer);
    EXPECT_EQ(m.XP, 500);
    EXPECT_EQ(m.Gold, 500);
    EXPECT_EQ(m.LootValue, 500);
    EXPECT_EQ(m.TotalGold, 500);
    EXPECT_EQ(m.Health_ACT, 80);
    EXPECT_EQ(m.Health_BASE_MAX, 80);
    EXPECT_EQ(m.Health_MAX, 80);
    EXPECT_EQ(m.NumberOfActiveSkills(), 0);
}

TEST_F(GruskSetUpTest, AMageStartsWithItsWandInTheFirstSlot) {
    prefs.SetString("CLASS", "MAGE");
    Monster m;
    SetUp(m);
    // Comparing pointers shows that the slot holds the very skill from the Grusk's own list. The
    // set-up has already placed it, with no UpdateCachedSkills() from the test.
    EXPECT_EQ(m.GetNthActiveSkill(0), m.FindSkill(SkillType::WandOfMagicMissile));
}

}  // namespace
}  // namespace grusk::test
