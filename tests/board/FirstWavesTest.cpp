// Whether a new Grusk with its starting equipment carries a player through the first waves.
// The board, the turn resolution (the gains of shields, potions and coins, collect, refill,
// status effects, ageing, turn advance, the chain-of-three guarantee), the enemies, the
// boss, the attack on the chain's enemies and the enemies' strikes are the game's own, played
// headless with the instant presenter, by a player who draws the most useful chain of at
// most six tiles each turn, uses no active skill, and takes the shop's, the loot bag's and
// the level-up dialog's offers by a simple rule.
#include <algorithm>
#include <functional>

#include "BoardFixture.h"
#include "core/Utilities.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "items/Item.h"
#include "items/LootManager.h"
#include "player/GruskSetUp.h"
#include "screens/LevelUpDialog.h"
#include "tile/BoardGeometry.h"
#include "turn/ShopOffers.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

// The scripted player: its chains and its choices in the dialogs between turns.
class FirstWaves : public BoardFixture {
  protected:
    FirstWaves() {
        sm->difficultyAI = &ai;
        loot.InitLists();
    }

    static constexpr size_t kLongestChain = 6;

    // The most useful chain of 3 to 6 tiles on the board, by the chain rules.
    std::vector<Shape*> OrdinaryChain() {
        const Monster& m = *grusk_;
        const bool hurt = m.Health_ACT * 10 < m.Health_MAX * 7;
        // Columns beside an awake enemy that cannot be reached now: taking tiles there
        // brings new ones next to it.
        std::vector<int> stirColumns;
        for (Enemy* e : sm->GetAllEnemies())
            if (e->WillAttack())
                for (int c = e->Column - 1; c <= e->Column + e->Width; ++c)
                    stirColumns.push_back(c);
        auto value = [&](const std::vector<Shape*>& chain) {
            int enemies = 0, swords = 0, shields = 0, potions = 0, stir = 0, coins = 0;
            for (Shape* s : chain) {
                coins += s->Type == TileType::Gold || s->Type == TileType::Chest ||
                         s->Type == TileType::Diamond;
                stir += std::count(stirColumns.begin(), stirColumns.end(), s->Column) > 0;
                enemies += s->Type == TileType::Enemy;
                swords += s->IsSword(true);
                shields += s->IsShield();
                potions += s->Type == TileType::Potion;
            }
            int kills = 0;
            for (Shape* s : chain)
                if (auto* e = dynamic_cast<Enemy*>(s))
                    kills += e->WouldBeKilledByDamage(Damage(chain), 0) * (e->WillAttack() ? 3 : 2);
            return kills * 10 + enemies * 2 + (hurt ? potions * 4 : potions) +
                   (m.HasFullArmor() ? 0 : shields * 3) + swords + stir * 2 + coins * 2;
        };
        std::vector<Shape*> best, path;
        int bestValue = -1;
        std::function<void()> grow = [&] {
            if (path.size() >= 3) {
                int v = value(path);
                if (v > bestValue) bestValue = v, best = path;
            }
            if (path.size() == kLongestChain) return;
            for (Shape* n : sm->shapes.GetAll()) {
                if (!n || std::find(path.begin(), path.end(), n) != path.end()) continue;
                if (!Utilities::AreNeighbors(path.back(), n) || !path.back()->CanBeMatchedWith(n))
                    continue;
                path.push_back(n);
                grow();
                path.pop_back();
            }
        };
        for (Shape* s : sm->shapes.GetAll()) {
            if (!s) continue;
            path = {s};
            grow();
        }
        return best;
    }

    // Swords and the base damage at the first enemy, as the damage summary adds them.
    int Damage(const std::vector<Shape*>& chain) const {
        int d = 0;
        bool enemySeen = false;
        for (Shape* s : chain) {
            if (s->Type == TileType::Sword) d += grusk_->GetWeaponTileDamage();
            if (s->Type == TileType::SwordMagic) d += 5 * grusk_->GetWeaponTileDamage();
            if (s->Type == TileType::Enemy && !enemySeen) {
                d += grusk_->Damage_ACT;
                enemySeen = true;
            }
        }
        return enemySeen ? d : 0;
    }

