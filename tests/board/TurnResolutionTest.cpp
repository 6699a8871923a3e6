// The resolution of a released chain: the damage summary's worked numbers, the speed bonus,
// mana potions, shields beyond the armour maximum, frozen and thorny tiles, the wisdom of
// potions, a deadly thorn, and a preview that matches what the turn then credits.
#include <variant>

#include "BoardFixture.h"
#include "enemies/Enemy.h"
#include "player/ActiveSkill.h"
#include "player/StatusEffect.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

// Tiles standing apart from each other (no row or column shared) unless placed.
std::unique_ptr<Shape> Tile(char kind, int row, int column) {
    // Only an E becomes an Enemy object. It and letters without a case keep the type their
    // constructor gives, so a mistyped letter makes a default tile instead of an error.
    std::unique_ptr<Shape> s = kind == 'E' ? std::make_unique<Enemy>() : std::make_unique<Shape>();
    switch (kind) {
        case 'S':
            s->Type = TileType::Sword;
            break;
        case 'M':
            s->Type = TileType::SwordMagic;
            break;
        case 'B':
            s->Type = TileType::SwordBroken;
            break;
        case 'H':
            s->Type = TileType::Shield;
            break;
        case 'L':
            s->Type = TileType::Chain;
            break;
        default:
            break;
    }
    s->Row = row;
    s->Column = column;
    return s;
}

