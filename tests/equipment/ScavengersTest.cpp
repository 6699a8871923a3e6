// The scavengers' haul on a clock the test sets: due at once for a new player, not a second
// early, once however long the wait, never twice and never shut for ever when the clock is
// set back; and the fortune cookies' deck: each text once, a new deck when it runs out, new
// texts joining a stored deck, a damaged file replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "../progression/ProgressionFixture.h"
#include "engine/core/Random.h"
#include "progression/Fez.h"
#include "progression/Scavengers.h"

namespace grusk::test {
namespace {

using namespace ScavengerManager;

struct Clock {
    std::int64_t now = 1'700'000'000;
    UnixClock fn() {
        return [this] { return now; };
    }
};

TEST(Scavengers, AHaulComesOncePerWaitOnTheGivenClock) {
    WriteRoot root;
    Clock clock;
    eng::Random random(5);
    Scavengers s(&root.files(), clock.fn());
    s.Load();
    ASSERT_TRUE(s.Due()) << "a new player's first haul is due at once";
    ASSERT_TRUE(s.Collect(random, false, false));
    EXPECT_FALSE(s.Collect(random, false, false)) << "never twice";

    struct Step {
        const char* name;
        std::int64_t advance;  // seconds since the last step
        bool due;
        std::int64_t left;
    } steps[] = {
        {"early", 17999, false, 1},
        {"on time", 1, true, 0},
        {"twice the interval later", 18000, true, 0},
    };
    for (const Step& st : steps) {
        clock.now += st.advance;
        Scavengers reread(&root.files(), clock.fn());  // a new start of the program
        reread.Load();
        EXPECT_EQ(reread.Due(), st.due) << st.name;
        EXPECT_EQ(reread.SecondsLeft(), st.left) << st.name;
    }
    ASSERT_TRUE(s.Collect(random, false, false)) << "a long wait still pays one haul";
    EXPECT_FALSE(s.Due());
    EXPECT_EQ(s.SecondsLeft(), 18000);
    EXPECT_EQ(Countdown(s.SecondsLeft()), "05:00:00");
    EXPECT_EQ(Countdown(3725), "01:02:05");
}

TEST(Scavengers, AClockSetBackNeitherPaysTwiceNorShutsTheChestForEver) {
    WriteRoot root;
    Clock clock;
    eng::Random random(5);
    Scavengers s(&root.files(), clock.fn());
    s.Load();
    ASSERT_TRUE(s.Collect(random, false, true));  // with the blueprint: a wait of 9000
    clock.now -= 86400 * 30;                      // a month back
    EXPECT_FALSE(s.Due());
    EXPECT_EQ(s.SecondsLeft(), 9000) << "one wait from now, not a month and more";
    clock.now += 9000;
    EXPECT_TRUE(s.Due());

    // A file from the future reads the same after a restart.
    WriteRoot other;
    {
        std::ofstream(other.path() / kFile)
            << R"({"TimeBetweenCollections":18000,"lastCollected":0,"lastCollectedString":"99999999999"})";
    }
    Scavengers future(&other.files(), clock.fn());
    future.Load();
    EXPECT_FALSE(future.Due());
    EXPECT_EQ(future.SecondsLeft(), 18000);
    clock.now += 18000;
    EXPECT_TRUE(future.Due());
}

TEST(Scavengers, TheFileReadsAsTheGameWritesIt) {
    const std::int64_t now = 1000;
    struct Case {
        const char* text;
        std::optional<std::int64_t> lastCollected;
        std::int64_t wait;
    } cases[] = {
        {R"({"TimeBetweenCollections":9000,"lastCollected":5,"lastCollectedString":"700"})", 700,
         9000},
        {R"({"TimeBetweenCollections":18000,"lastCollected":5,"lastCollectedString":""})", now,
         18000},
        {R"({"TimeBetweenCollections":18000,"lastCollected":5,"lastCollectedString":"x1"})", 5,
         18000},
        {R"({"TimeBetweenCollections":-4,"lastCollected":5,"lastCollectedString":"6"})", 6, 18000},
        {"[1,2]", std::nullopt, 0},
        {"{broken", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto v = Values::Parse(c.text, now);
        ASSERT_EQ(v.has_value(), c.lastCollected.has_value()) << c.text;
        if (!v) continue;
        EXPECT_EQ(v->lastCollected, *c.lastCollected) << c.text;
        EXPECT_EQ(v->TimeBetweenCollections, c.wait) << c.text;
    }
    Values v;
    v.SetAsCollected(42);
    EXPECT_EQ(v.ToJson(),
              R"({"TimeBetweenCollections":18000,"lastCollected":42,"lastCollectedString":"42"})");
}

TEST(Scavengers, AHaulDrawsFiveToEightFezAndTheBlueprintAddsTwoOrThree) {
    eng::Random random(9);
    int tentacles = 0;
    std::set<int> plain, more;
    for (int i = 0; i < 2000; ++i) {
        const Result r = DrawHaul(random, false);
        plain.insert(r.Fezes);
        tentacles += r.Tentacles;
        more.insert(DrawHaul(random, true).Fezes);
    }
    EXPECT_EQ(plain, (std::set<int>{5, 6, 7, 8}));
    EXPECT_EQ(*more.begin(), 7);
    EXPECT_EQ(*more.rbegin(), 11);
    EXPECT_GT(tentacles, 100);
    EXPECT_LT(tentacles, 320);

    WriteRoot root;
    auto prefs = root.OpenPrefs();
    AddToCurrencies(*prefs, {6, 1});
    auto again = root.OpenPrefs();
    EXPECT_EQ(Fez::Read(*again), 6);
    EXPECT_EQ(again->GetInt("TENTACLES"), 1);
}

TEST(FortuneCookies, EveryTextComesOnceBeforeAnyRepeats) {
    WriteRoot root;
    eng::Random random(2);
    FortuneCookie::Deck deck(&root.files());
    deck.Load(4, random);
    std::set<int> first;
    for (int i = 0; i < 4; ++i) first.insert(deck.GetCookieID(4, random));
    EXPECT_EQ(first, (std::set<int>{0, 1, 2, 3}));
    deck.GetCookieID(4, random);  // the fifth press deals a new deck
    ASSERT_TRUE(deck.data());
    EXPECT_EQ(deck.data()->cookiesToShow.size(), 3u);

    // The list grows from 4 to 6: the stored deck gains 4 and 5 once each.
    FortuneCookie::Deck grown(&root.files());
    grown.Load(6, random);
    auto cards = grown.data()->cookiesToShow;
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(grown.data()->numberOfCookies, 6);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), 4), 1);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), 5), 1);
    EXPECT_EQ(cards.size(), 5u);
}

TEST(FortuneCookies, ADamagedDeckIsReplacedByANewOneAtOnce) {
    WriteRoot root;
    { std::ofstream(root.path() / FortuneCookie::kFile) << "{\"cookiesToShow\": [1, 2"; }
    eng::Random random(2);
    FortuneCookie::Deck deck(&root.files());
    deck.Load(5, random);
    ASSERT_TRUE(deck.data());
    EXPECT_EQ(deck.data()->cookiesToShow.size(), 5u);
    std::ifstream in(root.path() / FortuneCookie::kFile);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto back = FortuneCookie::Data::Parse(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->numberOfCookies, 5);
    EXPECT_EQ(text.back(), '}') << "no line end";
}

}  // namespace
}  // namespace grusk::test
