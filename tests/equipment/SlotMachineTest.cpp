// The slot machine: what a spin pays and where its texts stand, a spin's price, spin-all as
// many spins as both the spins and the Fez allow, the reels' scrolling maths, and the
// bonuses and spins cleared once the next Vigrun is past its first turn.
#include <gtest/gtest.h>

#include "../progression/ProgressionFixture.h"
#include "engine/core/Random.h"
#include "player/Monster.h"
#include "progression/Fez.h"
#include "progression/SlotMachine.h"

namespace grusk::test {
namespace {

using namespace Machine;
using S = SlotValue;

TEST(SlotMachine, ASpinPaysEachKindByItsTierAtSuccessiveReels) {
    struct Case {
        const char* name;
        Faces faces;
        int fez;
        std::vector<std::tuple<BonusType, int, int>> wins;  // kind, amount, reel
    } cases[] = {
        {"gold, gold, armour",
         {S::SLOT_GOLD, S::SLOT_GOLD, S::SLOT_ARMOR},
         0,
         {{BonusType::START_GOLD, 500, 0}, {BonusType::START_ARMOR, 1, 1}}},
        {"three gold",
         {S::SLOT_GOLD, S::SLOT_GOLD, S::SLOT_GOLD},
         0,
         {{BonusType::START_GOLD, 1000, 0}}},
        {"three Fez: the jackpot, no bonus", {S::SLOT_FEZ, S::SLOT_FEZ, S::SLOT_FEZ}, 20, {}},
        {"two Fez win nothing beside the loot",
         {S::SLOT_FEZ, S::SLOT_LOOT, S::SLOT_FEZ},
         0,
         {{BonusType::START_LOOT, 200, 0}}},
        {"one of each in the test order",
         {S::SLOT_DAMAGE, S::SLOT_HEALTH, S::SLOT_XP},
         0,
         {{BonusType::START_XP, 200, 0},
          {BonusType::HEALTH_PLUS, 5, 1},
          {BonusType::EXTRA_DAMAGE, 1, 2}}},
        {"two health, three damage tiers",
         {S::SLOT_HEALTH, S::SLOT_HEALTH, S::SLOT_DAMAGE},
         0,
         {{BonusType::HEALTH_PLUS, 15, 0}, {BonusType::EXTRA_DAMAGE, 1, 1}}},
    };
    for (const Case& c : cases) {
        WriteRoot root;
        auto prefs = root.OpenPrefs();
        Fez::Add(*prefs, 1);
        Accounts machine(*prefs);
        ASSERT_TRUE(machine.PaySpin());
        const Payout p = machine.Collect(c.faces);
        EXPECT_EQ(p.fez, c.fez) << c.name;
        ASSERT_EQ(p.wins.size(), c.wins.size()) << c.name;
        for (size_t i = 0; i < p.wins.size(); ++i) {
            const auto [type, amount, reel] = c.wins[i];
            EXPECT_EQ(p.wins[i].type, type) << c.name;
            EXPECT_EQ(p.wins[i].amount, amount) << c.name;
            EXPECT_EQ(p.wins[i].reel, reel) << c.name;
        }
        // What the store holds after a restart of the program.
        auto again = root.OpenPrefs();
        EXPECT_EQ(Fez::Read(*again), c.fez) << c.name << ": the spin cost the one Fez";
        EXPECT_EQ(SpinsLeft(*again), 9) << c.name;
        for (const auto& [type, amount, reel] : c.wins)
            EXPECT_EQ(StoredBonus(*again, type), amount) << c.name;
    }
}

TEST(SlotMachine, WinsAddUpUnderOneKeyPerKind) {
    WriteRoot root;
    auto prefs = root.OpenPrefs();
    Fez::Add(*prefs, 5);
    Accounts machine(*prefs);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(machine.PaySpin());
        machine.Collect({S::SLOT_LOOT, S::SLOT_ARMOR, S::SLOT_ARMOR});
    }
    EXPECT_EQ(prefs->GetInt("BONUS/LOOT"), 400);
    EXPECT_EQ(prefs->GetInt("BONUS/ARMOR"), 6);
    EXPECT_EQ(ToSaveString(static_cast<BonusType>(9)), "???");
}

TEST(SlotMachine, ASpinNeedsAFezAndASpinLeft) {
    WriteRoot root;
    auto prefs = root.OpenPrefs();
    Accounts machine(*prefs);
    EXPECT_FALSE(machine.PaySpin()) << "no Fez";
    Fez::Add(*prefs, 3);
    prefs->SetInt(NUMBER_OF_SPINS_KEY, 0);
    EXPECT_FALSE(machine.PaySpin()) << "no spins";
    EXPECT_EQ(Fez::Read(*prefs), 3) << "a refused spin costs nothing";
}

TEST(SlotMachine, SpinAllSpendsAsManySpinsAsBothTheSpinsAndTheFezAllow) {
    struct Case {
        int spins, fez, spun;
    } cases[] = {{3, 1, 1}, {10, 4, 4}, {2, 9, 2}, {0, 5, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        WriteRoot root;
        auto prefs = root.OpenPrefs();
        prefs->SetInt(NUMBER_OF_SPINS_KEY, c.spins);
        Fez::Add(*prefs, c.fez);
        Accounts machine(*prefs);
        EXPECT_EQ(machine.SpinAllCount(), c.spun);
        eng::Random random(11);
        const auto payouts = machine.SpinAll(random);
        ASSERT_EQ(static_cast<int>(payouts.size()), c.spun);
        int jackpots = 0;
        for (const auto& p : payouts) jackpots += p.fez;
        auto again = root.OpenPrefs();
        EXPECT_EQ(SpinsLeft(*again), c.spins - c.spun);
        EXPECT_EQ(Fez::Read(*again), c.fez - c.spun + jackpots);
    }
    // Three Fez in spin-all pay what they pay in an animated spin.
    EXPECT_EQ(Evaluate({S::SLOT_FEZ, S::SLOT_FEZ, S::SLOT_FEZ}).fez, kFezJackpot);
}

TEST(SlotMachine, TheFirstTurnTakesTheBonusesAndGivesTenSpins) {
    WriteRoot root;
    auto prefs = root.OpenPrefs();
    prefs->SetInt(NUMBER_OF_SPINS_KEY, 2);
    AddBonus(*prefs, BonusType::START_GOLD, 500);
    Monster::ClearBuffMachineBonus(*prefs);
    auto again = root.OpenPrefs();
    EXPECT_EQ(SpinsLeft(*again), 10);
    EXPECT_FALSE(again->HasKey("BONUS/GOLD"));
}

TEST(SlotMachine, AReelShowsTheSymbolItWasSetOrSnappedToAndWrapsWithoutAJump) {
    Reel reel;  // entries 300 high in a window of 400: a gap of 50
    ASSERT_FLOAT_EQ(reel.Gap(), 50);
    for (int k = 0; k < kSymbols; ++k) {
        reel.SetCurrentElement(k);
        EXPECT_EQ(reel.CurrentElement(), k);
        reel.y = reel.SnapTarget(k);
        EXPECT_EQ(reel.CurrentElement(), k);
    }
    reel.SetCurrentElement(8);
    EXPECT_EQ(reel.CurrentElement(), 1) << "set wraps by the number of symbols";
    // At the wrap the strip jumps back by whole symbols: the same symbol stays in view.
    reel.y = reel.WrapValue();
    reel.speed = 0;
    const int shown = reel.CurrentElement();
    reel.Advance(1.0f / 60);
    EXPECT_LT(reel.y, reel.WrapValue());
    EXPECT_EQ(reel.CurrentElement(), shown);
    // A stopped reel below the wrap does not move.
    const float y = reel.y;
    reel.Advance(1);
    EXPECT_EQ(reel.y, y);
    reel.speed = 500;
    reel.Advance(0.1f);
    EXPECT_FLOAT_EQ(reel.y, y + 50);
}

}  // namespace
}  // namespace grusk::test