// Without extras the damage is the base plus the weapon value for each sword: SSE gives 3 + 2 * 2
// = 7. A magic sword adds 5 * 2, so ME gives 13, and MSSSSE gives 3 + 10 + 8 + 4 = 25 because five
// sword tiles also earn the speed bonus. Rage is added once for each enemy: SEE with rage 1 gives
// 3 + 2 + 2 = 7.
TEST(DamageSummary, WorkedExamples) {
    // Weapon tile 2, base damage 3, speed bonus 4, nothing else unless the case says so.
    struct Case {
        const char* name;
        const char* tiles;
        bool inRow, downAColumn, upAColumn;
        int rage, slashing, hacking, nextAttack;
        float martialArts;
        bool possessed;
        // From here on the fields are expected results, while those above are inputs. The demon
        // part is already contained in the damage: possession turns 7 into 7 + 3 = 10.
        int damage, speedBonus, demon;
        bool slashed, hacked, martial;
    } cases[] = {
        {"swords then enemy", "SSE", false, false, false, 0, 0, 0, 0, 0, false, 7, 0, 0, false,
         false, false},
        {"enemy then swords", "ESS", false, false, false, 0, 0, 0, 0, 0, false, 7, 0, 0, false,
         false, false},
        {"rage once per enemy", "SEE", false, false, false, 1, 0, 0, 0, 0, false, 7, 0, 0, false,
         false, false},
        {"a magic sword is five", "ME", false, false, false, 0, 0, 0, 0, 0, false, 13, 0, 0, false,
         false, false},
        {"five swords are fast", "SSSSSE", false, false, false, 0, 0, 0, 0, 0, false, 17, 4, 0,
         false, false, false},
        {"four are not", "SSSSE", false, false, false, 0, 0, 0, 0, 0, false, 11, 0, 0, false, false,
         false},
        {"a magic sword counts as fast", "MSSSSE", false, false, false, 0, 0, 0, 0, 0, false, 25, 4,
         0, false, false, false},
        {"bare hands", "EEE", false, false, false, 0, 0, 0, 0, 1.5f, false, 6, 0, 0, false, false,
         true},
        {"a chain tile spoils bare hands", "EEL", false, false, false, 0, 0, 0, 0, 1.5f, false, 3,
         0, 0, false, false, false},
        {"a broken sword counts nothing", "BEE", false, false, false, 0, 0, 0, 0, 1.5f, false, 3, 0,
         0, false, false, false},
        {"possession", "SSE", false, false, false, 0, 0, 0, 0, 0, true, 10, 0, 3, false, false,
         false},
        {"shields only", "HHH", false, false, false, 0, 0, 0, 5, 0, false, 0, 0, 0, false, false,
         false},
        {"the next attack's bonus", "SSE", false, false, false, 0, 0, 0, 5, 0, false, 12, 0, 0,
         false, false, false},
        {"slashing along a row", "ESS", true, false, false, 0, 2, 2, 0, 0, false, 9, 0, 0, true,
         false, false},
        {"hacking down a column", "ESS", false, true, false, 0, 2, 2, 0, 0, false, 9, 0, 0, false,
         true, false},
        {"up a column is no hack", "ESS", false, false, true, 0, 2, 2, 0, 0, false, 7, 0, 0, false,
         false, false},
        {"one tile is both", "E", false, false, false, 0, 2, 2, 0, 0, false, 7, 0, 0, true, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shapes are owned here while the chain holds bare pointers to them. Growing this
        // vector moves the owners but not the shapes, so those pointers stay valid.
        std::vector<std::unique_ptr<Shape>> owned;
        std::vector<Shape*> chain;
        for (int i = 0; c.tiles[i]; ++i) {
            // Row 0 is the bottom, so 5 - i walks down a column and i walks up. A row chain runs
            // from column 5 to the left, and without a flag the tiles lie on the diagonal (0,0),
            // (1,1) and so on. A single tile counts as both a row and a column, which gives 3 + 2
            // + 2 = 7.
            const int row = c.inRow ? 0 : c.downAColumn ? 5 - i : i;
            const int column = c.inRow ? 5 - i : c.downAColumn || c.upAColumn ? 0 : i;
            owned.push_back(Tile(c.tiles[i], row, column));
            chain.push_back(owned.back().get());
        }
        ShapesManager::DamageInputs in;
        in.weaponTileDamage = 2;
        in.baseDamage = 3;
        in.speedBonus = 4;
        in.rageBonus = c.rage;
        in.slashingBonus = c.slashing;
        in.hackingBonus = c.hacking;
        in.bonusForNextAttack = c.nextAttack;
        in.martialArtsFactor = c.martialArts;
        in.possessed = c.possessed;
        const auto d = ShapesManager::ComputeDamage(chain, true, in);
        EXPECT_EQ(d.Damage, c.damage);
        EXPECT_EQ(d.SpeedBonus, c.speedBonus);
        EXPECT_EQ(d.Demon, c.demon);
        EXPECT_EQ(d.Slashing, c.slashed);
        EXPECT_EQ(d.Hacking, c.hacked);
        EXPECT_EQ(d.MartialArts, c.martial);
    }
}

TEST(DamageSummary, TheSpeedBonusNeedsMoreThanFourTilesOfAKind) {
    struct Case {
        int coins, shields, potions, gold, armour, health;
    } cases[] = {{5, 0, 0, 5 * 20 + 3, 0, 0}, {4, 0, 0, 4 * 20, 0, 0}, {0, 5, 5, 0, 5 + 3, 5 + 3}};
    for (const Case& c : cases) {
        int health = c.potions, armour = c.shields, gold = c.coins * 20;
        // The first three arguments are changed in place. The bonus of 3 sits between the shield
        // count and the counts of coins and potions, and all are ints, so a swapped pair would
        // still compile. Five coins turn 100 into 103, four leave 80.
        ApplySpeedBonus(health, armour, gold, c.shields, 3, c.coins, c.potions);
        EXPECT_EQ(gold, c.gold) << c.coins << " coins";
        EXPECT_EQ(armour, c.armour);
        EXPECT_EQ(health, c.health);
    }
}

class TurnResolutionTest : public BoardFixture {
  protected:
    TurnResolutionTest() {
        // No bonus draw doubles a gain.
        grusk_->ArmorBonusChance = grusk_->PotionBonusChance = grusk_->GoldBonusChance = -1;
    }
    // Hands the cells straight to the turn without a drag and returns once the whole turn has been
    // played, refill and turn's end included, so the checks after it see the final board.
    void Resolve(const std::vector<std::pair<int, int>>& cells) {
        sm->SetState(GameState::Animating);
        eng::RunInline(PlayTurn(*sm, Chain(cells), presenter));
    }
    InstantPresenter presenter;
};

// A chain's enemy takes the chain's damage through its armour: a killed one leaves with the
// chain, one that lives keeps its cell, hurt.
TEST_F(TurnResolutionTest, AChainsEnemyTakesTheChainsDamageThroughItsArmour) {
    struct Case {
        int health, armor;
        bool leaves;
    } cases[] = {{4, 0, true}, {30, 0, false}, {6, 20, false}};
    for (const Case& c : cases) {
        // The top row keeps a chain of three on the board, so no tile is replaced after.
        Layout({"PPPPPP", "HSHSHS", "PGPGPG", "HSHSHS", "PGPGPG", "SSEHPG"});
        auto* enemy = dynamic_cast<Enemy*>(At(0, 2));
        ASSERT_NE(enemy, nullptr);
        enemy->Health = enemy->MaxHealth = enemy->HealthMaxForWakeup = c.health;
        enemy->Armor = c.armor;
        // Asked before the turn, because collecting and refilling change the board the chain is
        // read from.
        const int damage = sm->GetDamage(Chain({{0, 0}, {0, 1}, {0, 2}}), true).Damage;
        ASSERT_GT(damage, 0);
        Resolve({{0, 0}, {0, 1}, {0, 2}});
        // Only the address is compared, so a killed enemy is not read; its fields are looked at
        // just when it still stands in the cell.
        const bool stayed = At(0, 2) == enemy;
        EXPECT_EQ(!stayed, c.leaves) << c.health << " health, " << c.armor << " armour";
        if (stayed) {
            // Armour is taken off first and the loss cannot go below zero, so damage smaller than
            // the armour leaves the health as it was.
            EXPECT_EQ(enemy->Health, c.health - std::max(0, damage - c.armor))
                << c.health << " health, " << c.armor << " armour";
        }
    }
}

TEST_F(TurnResolutionTest, TwoManaPotionsShortenEachWaitingSkillByOneTurn) {
    Layout({"SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "NNPGPG"});
    auto active = [](Skill::SkillType type) {
        std::unique_ptr<Skill::iSkill> s = Skill::GetSkill(type);
        // Ownership moves from the base pointer to one of the derived type without a runtime
        // check, so this helper fits active skills only.
        return std::unique_ptr<Skill::ActiveSkill>(static_cast<Skill::ActiveSkill*>(s.release()));
    };
    auto waiting = active(Skill::SkillType::WandOfLightning);
    auto ready = active(Skill::SkillType::WandOfLightning);
    ASSERT_TRUE(waiting && waiting->IsActive());
    waiting->cooldownRemaining = 3;
    ready->cooldownRemaining = 0;
    // The cache gets bare pointers, so the two skills stay owned by this test. The null entries
    // stand for empty slots, which the turn has to skip.
    grusk_->cachedActiveSkills = {waiting.get(), nullptr, ready.get(), nullptr};
    Resolve({{0, 0}, {0, 1}, {0, 2}});
    // The two potions together take one turn off the count, 3 to 2, and a skill already at 0 stays
    // there instead of going to -1.
    EXPECT_EQ(waiting->cooldownRemaining, 2);
    EXPECT_EQ(ready->cooldownRemaining, 0);
}

TEST_F(TurnResolutionTest, ShieldsBeyondTheArmourMaximumBecomeLoot) {
    Layout({"SGSGSG", "PGPGPG", "SGSGSG", "PGPGPG", "SGSGSG", "HHHHHP"});
    grusk_->ArmorEfficiency = 1;
    grusk_->Armor_MAX = 5;
    grusk_->Armor_ACT = 3;
    grusk_->LootValue = 0;
    // Five shields at one point each meet 3 of 5 armour: two points are worn and three become 3 *
    // 10 loot. Five tiles also pass the threshold of the speed bonus, so a bonus above zero would
    // push the loot beyond the expected 30.
    Resolve({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    EXPECT_EQ(grusk_->Armor_ACT, 5) << "two points fit under the maximum";
    EXPECT_EQ(grusk_->LootValue, 30) << "the other three are ten loot each";
    grusk_->Armor_ACT = 5;
    Layout({"SGSGSG", "PGPGPG", "SGSGSG", "PGPGPG", "SGSGSG", "HHHSSS"});
    Resolve({{0, 0}, {0, 1}, {0, 2}});
    // The loot is not reset between the two chains, so this is the 30 from before plus 3 * 10 for
    // the new shields.
    EXPECT_EQ(grusk_->LootValue, 60) << "with full armour every point is loot";
}

TEST_F(TurnResolutionTest, AFrozenTileLeavesTheChainAndStillPaysItsThorns) {
    Layout({"SGSGSG", "HGHGHG", "SGSGSG", "HGHGHG", "SGSGSG", "PPPPSH"});
    Shape* frozen = At(0, 1);
    frozen->IsFrozen = true;
    frozen->HasThorns = true;
    grusk_->Health_ACT = 20;
    const int heal = grusk_->GetPotionTileEfficiency();
    Resolve({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    // The thorn costs one health, the three potions that are not frozen heal, and the maximum caps
    // the sum. A heal of 2 for each potion would give 20 - 1 + 6 = 25 if the maximum allows it.
    EXPECT_EQ(grusk_->Health_ACT, std::min(grusk_->Health_MAX, 20 - 1 + 3 * heal));
    EXPECT_EQ(At(0, 1), frozen) << "it keeps its cell";
    EXPECT_FALSE(frozen->IsFrozen);
    EXPECT_FALSE(frozen->HasThorns);
    EXPECT_FALSE(frozen->MarkedForDeletion);
}

TEST_F(TurnResolutionTest, WisdomPotionsTurnHealthIntoExperience) {
    struct Case {
        float potency;
        int xp;
    } cases[] = {{3, 10}, {9, 29}};
    for (const Case& c : cases) {
        Layout({"SGSGSG", "HGHGHG", "SGSGSG", "HGHGHG", "SGSGSG", "PHSHSH"});
        grusk_->AddStatusEffect(StatusEffectType::WisdomPotions);
        grusk_->PotionEfficiency = c.potency;
        grusk_->Health_ACT = 20;
        grusk_->XP = 0;
        Resolve({{0, 0}});
        EXPECT_EQ(grusk_->XP, c.xp) << c.potency << " health";
        EXPECT_EQ(grusk_->Health_ACT, 20);
        // The effect is taken off again so that the next case starts with one of its own instead
        // of adding a second.
        grusk_->RemoveStatusEffects(StatusEffectType::WisdomPotions);
    }
}

TEST_F(TurnResolutionTest, ADeadlyThornStillLetsTheChainCollectAndTheGameEndsAtTheTurnsEnd) {
    Layout({"SGSGSG", "PGPGPG", "SGSGSG", "PGPGPG", "SGSGSG", "HHHSSS"});
    At(0, 2)->HasThorns = true;
    // One health is just what a thorn takes. Armour starts at zero, so what is found afterwards
    // has to come from the shields of this chain.
    grusk_->Health_ACT = 1;
    grusk_->Armor_ACT = 0;
    // This effect is the witness for the later steps: its age of 1 at the end shows that status
    // effects were still processed after the health had reached zero.
    grusk_->AddStatusEffect(StatusEffectType::Disarmed);
    Resolve({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(grusk_->Health_ACT, 0);
    EXPECT_EQ(gm->values.causeOfDeath, "cause_of_death_thorns");
    EXPECT_GT(grusk_->Armor_ACT, 0) << "the shields were collected";
    EXPECT_EQ(grusk_->statusEffects().front()->IsAlive(), true);
    EXPECT_EQ(static_cast<AgedStatusEffect&>(*grusk_->statusEffects().front()).age, 1)
        << "the rest of the turn ran";
    EXPECT_EQ(sm->GetState(), GameState::GameOver);
    EXPECT_EQ(gm->values.Turn, 0) << "no next turn";
}

TEST_F(TurnResolutionTest, ThePreviewOfGoldIsWhatTheTurnCredits) {
    Layout({"SHSHSH", "PHPHPH", "SHSHSH", "PHPHPH", "SHSHSH", "GGDHPH"});
    grusk_->Gold = 0;
    Drag({{0, 0}, {0, 1}, {0, 2}});
    // Read before the release, while the drag is still showing its sum. The diamond counts as five
    // coins of 20, so the preview is 40 + 100 = 140, and since the gold starts at zero the total
    // afterwards equals what the turn credited.
    const int preview = sm->oldGoldDragTextValue;
    EXPECT_EQ(preview, 2 * 20 + 5 * 20);
    Release(0, 2);
    EXPECT_EQ(grusk_->Gold, preview);
}

}  // namespace
}  // namespace grusk::test