    // One turn, the game's own: the chain is released and the turn resolution attacks its
    // enemies, collects the rest into gains, refills the board, lets the awake enemies strike
    // and use their skills, advances the turn and ages the tiles.
    void PlayTurn() {
        std::vector<Shape*> chain = OrdinaryChain();
        ASSERT_FALSE(chain.empty()) << "a chain of three is always possible";
        sm->SetState(GameState::Animating);
        eng::RunInline(grusk::PlayTurn(*sm, chain, presenter));
        Idle();
        // No dialog stands in this board's scene, so the player's choices are taken here in
        // the gate's order: the level-up dialog's first offer, then the shop's and the loot
        // bag's best card by the rule below, each drawn and stored as its panel would.
        for (int i = 0; i < 10 && gm->HasLevelUp(); ++i) {
            // Of the dialog's four, a skill that works by itself: this player uses none.
            const auto offer = LevelUpOffer::Draw(
                grusk_->GetSkillsReadyForLevelup(grusk_->MakeSkillContext()), world.random());
            Skill::iSkill* chosen = offer.empty() ? nullptr : offer.front();
            for (Skill::iSkill* s : offer)
                if (!s->IsActive()) {
                    chosen = s;
                    break;
                }
            sm->LevelUpDone(chosen);
        }
        for (int i = 0; i < 10 && gm->HasEnoughToShop(); ++i) {
            const ShopOffers offers = Offers::OpenShop(*grusk_, gm->values, world.random());
            const ShopOffer* best = nullptr;
            for (const ShopOffer& card : offers)
                if (!card.Empty() && (!best || Worth(card) > Worth(*best))) best = &card;
            gm->values.offeredShopItems.clear();
            ++purchases;
            const ShopOffer chosen = best ? *best : ShopOffer{};
            sm->ShoppingDone(chosen.item, chosen.bonus);
        }
        for (int i = 0; i < 10 && gm->HasEnoughToLoot(); ++i) {
            const LootOffers offers = Offers::OpenLoot(*grusk_, loot, gm->values, world.random());
            const LootOffer* best = nullptr;
            for (const LootOffer& card : offers)
                if (!card.Empty() && (!best || Worth(card.bonus) > Worth(best->bonus)))
                    best = &card;
            gm->values.offeredPowerUps.clear();
            if (!best) break;  // nothing to take: the bag stays full, as in the game
            ++loots;
            sm->LootingDone(best->item, best->bonus);
        }
    }

    // The shop rule: a new item for an empty slot first (its armour or damage comes with a
    // whole new slot), then what adds damage, then armour, then anything.
    static int Worth(const ShopOffer& card) {
        if (!card.levelUp) return 100;
        switch (card.bonus.BonusType) {
            case ItemBonusType::IncreaseWeaponTileDamage:
                return 30 * card.bonus.Value;
            case ItemBonusType::IncreaseBaseDamage:
                return 12 * card.bonus.Value;
            case ItemBonusType::IncreaseMaxArmor:
                return 20 * card.bonus.Value;
            default:
                return 1;
        }
    }
    // The loot rule: health, then the bonuses that hurt or heal on every hit, then anything.
    static int Worth(const LootBonus& b) {
        switch (b.type) {
            case LootBonusType::HealthIncrease:
                return 50;
            case LootBonusType::LifeLeech:
            case LootBonusType::Spikes:
            case LootBonusType::IncreasedBaseDamage:
            case LootBonusType::PommelBlade:
                return 30;
            case LootBonusType::DeflectChance:
            case LootBonusType::StunChance:
                return 20;
            default:
                return 1;
        }
    }

    InstantPresenter presenter;
    DifficultyAI ai;
    LootManager loot;
    int purchases = 0, loots = 0;
};

// One Vigrun of a seed on its own fixture (a fresh world, board, Grusk and director).
class SeededVigrun final : public FirstWaves {
  public:
    void TestBody() override {}
    int Purchases() const { return purchases; }
    // Plays until wave `goal` begins or the Grusk dies; the wave reached.
    int Play(uint64_t seed, int goal) {
        world.random().Seed(seed);
        SetUpNewGrusk(*grusk_, GruskSetUpInput{}, world.random());
        sm->InitializeShapes();
        gm->values = GameValues{};
        grusk_->Health_ACT = grusk_->Health_MAX;
        grusk_->ResetArmor();
        Idle();
        while (gm->values.CurrentWave < goal && grusk_->Health_ACT > 0 && gm->values.Turn < 600)
            PlayTurn();
        return gm->values.CurrentWave;
    }
};

// A new Newbie with the default equipment, played by the scripted chains and taking the
// shop's, the loot bag's and the level-up dialog's offers by the rules above, over 20 seeds in
// four groups of five that run side by side.
//
// What the numbers allow: the Newbie starts with 60 health, 5 base damage and 4 per sword
// (3 and the club's 1); a shop visit costs 750 gold, 10% more each time, and a Vigrun collects
// some 3,000 to 6,000 gold before the third wave ends, so it buys 3 to 7 levels of +1 armour or
// +1 per sword; the loot bag's 750 loot is reached at most once by then. Every wave doubles
// the heroes' strength, and a new player's bosses are drawn from every kind with eight times
// their health. So the first wave is always won, about half of the Vigruns win the second,
// and wave 5 is out of reach for this player (none of the 20 seeds gets there): each group
// holds the first two with room for a few unlucky seeds, at least 8 of the 20 in all.
class FirstWavesOfSeeds : public ::testing::TestWithParam<uint64_t> {};

TEST_P(FirstWavesOfSeeds, ANewGruskWithRealChoicesWinsTheFirstWaves) {
    constexpr uint64_t kGroup = 5;
    int pastFirst = 0, pastSecond = 0;
    for (uint64_t seed = GetParam(); seed < GetParam() + kGroup; ++seed) {
        SeededVigrun vigrun;
        const int wave = vigrun.Play(seed, 3);
        pastFirst += wave >= 2;
        pastSecond += wave >= 3;
        EXPECT_GT(vigrun.Purchases(), 0) << "seed " << seed << " never bought in the shop";
    }
    EXPECT_EQ(pastFirst, 5);
    EXPECT_GE(pastSecond, 2);
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, FirstWavesOfSeeds, ::testing::Values(1, 6, 11, 16),
                         [](const auto& info) {
                             return "seeds" + std::to_string(info.param) + "to" +
                                    std::to_string(info.param + 4);
                         });

}  // namespace
}  // namespace grusk::test
