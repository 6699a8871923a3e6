/*
 * Checks the engine's JSON helpers through Record, a type that fills itself with json::Read, one
 * call per key. Its members start with distinctive values, so a test can tell a field that was
 * read from one left alone. The rule under test is that an absent key changes nothing silently,
 * while a value that does not fit changes nothing and logs one line. Further tests cover parsing
 * of broken text and the text that Dump writes.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/core/Json.h"

using services_test::LogCapture;
namespace json = eng::json;

namespace {

enum class Slot { Helmet = 0, Armor = 1, Weapon = 2 };

struct Avatar {
    int project = 3;
    std::string filename = "default";
    void ReadJson(const json::Json& j) {
        json::Read(j, "project", project);
        json::Read(j, "filename", filename);
    }
};

struct Record {
    int result = -1;
    std::int64_t timestamp = 7;
    float speed = 1.5f;
    bool linked = true;
    std::string message = "unchanged";
    Slot slot = Slot::Armor;
    std::vector<int> counts{1, 2};
    Avatar avatar;

    // A nested type takes part by having a ReadJson of its own, as Avatar does. It is read in
    // place, so avatar keys that are absent keep their values too.
    void ReadJson(const json::Json& j) {
        json::Read(j, "result", result);
        json::Read(j, "timestamp", timestamp);
        json::Read(j, "speed", speed);
        json::Read(j, "linked", linked);
        json::Read(j, "message", message);
        // The check is needed because a C++ enum can hold numbers that name no enumerator; 9 would
        // otherwise become a Slot.
        json::Read(j, "slot", slot, [](Slot s) { return s >= Slot::Helmet && s <= Slot::Weapon; });
        json::Read(j, "counts", counts);
        json::Read(j, "avatar", avatar);
    }
};

Record ReadRecord(const std::string& text) {
    Record r;
    // The parse result is dereferenced unchecked, so callers must pass valid JSON.
    r.ReadJson(*json::Parse(text));
    return r;
}

}  // namespace

TEST(JsonTest, PresentKeysAreReadAndAbsentOnesKeepTheirValues) {
    Record r = ReadRecord(R"({"result": 0, "speed": 2, "slot": 2, "counts": [], "extra": {"x": 1},
                              "avatar": {"filename": "ork"}})");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.speed, 2.0f);
    EXPECT_EQ(r.slot, Slot::Weapon);
    EXPECT_TRUE(r.counts.empty());
    EXPECT_EQ(r.avatar.filename, "ork");
    EXPECT_EQ(r.avatar.project, 3);
    EXPECT_EQ(r.timestamp, 7);
    EXPECT_TRUE(r.linked);
    EXPECT_EQ(r.message, "unchanged");
}

struct WrongType {
    const char* json;
};

class JsonWrongTypeTest : public ::testing::TestWithParam<WrongType> {};

// Compares with a fresh Record, so the bad key and its neighbours must all stay at their defaults.
// For [1, "2"] the list must remain {1, 2}; keeping the readable first element would give {1}.
TEST_P(JsonWrongTypeTest, IsSkippedWithOneLogLine) {
    LogCapture log;
    Record r = ReadRecord(GetParam().json);
    Record fresh;
    EXPECT_EQ(r.result, fresh.result);
    EXPECT_EQ(r.speed, fresh.speed);
    EXPECT_EQ(r.linked, fresh.linked);
    EXPECT_EQ(r.message, fresh.message);
    EXPECT_EQ(r.slot, fresh.slot);
    EXPECT_EQ(r.counts, fresh.counts);
    EXPECT_EQ(r.avatar.filename, fresh.avatar.filename);
    EXPECT_EQ(log.lines().size(), 1u) << GetParam().json;
}

// Each text holds a single key. Besides plain type mismatches there are numbers that do not fit:
// 2.5 has a fraction, 3000000000 is above the int limit of 2147483647, 1e300 is beyond float, and
// 9 is outside the slots 0 to 2. A null counts as a wrong type, not as an absent key.
INSTANTIATE_TEST_SUITE_P(
    Keys, JsonWrongTypeTest,
    ::testing::Values(WrongType{R"({"result": "0"})"}, WrongType{R"({"result": 2.5})"},
                      WrongType{R"({"result": 3000000000})"}, WrongType{R"({"result": null})"},
                      WrongType{R"({"speed": "fast"})"}, WrongType{R"({"speed": 1e300})"},
                      WrongType{R"({"linked": 1})"}, WrongType{R"({"message": 5})"},
                      WrongType{R"({"slot": 9})"}, WrongType{R"({"slot": "Weapon"})"},
                      WrongType{R"({"counts": [1, "2"]})"}, WrongType{R"({"counts": 3})"},
                      WrongType{R"({"avatar": "ork"})"}));

// 4.0 loses nothing as an int, unlike 2.5. The timestamp needs more than 32 bits, so it must not
// pass through an int on the way.
TEST(JsonTest, AnIntegralFloatReadsAsAnInteger) {
    EXPECT_EQ(ReadRecord(R"({"result": 4.0, "timestamp": 1700000000123})").result, 4);
    EXPECT_EQ(ReadRecord(R"({"timestamp": 1700000000123})").timestamp, 1700000000123);
}

// Failure comes back as an empty optional, for cut-off text, text after the value and a byte that
// is not valid UTF-8.
TEST(JsonTest, ParseNeverThrows) {
    EXPECT_FALSE(json::Parse("{\"a\": ").has_value());
    EXPECT_FALSE(json::Parse("").has_value());
    EXPECT_FALSE(json::Parse("{} trailing").has_value());
    EXPECT_FALSE(json::Parse("\"\xff\"").has_value());
    EXPECT_TRUE(json::Parse<json::OrderedJson>("[1, {\"b\": 2}]").has_value());
    // Reading from something that is no object reads nothing.
    Record r;
    r.ReadJson(*json::Parse("[1, 2]"));
    EXPECT_EQ(r.result, -1);
}

TEST(JsonTest, SavedFieldsKeepDeclarationOrderAndFloatsTheirShortText) {
    json::OrderedJson j;
    j["zeta"] = 1;
    j["alpha"] = json::FromFloat(0.1f);
    j["name"] = std::string("bad \xff byte");
    // "zeta" stays ahead of "alpha", as inserted. 0.1f widened to double would print as
    // 0.10000000149011612, so FromFloat has to pick the short form. The invalid byte becomes the
    // replacement character U+FFFD instead of making Dump fail.
    EXPECT_EQ(json::Dump(j), "{\"zeta\":1,\"alpha\":0.1,\"name\":\"bad \xEF\xBF\xBD byte\"}");
    float back = 0;
    json::Read(*json::Parse(json::Dump(j)), "alpha", back);
    EXPECT_EQ(back, 0.1f);
}
