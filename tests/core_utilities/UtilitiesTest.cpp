// The shared helpers: random picks from the gameplay stream, tile geometry, angles, text
// splicing and encoding, escaping for web addresses, elapsed-time texts, the rotation query.
#include <gtest/gtest.h>

#include <set>

#include "I18nTestBed.h"
#include "core/Utilities.h"
#include "shell/i18n/TimeAgo.h"
#include "tile/BoardGeometry.h"
#include "tile/Shape.h"

namespace grusk::testing {
namespace {

// Builds tiles for the geometry tests and owns them until the test ends; the tests for elapsed
// time use the same fixture for its language setup.
class UtilitiesTest : public I18nTestBed {
  protected:
    // The pointer stays good while more tiles are added: the vector may move its unique_ptrs, but
    // the shapes themselves stay where they are. This lets one expression call Tile several times.
    const Shape* Tile(int column, int row, int width = 1, int height = 1) {
        auto& s = *tiles.emplace_back(std::make_unique<Shape>());
        s.Column = column;
        s.Row = row;
        s.Width = width;
        s.Height = height;
        return &s;
    }
    std::vector<std::unique_ptr<Shape>> tiles;
};

TEST_F(UtilitiesTest, RandomDrawsEveryIndexFromTheGivenStream) {
    const std::vector<std::string> lines = {"a", "b", "c"};
    // Two generators with one seed run in step, so b predicts what a will draw as long as each
    // pick costs the same number of draws.
    eng::Random a(7), b(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string pick = Utilities::Random(a, lines);
        // The upper bound is exclusive: Range(0, 3) gives 0, 1 or 2, the valid indices of three
        // lines.
        EXPECT_EQ(pick, lines[static_cast<size_t>(b.Range(0, 3))]);  // one draw, same stream
        seen.insert(pick);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty list has no index to draw, so the pick is a null pointer and callers must expect
    // it.
    EXPECT_EQ(Utilities::Random(a, std::vector<const Shape*>{}), nullptr);
}

TEST_F(UtilitiesTest, NeighboursAndStraightLines) {
    struct Case {
        int c1, r1, c2, r2;
        bool neighbours, straight;
    };
    // A tile is its own neighbour, and touching at a corner is enough. A straight line is a shared
    // row, column or diagonal with a gap: (0,0) to (2,2) counts, (0,0) to (1,1) is too close, and
    // (0,0) to (2,1) is neither.
    const Case cases[] = {
        {2, 2, 2, 2, true, false},  {2, 2, 3, 3, true, false}, {2, 2, 1, 3, true, false},
        {0, 0, 2, 0, false, true},  {0, 0, 2, 2, false, true}, {0, 0, 1, 1, true, false},
        {0, 0, 2, 1, false, false}, {3, 0, 3, 5, false, true}, {5, 5, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        const Shape* a = Tile(c.c1, c.r1);
        const Shape* b = Tile(c.c2, c.r2);
        EXPECT_EQ(Utilities::AreNeighbors(a, b), c.neighbours) << c.c1 << c.r1 << c.c2 << c.r2;
        EXPECT_EQ(Utilities::InStraightLineAndNotNeighbours(a, b), c.straight)
            << c.c1 << c.r1 << c.c2 << c.r2;
    }
    const Shape* one = Tile(0, 0);
    // A missing tile on either side gives false rather than a crash.
    EXPECT_FALSE(Utilities::AreNeighbors(one, nullptr));
    EXPECT_FALSE(Utilities::InStraightLineAndNotNeighbours(nullptr, one));
    // A 2 by 2 tile anchored at column 1, row 3 covers columns 1-2 and rows 2-3.
    const Shape* big = Tile(1, 3, 2, 2);
    // Column 3, row 1 touches the big tile's corner at column 2, row 2, though it lies two columns
    // from the anchor. Column 4 leaves column 3 empty between them.
    EXPECT_TRUE(Utilities::AreNeighbors(big, Tile(3, 1)));
    EXPECT_FALSE(Utilities::AreNeighbors(big, Tile(4, 2)));
}

TEST_F(UtilitiesTest, ColumnsOfTilesAreDistinctInFirstOrder) {
    // The second tile is three wide and covers columns 1, 2 and 3; 3 is already listed, so it adds
    // 1 and 2. The tile at column 2 adds nothing, and the last one adds 0.
    EXPECT_EQ(Utilities::GetColumns({Tile(3, 0), Tile(1, 2, 3, 1), Tile(2, 5), Tile(0, 0)}),
              (std::vector<int>{3, 1, 2, 0}));
}

TEST(Utilities, RotationAndAngles) {
    // Positive degrees turn from the x axis towards the y axis. The results go through sine and
    // cosine, hence the tolerance.
    const eng::Vec2 r = Utilities::Rotated(eng::Vec2(1, 0), 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    const eng::Vec3 r3 = Utilities::Rotated(eng::Vec3(0, 2, 5), -90);
    EXPECT_NEAR(r3.x, 2, 1e-6);
    EXPECT_NEAR(r3.y, 0, 1e-6);
    // The turn is about the z axis, so z passes through unchanged and can be compared exactly.
    EXPECT_EQ(r3.z, 5);
    struct Case {
        eng::Vec2 to;
        float degrees;
    };
    // Straight left is 180 and not -180, angles below the x axis are negative, and two equal
    // points give 0 instead of an undefined angle.
    for (const Case& c : {Case{{0, -1}, -90}, Case{{-1, 0}, 180}, Case{{0, 0}, 0}, Case{{1, 1}, 45},
                          Case{{-1, -1}, -135}})
        EXPECT_NEAR(Utilities::AngleBetweenVector2({0, 0}, c.to), c.degrees, 1e-3)
            << c.to.x << "," << c.to.y;
    // The angle belongs to the step from the first point to the second, here (0, 1), not to the
    // two points seen from the origin.
    EXPECT_NEAR(Utilities::AngleBetweenVector2({2, 2}, {2, 3}), 90, 1e-3);
}

TEST(Utilities, SpliceTextBreaksEveryRunOfCharacters) {
    const std::string base64(120, 'Q');
    // A full run is followed by a break even at the very end of the text, so 120 characters in
    // runs of 60 end with one. A shorter last run, like the "e" below, gets none.
    EXPECT_EQ(Utilities::SpliceText(base64, 60),
              std::string(60, 'Q') + "\n" + std::string(60, 'Q') + "\n");
    EXPECT_EQ(Utilities::SpliceText("abcde", 2), "ab\ncd\ne");
    // Existing line breaks start a new run.
    EXPECT_EQ(Utilities::SpliceText("ab\nabc", 3), "ab\nabc\n");
    // A character of several bytes counts once and is never cut.
    EXPECT_EQ(Utilities::SpliceText("äöüß", 2), "äö\nüß\n");
}

TEST(Utilities, Base64OfUtf8TextRoundTrips) {
    // Five bytes leave two over after the first group of three, hence one "=". The umlaut is two
    // bytes in UTF-8 and is padded the same way.
    EXPECT_EQ(Utilities::Base64Encode("Grusk"), "R3J1c2s=");
    EXPECT_EQ(Utilities::Base64Encode("ü"), "w7w=");
    EXPECT_EQ(Utilities::Base64Decode("R3J1c2s="), "Grusk");
    // Bad input gives no value at all, which keeps it apart from a text that decodes to nothing.
    EXPECT_EQ(Utilities::Base64Decode("not base64!"), std::nullopt);
}

TEST(Utilities, EscapingKeepsTranslatedTextFromChangingAnAddress) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Letters, digits and - _ . ~ stay as they are. A space becomes %20, never a plus, and a
    // letter of several bytes gets one escape per byte. A percent sign is escaped too, so "%41"
    // decoded once is "%41" again and not "A".
    const Case cases[] = {
        {"Grusk-1_a.b~", "Grusk-1_a.b~"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"../../etc/passwd?x#y", "..%2F..%2Fetc%2Fpasswd%3Fx%23y"},
        {"Größe", "Gr%C3%B6%C3%9Fe"},
        {"%41", "%2541"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::EscapeDataString(c.text), c.escaped) << c.text;
}

TEST_F(UtilitiesTest, ElapsedTimeTakesTheUnitOfItsRange) {
    Make();
    struct Case {
        long long diff;
        const char* text;
    };
    // The pairs sit on both sides of each change of unit. Division cuts off: 7259 / 60 is 120
    // minutes, and 7260, which would be 121, turns into 2 hours. In the same way 49 hours become 2
    // days, 15 days 2 weeks and 53 weeks 1 year. A year is counted as 52 weeks, 31449600 seconds,
    // so 94348800 is exactly 3.
    const Case cases[] = {
        {0, "0 seconds ago"},
        {1, "1 second ago"},
        {120, "120 seconds ago"},
        {121, "2 minutes ago"},
        {7259, "120 minutes ago"},
        {7260, "2 hours ago"},
        {176399, "48 hours ago"},
        {176400, "2 days ago"},
        {1295999, "14 days ago"},
        {1296000, "2 weeks ago"},
        {31449600, "52 weeks ago"},
        {32054399, "52 weeks ago"},
        {32054400, "1 year ago"},
        {94348800, "3 years ago"},
        // Beyond an int: counted wide, never wrapped.
        {5000000000000000000LL, "158984533984 years ago"},
        {9223372036854775807LL, "293274701009 years ago"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::SecondsDiffToText(c.diff), c.text) << c.diff;
}

TEST_F(UtilitiesTest, AnElapsedTimeInTheFutureReadsAsNow) {
    // A server's clock ahead of ours, or a bad timestamp: never a negative count, never one
    // wrapped around an int.
    Make();
    // The last value is the smallest long long. It is written as a subtraction because its
    // positive digits alone do not fit the type, and for the same reason it cannot be negated.
    for (long long diff : {-1LL, -5LL, -5000000000LL, -9223372036854775807LL - 1})
        EXPECT_EQ(Utilities::SecondsDiffToText(diff), "0 seconds ago") << diff;
}

// The failure is remembered behind Utilities' own functions and not in an object made here, so the
// throwing query has to come after the two that must still be asked.
TEST(Utilities, AFailedRotationQueryIsNeverAskedAgain) {
    int asked = 0;
    EXPECT_FALSE(Utilities::DeviceAutoRotationIsOn([&] {
        ++asked;
        return 0;
    }));
    EXPECT_TRUE(Utilities::DeviceAutoRotationIsOn([&] {
        ++asked;
        return 1;
    }));
    // A query that throws reads as rotation being on, and the failure is noted.
    EXPECT_TRUE(Utilities::DeviceAutoRotationIsOn([&]() -> int {
        ++asked;
        throw std::runtime_error("no setting");
    }));
    EXPECT_TRUE(Utilities::RotationCheckFailed());
    // This query would answer 0, so the true result shows that the failure decided it and not the
    // device.
    EXPECT_TRUE(Utilities::DeviceAutoRotationIsOn([&] {
        ++asked;
        return 0;
    }));
    // The counter goes up before the throw, so the failed query is counted and only the fourth is
    // missing.
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace grusk::testing
