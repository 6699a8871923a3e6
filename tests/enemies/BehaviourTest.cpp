// The behaviours' own rules against a board that only records what it is asked: when a
// count fires and restarts, what stops it for good, and an enemy set up anew in the middle of
// its own pass.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/behaviours/Growing.h"
#include "enemies/behaviours/Shuffling.h"
#include "enemies/behaviours/Spellcasting.h"
#include "enemies/behaviours/Summoning.h"
#include "enemies/behaviours/Transforming.h"
#include "engine/core/Random.h"

namespace grusk {
namespace {

// Lets behaviours run without a real board: most requests leave a word in calls, so a test sees
// what was asked and in which order. The fixed seed makes random choices the same on each run.
// SpitAcid and FuseBurns leave no word, so a test that counts calls cannot see them.
struct RecordingBoard final : BehaviourBoard {
    eng::Random rng{3};
    // The answer to all three summon requests. A refused request is still recorded, so calls
    // counts attempts, not successes.
    bool room = true;
    std::vector<std::string> calls;
    eng::Random& random() override { return rng; }
    bool SummonNextTo(Enemy&, EnemyType, SoundEffects, bool) override {
        calls.push_back("summon");
        return room;
    }
    bool SummonReplacingNextTo(Enemy&, EnemyType, TileType, SoundEffects) override {
        calls.push_back("replace");
        return room;
    }
    bool SummonElementalNextTo(Enemy&) override {
        calls.push_back("elemental");
        return room;
    }
    void Flee(Enemy&) override { calls.push_back("flee"); }
    // Really sets the enemy up anew, which replaces the behaviour list while UpdateBehaviours is
    // still walking through it. Boss, high risk and strong carry over.
    void Transform(Enemy& e, EnemyType into) override {
        calls.push_back("transform");
        e.SetTypeTo(into, 1.0f, 1.0f, e.IsBoss(), e.highRisk, e.strong);
    }
    void WentBerserk(Enemy&) override { calls.push_back("berserk"); }
    void DamageIncreased(Enemy&) override { calls.push_back("damage"); }
    float CastRandomSpell(Enemy&) override {
        calls.push_back("spell");
        return 1;
    }
    bool SwapAtDistance(Enemy&, int distance, bool vertical) override {
        calls.push_back("swap");
        swaps.emplace(distance, vertical);
        return true;
    }
    // A set, so hundreds of swaps shrink to the distinct pairs of signed distance and direction.
    std::set<std::pair<int, bool>> swaps;
    void SwapRandomTiles(Enemy&, int, SoundEffects, bool) override { calls.push_back("swaps"); }
    float SpitAcid(Enemy&, int) override { return 0.55f; }
    void FuseBurns(Enemy&, int) override {}
    void BlowUp(Enemy&, int, int, int) override { calls.push_back("blast"); }
    bool StillOnBoard(const Enemy&) const override { return true; }
};

TEST(EnemyBehaviours, ACountFiresInItsPhaseAndAgainEveryCountAfter) {
    RecordingBoard board;
    Enemy watch;
    watch.SetTypeTo(EnemyType::CityWatch, 1.0f, 1.0f, false, false, false);
    std::vector<int> fired;
    for (int phase = 1; phase <= 12; ++phase) {
        const size_t before = board.calls.size();
        watch.UpdateBehaviours(board);
        // A firing shows only as growth of the log, so the size before the pass is compared with
        // the size after it.
        if (board.calls.size() > before) fired.push_back(phase);
    }
    // The count of 4 runs out in the fourth pass itself and starts over at once: a late firing
    // would give 5, and a lost phase at the restart would give 4, 9.
    EXPECT_EQ(fired, (std::vector<int>{4, 8, 12}));
}

// A shuffle moves its enemy 1 to its kind's distance away, up, down, left or right: never
// in place and never one step further.
TEST(EnemyBehaviours, AShuffleReachesEveryDistanceUpToItsKindsAndNoFurther) {
    struct Case {
        EnemyType kind;
        int distance;
    } cases[] = {{EnemyType::Thief, 1}, {EnemyType::Monkey, 2}, {EnemyType::Assassin, 3}};
    for (const Case& c : cases) {
        Enemy e;
        e.SetTypeTo(c.kind, 1.0f, 1.0f, false, false, false);
        // Searched by class because the position differs: the thief's list starts with its gold
        // theft. The pointer is borrowed from the enemy's list.
        ShufflePositionBehaviour* shuffle = nullptr;
        for (auto& b : e.behaviours)
            if (auto* s = dynamic_cast<ShufflePositionBehaviour*>(b.get())) shuffle = s;
        ASSERT_NE(shuffle, nullptr) << static_cast<int>(c.kind);
        RecordingBoard board;
        // Fire is called directly, so no countdown is in the way. The assassin has the most
        // outcomes, 3 distances by 2 signs by 2 directions, which is 12; 400 tries leave ample
        // room to meet each.
        for (int i = 0; i < 400; ++i) shuffle->Fire(board);
        // Distance 1 gives four pairs, 1 and -1 both across and upright. Comparing whole sets
        // catches a missing move as well as a distance of 0 or one too far.
        std::set<std::pair<int, bool>> expected;
        for (int d = 1; d <= c.distance; ++d)
            for (bool vertical : {false, true}) {
                expected.emplace(d, vertical);
                expected.emplace(-d, vertical);
            }
        EXPECT_EQ(board.swaps, expected) << static_cast<int>(c.kind);
    }
}

TEST(EnemyBehaviours, WithoutRoomSomeTryAgainAndSomeStopForGood) {
    struct Case {
        EnemyType kind;
        bool boss;
        int firesInTwelve;
    };
    // Countdown 4 for each: a summon of a kind restarts without room; elementals (a boss
    // summoner counts 2) and a mercenary boss's hire stop at the first miss.
    const Case cases[] = {
        {EnemyType::Bailiff, false, 3},
        {EnemyType::Summoner, false, 1},
        {EnemyType::Summoner, true, 1},
        {EnemyType::Mercenary, true, 1},
    };
    for (const Case& c : cases) {
        RecordingBoard board;
        board.room = false;
        Enemy e;
        e.SetTypeTo(c.kind, 1.0f, 1.0f, c.boss, false, false);
        for (int phase = 0; phase < 12; ++phase) e.UpdateBehaviours(board);
        EXPECT_EQ(static_cast<int>(board.calls.size()), c.firesInTwelve)
            << EnemyTypeName(c.kind) << (c.boss ? " boss" : "");
    }
}

TEST(EnemyBehaviours, ASpellRestartsItsCountAndABerserkerNeverGoesTwice) {
    RecordingBoard board;
    Enemy mage;
    // The fourth argument makes this a boss, whose count is 2 where an ordinary mage's is 4. Six
    // passes therefore give three spells, in passes 2, 4 and 6.
    mage.SetTypeTo(EnemyType::Mage, 1.0f, 1.0f, true, false, false);
    for (int phase = 0; phase < 6; ++phase) mage.UpdateBehaviours(board);
    EXPECT_EQ(board.calls, (std::vector<std::string>{"spell", "spell", "spell"}));

    RecordingBoard other;
    Enemy berserker;
    berserker.SetTypeTo(EnemyType::Berserker, 1.0f, 1.0f, false, false, false);
    // Set by hand after SetTypeTo, which would overwrite them, so that the outcome does not depend
    // on the kind's own numbers.
    berserker.Health = 9;
    berserker.Damage = 3;
    for (int phase = 0; phase < 12; ++phase) berserker.UpdateBehaviours(other);
    // A count of 4 would fire three times in twelve passes if it restarted. Once is right: health
    // drops from 9 to 1, damage rises from 3 to 6, and later passes leave both alone.
    EXPECT_EQ(other.calls, (std::vector<std::string>{"berserk"}));
    EXPECT_EQ(berserker.Health, 1);
    EXPECT_EQ(berserker.Damage, 6);
}

TEST(EnemyBehaviours, AnEnemySetUpAnewInItsOwnPassEndsThePassAndKeepsItsNewList) {
    RecordingBoard board;
    Enemy shaman;
    shaman.SetTypeTo(EnemyType::Shaman, 1.0f, 1.0f, false, false, false);
    // Behind the transformation, a behaviour that must not run in this pass.
    shaman.AddBehaviour(std::make_unique<DamageIncrease>(1, 5));
    // With each count at 1, both behaviours are due in the next pass, so only the end of the pass
    // can keep the second from running.
    for (auto& b : shaman.behaviours)
        if (auto* c = dynamic_cast<CountdownBehaviour*>(b.get())) c->Countdown = 1;
    const int damage = shaman.Damage;
    // The result is the transformation's alone; nothing behind it in the old list adds to it.
    EXPECT_FLOAT_EQ(shaman.UpdateBehaviours(board), 0.5f);
    EXPECT_EQ(board.calls, (std::vector<std::string>{"transform"}));
    EXPECT_NE(shaman.TypeOfEnemy, EnemyType::Shaman);
    // The new list must belong to this enemy; a behaviour with another owner would act on the
    // wrong one.
    for (const auto& b : shaman.behaviours) EXPECT_EQ(b->enemy, &shaman);
    // Had the old DamageIncrease still run, damage would be the shaman's plus 5.
    EXPECT_NE(shaman.Damage, damage + 5);
}

TEST(EnemyBehaviours, CountsAndNumbersComeBackFromTheCellAndBadPiecesAreRefused) {
    Enemy archer;
    archer.SetTypeTo(EnemyType::ChineseArcher, 1.0f, 1.0f, false, false, false);
    // A cast to a reference throws when the class is wrong, so the test fails here instead of
    // going on with a null pointer.
    auto& gain = dynamic_cast<DamageIncrease&>(*archer.behaviours.at(0));
    // An ordinary archer starts at 2, so a 1 after loading can only have come from the text.
    gain.Countdown = 1;
    gain.Amount = 7;
    const std::string text = archer.ToSaveString();
    Enemy back;
    ASSERT_TRUE(back.FromSaveString(text));
    auto& read = dynamic_cast<DamageIncrease&>(*back.behaviours.at(0));
    EXPECT_EQ(read.Countdown, 1);
    EXPECT_EQ(read.Amount, 7);
    // The running count and the count it restarts from are separate: the first was saved at 1, the
    // second is still 2.
    EXPECT_EQ(read.DefaultCountdown, 2);

    // Everything before the first # is the enemy's own record. It is kept valid so that only the
    // behaviour piece behind it can be the cause of a refusal.
    const std::string record = text.substr(0, text.find('#'));
    // Not JSON at all, JSON that is no object, and a count of 1e12, which does not fit an int.
    // Each piece ends with ~.
    for (const std::string& piece :
         {std::string("nope~"), std::string("[1]~"), std::string(R"({"Countdown":1e12}~)")}) {
        Enemy copy = back;
        EXPECT_FALSE(copy.FromSaveString(record + "#" + piece + "##----,----,----")) << piece;
        // A refused text changes nothing: the copy still saves exactly as before, with no
        // half-read fields.
        EXPECT_EQ(copy.ToSaveString(), back.ToSaveString());
    }
}

}  // namespace
}  // namespace grusk
