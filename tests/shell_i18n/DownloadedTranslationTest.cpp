// A downloaded translation is checked field by field against the schema before any of it is
// shown: what fails stays out and the shipped text stays in its place.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "shell/i18n/DownloadedTranslation.h"
#include "shell/i18n/TranslationDownloads.h"

namespace grusk::testing {
namespace {

// One field of each kind the schema knows. "title" takes no placeholders and "hits" takes two,
// which the placeholder cases below rely on.
std::shared_ptr<const TranslationSchema> SmallSchema() {
    std::string error;
    auto schema = TranslationSchema::Parse(R"({"title": "text", "hits": {"kind": "text", "args": 2},
        "days": "plural", "lines": "list", "levels": "array"})",
                                           error);
    EXPECT_TRUE(schema) << error;
    return schema;
}

// `kept` lists field names in alphabetical order, the order in which the check's result yields
// them. `refused` counts fields, not faults within them.
struct CheckCase {
    const char* json;
    bool readable;
    std::vector<std::string> kept;
    size_t refused;
};

class DownloadCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DownloadCheck, KeepsOnlyFieldsThatFitTheSchema) {
    const CheckCase& c = GetParam();
    auto schema = SmallSchema();
    // For {"hits": "%1 hits"} the record is readable, but %2 is missing for a field of two
    // arguments, so nothing is kept and one field is refused.
    const DownloadedTranslationCheck check = CheckDownloadedTranslation(c.json, *schema);
    EXPECT_EQ(check.readable, c.readable) << c.json;
    std::vector<std::string> kept;
    for (const auto& [name, value] : check.kept) kept.push_back(name);
    EXPECT_EQ(kept, c.kept) << c.json;
    EXPECT_EQ(check.refused.size(), c.refused) << c.json;
}

// Unreadable means not a JSON object at all, as with "[]" or an empty text; an empty object is
// readable. Placeholders may come in a different order, since languages differ in word order, and
// the bare percent sign in "100%" does not count as one. One bad form refuses a plural field as a
// whole.
INSTANTIATE_TEST_SUITE_P(
    Records, DownloadCheck,
    ::testing::Values(
        CheckCase{"{}", true, {}, 0}, CheckCase{"[]", false, {}, 0},
        CheckCase{"{ broken", false, {}, 0}, CheckCase{"", false, {}, 0},
        CheckCase{R"({"title": "T", "hits": "%1 hits %2", "days": {"one": "%n day",
                    "other": "%n days"}, "lines": ["a"], "levels": ["low", "high"]})",
                  true,
                  {"days", "hits", "levels", "lines", "title"},
                  0},
        // Wrong kinds.
        CheckCase{R"({"title": 5, "days": "3 days", "lines": "a", "levels": [1]})", true, {}, 4},
        CheckCase{R"({"title": null, "days": {"one": 1, "other": "x"}})", true, {}, 2},
        // Placeholders that do not match what callers fill.
        CheckCase{R"({"hits": "%1 hits"})", true, {}, 1},
        CheckCase{R"({"hits": "%1 hits %2 and %3"})", true, {}, 1},
        CheckCase{R"({"title": "%1"})", true, {}, 1},
        CheckCase{R"({"title": "100%", "hits": "%2 by %1"})", true, {"hits", "title"}, 0},
        // A plural record without its general form, empty lists.
        CheckCase{R"({"days": {"one": "%n day"}, "lines": [], "levels": []})", true, {}, 3},
        // Fields of a newer release are ignored, not refused.
        CheckCase{R"({"title": "T", "newer_field": "x"})", true, {"title"}, 0}));

TEST(DownloadCheckLimits, ARecordOverTheCapIsNotRead) {
    auto schema = SmallSchema();
    // The title alone fills the cap, and the braces, name and quotes push the record over it. It
    // is otherwise well-formed and fits the schema, so size is what turns it away.
    std::string big = R"({"title": ")" + std::string(kMaxDownloadedTranslationBytes, 'x') + "\"}";
    const auto check = CheckDownloadedTranslation(big, *schema);
    EXPECT_FALSE(check.readable);
    EXPECT_TRUE(check.kept.empty());
    EXPECT_FALSE(DescribeDownloadedTranslationCheck(check, "lang_xx").empty());
}

