// The local high-score table: ranks and the best 20, the file and its damaged lines, and
// the per-class queue of records waiting for the online leaderboards.
#include <gtest/gtest.h>

#include <fstream>

#include "../support/LogCapture.h"
#include "ProgressionFixture.h"
#include "progression/Highscore.h"

namespace grusk::test {
namespace {

// Builds finished runs in memory and feeds them through tables that share one temporary write
// root, so what one table stores can be checked by a second table that reads the same folder. A
// record gets its rank from AddScore, and a fresh Highscore calls loadScores before its entries
// are read directly. The extra text decides whether a record may wait for upload, so with the
// default empty one it counts for the ranking alone.
Score Finished(long long points, MonsterClass cls = MonsterClass::Newbie, std::string extra = "") {
    Score s;
    s.score = points;
    s.usedClass = cls;
    s.extra = std::move(extra);
    return s;
}

TEST(Highscores, EveryRunEntersAtItsRankAndTheBest20AreShown) {
    WriteRoot root;
    {
        // The inner scope destroys this table before the next one is built, so the later checks
        // can rest on nothing but the file.
        Highscore table(&root.files());
        EXPECT_EQ(table.AddScore(Finished(500)), 1) << "the first Vigrun on a new device";
        for (long long points : {900, 100, 700, 300}) table.AddScore(Finished(points));
        // The five scores so far sort to 900, 700, 500, 300, 100, so 800 lands at rank 2 and its
        // twin right below it at 3.
        EXPECT_EQ(table.AddScore(Finished(800)), 2);
        EXPECT_EQ(table.AddScore(Finished(800)), 3) << "a tie goes below the records it ties";
        // These twenty scores, 1000 to 1019, all beat the 900 that led until now, so they fill the
        // shown list exactly and push 900 to rank 21.
        for (int i = 0; i < 20; ++i) table.AddScore(Finished(1000 + i));
        EXPECT_EQ(table.AddScore(Finished(50)), 28) << "below all the shown ones";
    }
    Highscore reloaded(&root.files());
    reloaded.loadScores();
    // One first score, four from the list, two ties, twenty high ones and the final 50 make 28.
    ASSERT_EQ(reloaded.GetNumberOfEntries(), 28) << "no record is ever dropped";
    const auto best = reloaded.Best();
    ASSERT_EQ(best.size(), 20u);
    EXPECT_EQ(best.front().rank, 1);
    EXPECT_EQ(best.front().score->score, 1019);
    EXPECT_EQ(best.back().rank, 20);
    EXPECT_EQ(best.back().score->score, 1000);
    EXPECT_EQ(reloaded.scores.back().score, 50);
    EXPECT_FALSE(reloaded.scores.front().hash.empty());
    // Written whole and in place: no temporary file is left beside it.
    EXPECT_EQ(eng::FileSystem::List(root.path() / "Scores"),
              std::vector<std::string>{"highscores.json"});
}

TEST(Highscores, ADamagedLineIsSkippedAndTheGoodLinesAroundItStay) {
    const std::string good1 = Finished(300).ToLine(), good2 = Finished(200).ToLine();
    // Six lines: a full record, an object cut off in the middle, an empty line, a full record
    // ending in CRLF, plain text, and a record with nothing but a score. The empty line counts
    // neither as a record nor as damage, and the stray carriage return does not spoil its line.
    const std::string text =
        good1 + "\n{\"score\":25,\"xp\":\n\n" + good2 + "\r\nnot json at all\n{\"score\":10}\n";
    testing_log::LogCapture log;
    int damaged = 0;
    const auto scores = ParseHighscoreLines(text, &damaged);
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].score, 300);
    EXPECT_EQ(scores[1].score, 200);
    EXPECT_EQ(scores[2].score, 10);
    EXPECT_EQ(scores[2].tentacles, -1) << "a field the line lacks keeps its default";
    EXPECT_EQ(scores[2].Level, -1);
    EXPECT_EQ(damaged, 2);
    EXPECT_EQ(log.Count("High scores: skipped damaged line"), 2u) << "one line each";

