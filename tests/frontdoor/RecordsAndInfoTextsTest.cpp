// The plain pieces of the screens around the game: the credits' rich text, the changelog's
// reader, the panel selector's page index and titles, and what a row of the score screen
// shows for its record.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "progression/Highscore.h"
#include "screens/frontdoor/InfoScreens.h"
#include "screens/records/HighScoreDisplay.h"
#include "shell/menus/PanelSelector.h"

namespace grusk {
namespace {

// Checks the text and row builders behind the information and score screens by calling them
// directly, without an app or a scene. The constructor calls Make() before each test body, since
// the tests and the builders look up translations through static i18n calls. Expected texts are
// mostly fetched from the same translation fields, so a reworded translation does not break a
// test, while a missing section or a changed order does. Times are measured against a fixed moment
// passed in as an argument, so the real clock plays no part.
class InfoTexts : public testing::I18nTestBed {
  protected:
    InfoTexts() { Make(); }
};

TEST_F(InfoTexts, TheCreditsAreOneRichTextOfTheSectionsOurNamesAndTheLibraries) {
    // Each channel is scaled to 255 and rounded to the nearest whole number, and alpha is dropped:
    // 0.63 * 255 = 160.65 becomes 161, which is A1, where cutting off the fraction would give A0.
    EXPECT_EQ(HexOfColor({0.91f, 0.63f, 0.22f, 0.5f}), "#E8A138");
    EXPECT_EQ(HexOfColor({1, 0, 0, 1}), "#FF0000");
    const std::string text = BuildCreditsText("#E8A138");
    const std::string created = i18n::GetByProperty("credits_created_by") + "\n\n";
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    ASSERT_EQ(text.rfind(created, 0), 0u) << "it opens with who made the game";
    const char* sections[] = {"credits_design",
                              "credits_sfx",
                              "credits_music",
                              "credits_translation_brazilian",
                              "credits_translation_czech",
                              "credits_translation_french",
                              "credits_translation_hungarian",
                              "credits_translation_italian",
                              "credits_translation_japanese",
                              "credits_translation_portuguese",
                              "credits_translation_russian",
                              "credits_translation_spanish",
                              "credits_translation_turkish",
                              "credits_beta_testing",
                              "credits_steam_beta_testing",
                              "credits_switch_beta_testing",
                              "credits_libraries"};
    // This position only moves forward: each header is searched for behind the previous one, so
    // the loop proves the order of the sections as well as their presence.
    size_t at = created.size();
    for (const char* field : sections) {
        const std::string header =
            "<size=+10><b><color=#E8A138>" + i18n::GetByProperty(field) + "</color></b></size>\n";
        const size_t found = text.find(header, at);
        ASSERT_NE(found, std::string::npos) << field << " in its place";
        at = found + header.size();
        // Every section has at least one line of names before the blank line that ends it.
        const size_t end = text.find("\n\n", at);
        ASSERT_NE(end, std::string::npos);
        // If both positions were equal, the blank line would follow the header directly and the
        // section would have no names.
        EXPECT_GT(end, at) << field;
    }
    // The position now stands just behind the libraries' header. Going back 400 characters cannot
    // wrap below zero, because the 17 headers passed so far hold 48 characters of markup each, 816
    // in all.
    for (const char* library : {"SDL 2 and SDL_image: zlib licence", "HarfBuzz: MIT licence",
                                "OpenAL Soft: GNU LGPL 2.1 or later", "libcurl: curl licence",
                                "Noto fonts: SIL Open Font Licence 1.1"})
        EXPECT_NE(text.find(std::string(library) + "\n", at - 400), std::string::npos) << library;
    EXPECT_NE(text.find(i18n::GetByProperty("credits_team") + "\n"), std::string::npos);
    const std::string ending =
        i18n::GetByProperty("credits_no_harm") + "\n\n" + i18n::GetByProperty("credits_events");
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << "every field is in the translation";

    // The about page: five questions, each with its answer.
    const std::string about = BuildAboutText("#E8A138");
    size_t questions = 0;
    // Questions are counted by their opening markup, so a change to its size or colour tag here
    // must match the one in the builder.
    for (size_t p = about.find("<size=+8><color=#E8A138>"); p != std::string::npos;
         p = about.find("<size=+8><color=#E8A138>", p + 1))
        ++questions;
    EXPECT_EQ(questions, 5u);
    EXPECT_EQ(about.find("ERROR"), std::string::npos);
}

TEST_F(InfoTexts, TheChangelogKeepsItsEntriesThroughDamagedAndForeignLines) {
    // The sample mixes both line endings, a line before the first version, a comment, platform
    // marks in differing case and a version mark with no number.
    const std::string text =
        "A line before any version\r\n"
        "# a comment\n"
        "*1.2.0\r\n"
        "ANDROID The back key closes dialogs\n"
        "iOS only: a notch fix\n"
        "\n"
        "Plain change\n"
        "steam overlay\n"
        "Mobile touch is kinder\n"
        "*\n"
        "*1.1.0\n"
        "android\n"
        "Switch: none of this\n";
    const auto entries = ParseChangelog(text);
    // Each line starting with a star opens an entry, even the bare one; the text before the first
    // star opens none.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].version, "1.2.0");
    // The ANDROID line loses its mark and the space after it, while the Mobile line loses just the
    // word and so keeps its leading space. The iOS and steam lines leave no words behind.
    EXPECT_EQ(entries[0].description,
              "The back key closes dialogs\n\nPlain change\n\n touch is kinder");
    EXPECT_EQ(entries[1].version, "") << "a version mark without its number";
    EXPECT_EQ(entries[1].description, "");
    EXPECT_EQ(entries[2].version, "1.1.0");
    EXPECT_EQ(entries[2].description, "") << "a mark shorter than its cut leaves nothing";
    EXPECT_TRUE(ParseChangelog("").empty());

    // The shipped list reads, newest first, the version running now among it.
    const auto shipped = testing::ReadFile(testing::ResourceRoot() / "changelog_en.txt");
    ASSERT_TRUE(shipped);
    const auto versions = ParseChangelog(*shipped);
    ASSERT_FALSE(versions.empty());
    // Raising the game's version therefore needs a new entry at the top of the shipped changelog,
    // or this check fails.
    EXPECT_EQ(versions.front().version, GRUSK_VERSION);
    EXPECT_FALSE(versions.front().description.empty());
}

TEST_F(InfoTexts, ThePanelSelectorWrapsAroundAndTakesEachTitleFromItsFieldOrKey) {
    struct Case {
        int current, step, count, expected;
    };
    // Stepping back from page 0 of 3 must give 2, although -1 % 3 is -1 in C++, and a count of
    // zero must give 0 and not divide by zero.
    for (const Case& c : std::vector<Case>{
             {2, 1, 3, 0}, {0, -1, 3, 2}, {1, 1, 3, 2}, {0, 1, 1, 0}, {0, -1, 1, 0}, {0, 1, 0, 0}})
        EXPECT_EQ(PanelSelector::Wrap(c.current, c.step, c.count), c.expected)
            << c.current << " by " << c.step << " of " << c.count;
    const std::vector<I18nKey> keys = {I18nKey::HIGHSCORES_TITLE_LOCAL,
                                       I18nKey::HIGHSCORES_TITLE_GLOBAL,
                                       I18nKey::ACHIEVEMENTS_TITLE};
    // A field name wins where there is one, as at index 1. An empty name (index 0) or a list that
    // is too short (index 2) falls back to the key, and an index past both lists gives an empty
    // title.
    const std::vector<std::string> properties = {"", "changelog_title"};
    EXPECT_EQ(PanelSelector::TitleFor(keys, properties, 0), i18n::Get(keys[0]));
    EXPECT_EQ(PanelSelector::TitleFor(keys, properties, 1), i18n::GetByProperty("changelog_title"));
    EXPECT_EQ(PanelSelector::TitleFor(keys, properties, 2), i18n::Get(keys[2]));
    EXPECT_EQ(PanelSelector::TitleFor(keys, properties, 3), "");
}

TEST_F(InfoTexts, AScoreRowShowsItsRecord) {
    constexpr std::int64_t kNow = 1767225600;  // 2026-01-01
    Score full;
    full.score = 1234567;
    full.kills = 12345;
    full.turns = 321;
    full.wave = 7;
    full.name = "Grusk the Bold";
    full.usedClass = MonsterClass::Mage;
    full.causeOfDeath = "cause_of_death_spikes";
    full.tentacles = 3;
    // Three times 86400 seconds before the fixed moment, which the row must word as "3 days ago".
    full.time = Score::FileTimeOfUnixSeconds(kNow - 3 * 86400);
    full.headItemName = "Items/helmet";
    Score bare;  // an older record: no wave, no time, no name, retired
    bare.retired = true;

    // The numbers after the record are its rank, counted from 1, and the rank of the new entry;
    // equal ranks mark the row as new. The place is the rank less one, so rank 1 gives place 0.
    // The last argument says whether the screen can show portraits at all.
    const ScoreRow first = MakeScoreRow(full, 1, 1, kNow, true);
    EXPECT_EQ(first.rankText, "#1");
    EXPECT_EQ(first.place, 0);
    EXPECT_FLOAT_EQ(first.rankFontSize, 100);
    EXPECT_EQ(first.score, "1,234,567");
    EXPECT_EQ(first.kills, "12,345");
    EXPECT_EQ(first.wave, "7");
    EXPECT_EQ(first.time, "3 days ago");
    EXPECT_EQ(first.name, "Grusk the Bold");
    EXPECT_EQ(first.usedClass, MonsterClass::Mage);
    EXPECT_TRUE(first.died);
    EXPECT_EQ(first.cause, i18n::GetByProperty("cause_of_death_spikes"));
    EXPECT_EQ(first.tentacles, "3 " + i18n::GetByProperty("highscore_tentacles_saved"));
    EXPECT_TRUE(first.canShowPortrait);
    EXPECT_TRUE(first.newEntry);
    EXPECT_FALSE(MakeScoreRow(full, 1, 1, kNow, false).canShowPortrait)
        << "a screen without the portrait offers none";

    // Rank 3 is the last with a medal place and a font size, 80 against 100 for the first; rank 4
    // below gets place -1 and size 0. The new entry is rank 1 here, so this row is not marked.
    const ScoreRow third = MakeScoreRow(bare, 3, 1, kNow, true);
    EXPECT_FLOAT_EQ(third.rankFontSize, 80);
    EXPECT_EQ(third.wave, "?");
    EXPECT_EQ(third.time, "") << "no time: the line is hidden";
    EXPECT_EQ(third.name, i18n::GetByProperty("highscore_unnamed"));
    EXPECT_FALSE(third.died);
    EXPECT_EQ(third.cause, "");
    EXPECT_EQ(third.tentacles, "") << "none saved: no tentacle line";
    EXPECT_FALSE(third.canShowPortrait) << "nothing worn";
    EXPECT_FALSE(third.newEntry);
    EXPECT_EQ(MakeScoreRow(bare, 4, -1, kNow, true).place, -1);
    EXPECT_FLOAT_EQ(MakeScoreRow(bare, 4, -1, kNow, true).rankFontSize, 0);

    // The best 20 of a longer table, and where the screen scrolls to.
    Highscore table(nullptr);
    // The scores run from 1000 down to 976, already best first, and number five more than the
    // screen shows.
    for (int i = 0; i < 25; ++i) {
        Score s;
        s.score = 1000 - i;
        table.scores.push_back(s);
    }
    const auto rows = MakeScoreRows(table, 22, kNow, false);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.back().rankText, "#20");
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const ScoreRow& r) {
        return r.newEntry;
    })) << "a Vigrun below place 20 marks no row";
    // Position 1 is the top and 0 the bottom. Place 5 of 20 gives 1 - 5/20 = 0.75; place 22 would
    // give -0.1 and is held at 0, and -1, for no new entry, stays at the top.
    EXPECT_FLOAT_EQ(ScrollPositionFor(22, 20), 0) << "and the screen shows the bottom";
    EXPECT_FLOAT_EQ(ScrollPositionFor(5, 20), 0.75f);
    EXPECT_FLOAT_EQ(ScrollPositionFor(-1, 20), 1);
}

}  // namespace
}  // namespace grusk