// Keeps the downloaded records in memory. Both methods work on the same map, so a text placed
// there is what the language switch finds.
class Downloads final : public TranslationDownloads {
  public:
    bool HasStoredTranslation(const std::string& code) override { return texts.count(code) > 0; }
    std::string GetDownloadedTranslationFor(const std::string& code) override {
        return texts[code];
    }
    std::map<std::string, std::string> texts;
};

class DownloadedLanguage : public I18nTestBed {
  protected:
    // The record and the cache must be in place before the switch, which is when the download is
    // read. The log is cleared just before it, so that later counts leave out messages from the
    // set-up.
    i18n& WithDownload(const std::string& code, const std::string& json) {
        auto& loc = Make();
        cache.texts[code] = json;
        loc.SetDownloadCache(&cache);
        log.Clear();
        loc.SwitchLanguage(code);
        return loc;
    }
    // Counts lines rather than occurrences, so a message that repeats the text within itself still
    // counts once.
    size_t LinesAbout(const std::string& what) const {
        return static_cast<size_t>(
            std::count_if(log.lines().begin(), log.lines().end(),
                          [&](const std::string& l) { return l.find(what) != std::string::npos; }));
    }
    Downloads cache;
};

// An empty object is a valid record that brings nothing. The shipped German must show through, and
// with no field refused there is nothing to log.
TEST_F(DownloadedLanguage, AnEmptyRecordBlanksNothing) {
    WithDownload("de", "{}");
    EXPECT_EQ(i18n::Get(i18n::Key::MAIN_MENU_PLAY), "Spielen");
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(2), "vor 2 Tagen");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DownloadedLanguage, FieldsThatFailStayShippedAndAreLoggedOnce) {
    // Four of the five fields fail: a list where text belongs, text where a plural belongs, a
    // missing %1, and a plural without its "other" form. They share one log line that carries the
    // count.
    WithDownload("de", R"({"main_menu_play": ["Los"], "time_ago_days": "bald",
        "combat_log_enemy_spawns_male": "ohne Platzhalter", "pause": "Pause",
        "time_ago_hours": {"one": "vor %n Stunde"}})");
    EXPECT_EQ(i18n::Get(i18n::Key::MAIN_MENU_PLAY), "Spielen");
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(2), "vor 2 Tagen");
    // German leaves these out, so the English shows.
    EXPECT_EQ(i18n::GetByProperty("combat_log_enemy_spawns_male"),
              "%1 appears; he joins the fight.");
    EXPECT_EQ(i18n::GetPlurals("time_ago_hours").Get(1), "1 hour ago")
        << "no general form: kept out";
    EXPECT_EQ(i18n::Get(i18n::Key::PAUSE), "Pause") << "the field that fits is used";
    EXPECT_EQ(LinesAbout("downloaded lang_de"), 1u);
    EXPECT_EQ(LinesAbout("4 kept out"), 1u);
}

TEST_F(DownloadedLanguage, ALanguageWithoutAFileFillsItsGapsWithEnglish) {
    // An empty optional stands for a language with no shipped file, so a field absent from the
    // download has only the English to fall back on, as the settings title shows.
    resources["Languages/lang_hu"] = std::nullopt;  // its translation is still to come
    WithDownload("hu", R"({"main_menu_play": "Játék", "time_ago_days": {"other": "%n napja"}})");
    EXPECT_EQ(i18n::Get(i18n::Key::MAIN_MENU_PLAY), "Játék");
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(3), "3 napja");
    EXPECT_EQ(i18n::Get(i18n::Key::SETTINGS_TITLE), "Settings");
}

TEST_F(DownloadedLanguage, AnOversizedRecordIsNotUsed) {
    // The same kind of oversized record as above, now through a language switch: the whole
    // download is set aside with one message and the shipped German stays.
    WithDownload(
        "de", R"({"main_menu_play": ")" + std::string(kMaxDownloadedTranslationBytes, 'x') + "\"}");
    EXPECT_EQ(i18n::Get(i18n::Key::MAIN_MENU_PLAY), "Spielen");
    EXPECT_EQ(LinesAbout("is not used"), 1u);
}

}  // namespace
}  // namespace grusk::testing