    // Through the file: the table that loads it keeps the good ones and writes them back.
    WriteRoot root;
    std::filesystem::create_directories(root.path() / "Scores");
    std::ofstream(root.path() / "Scores" / "highscores.json") << text;
    Highscore table(&root.files());
    // Rank 2 shows that AddScore ranks against the file's records without an explicit loadScores:
    // 250 falls between 300 and 200, with 10 below.
    EXPECT_EQ(table.AddScore(Finished(250)), 2);
    Highscore again(&root.files());
    again.loadScores();
    EXPECT_EQ(again.GetNumberOfEntries(), 4);
    // The write left the damaged lines out, but the file as it was is kept beside it, once,
    // however many screens read it before the write.
    Highscore secondReader(&root.files());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. The same damaged text is now met again after a copy was already kept, and still
    // no second copy appears.
    std::ofstream(root.path() / "Scores" / "highscores.json") << text;
    secondReader.loadScores();
    secondReader.loadScores();
    EXPECT_EQ(eng::FileSystem::List(root.path() / "Scores"),
              (std::vector<std::string>{"highscores.json", "highscores.json.damaged-1"}));
    EXPECT_EQ(eng::FileSystem::ReadText(root.path() / "Scores" / "highscores.json.damaged-1"),
              text);
}

TEST(Highscores, TheOlderTextFileIsReadOnlyWithoutTheJsonFile) {
    // Two of the four lines become records. The first has a sixth field, which becomes turns; no
    // other line has one, so the second record gets 0 turns, while its tentacles keep the default
    // of -1.
    const auto old = ParseLegacyHighscores("120|5|6|7|8|9\n40|1|2|3\n77|1|2|3|4\n5|x|1|1|1\n");
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0].turns, 9);
    EXPECT_EQ(old[1].turns, 0);
    EXPECT_EQ(old[1].tentacles, -1);

    WriteRoot root;
    std::filesystem::create_directories(root.path() / "Scores");
    std::ofstream(root.path() / "Scores" / "highscores.txt") << "120|5|6|7|8|9\n";
    Highscore table(&root.files());
    EXPECT_EQ(table.AddScore(Finished(10)), 2);
    // Changing the old file after the first AddScore makes the source visible: a table that still
    // read it would show 999 on top, whereas 120 proves that the record was carried over into the
    // JSON file.
    std::ofstream(root.path() / "Scores" / "highscores.txt") << "999|5|6|7|8|9\n";
    Highscore again(&root.files());
    again.loadScores();
    ASSERT_EQ(again.GetNumberOfEntries(), 2);
    EXPECT_EQ(again.scores[0].score, 120);
}

TEST(Highscores, EachClassWaitsWithItsBestRecordUntilTheLeaderboardsTakeIt) {
    WriteRoot root;
    Highscore table(&root.files());
    table.AddScore(Finished(400, MonsterClass::Warrior, "w1"));
    table.AddScore(Finished(400, MonsterClass::Warrior, "w2"));  // equal: the earlier one goes
    table.AddScore(Finished(900, MonsterClass::Warrior));        // no run summary: never sent
    table.AddScore(Finished(300, MonsterClass::Berserker, "b"));
    table.AddScore(Finished(100, MonsterClass::Newbie, "n"));
    auto pending = table.PendingUploads();
    // Three classes wait, one record each. They come out as Newbie, Warrior, Berserker, which is
    // neither the order they were added in nor the order of their scores.
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].usedClass, MonsterClass::Newbie);
    EXPECT_EQ(pending[1].usedClass, MonsterClass::Warrior);
    EXPECT_EQ(pending[1].extra, "w1");
    EXPECT_EQ(pending[2].usedClass, MonsterClass::Berserker);

    // The index comes from this table's own queue. The mark must reach the disk without another
    // AddScore, because the next table knows only the file. Afterwards w2 does not move up in
    // place of w1, although it has the same 400 points and was never sent.
    ASSERT_TRUE(table.MarkUploaded(pending[1].index));
    Highscore reloaded(&root.files());
    reloaded.loadScores();
    pending = reloaded.PendingUploads();
    ASSERT_EQ(pending.size(), 2u) << "an uploaded best record stops its class";
    EXPECT_EQ(pending[0].usedClass, MonsterClass::Newbie);
    EXPECT_EQ(pending[1].usedClass, MonsterClass::Berserker);
}

}  // namespace
}  // namespace grusk::test
