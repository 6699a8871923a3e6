// The score queue on the social object, the run summary, and the achievement reports that
// wait for a sign-in.
#include <filesystem>

#include "OnlineFixture.h"
#include "engine/core/FileSystem.h"
#include "online/Social.h"
#include "progression/Highscore.h"
#include "screens/records/HighScoreDisplay.h"

namespace online_test {
namespace {

using grusk::Leaderboards;
using grusk::SocialControls;

// Fixture for the queue tests. The Leaderboards component comes from the object that
// SocialControls::Ensure returns, so scores stored, uploads and board fetches in one test all go
// through the same instance against the loopback server. A test puts scores in, signs in before or
// after that, and then waits with RunUntil until the queue or the server's counters show the
// expected state.
class ScoreQueue : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        boards = SocialControls::Ensure(world).gameObject().GetComponent<Leaderboards>();
        world.Step(0);
    }
    // A score being sent and a score whose upload failed can both sit in the queue, and only the
    // inFlight flag tells them apart. Waits therefore check this before they read anything from
    // the queue's size.
    bool AnyInFlight() const {
        for (const auto& s : boards->scoresToUpload())
            if (s.inFlight) return true;
        return false;
    }
    Leaderboards* boards = nullptr;
};

// Scores stored while signed out stay in the queue. After the sign-in three reports go out, one is
// answered with an error, and just that score must remain for a later try.
TEST_F(ScoreQueue, OneFailingUploadAmongThreeKeepsOnlyThatScore) {
    boards->StoreScore(100, 0, "a");
    boards->StoreScore(200, 2, "b");
    boards->StoreScore(300, 4, "c");  // Berserker: no class board
    ASSERT_EQ(boards->scoresToUpload().size(), 3u);
    EXPECT_TRUE(server.scores().empty());

    // The scripted reply is used up by one report; the other two get the server's normal answer.
    // Which score meets the error is not fixed, so the test looks up the survivor below instead of
    // naming it.
    server.Script("report_score", {500, "busy"});
    ASSERT_TRUE(SignIn());  // the queue goes out by itself after the sign-in
    // The server counts a report when it arrives, which is before the client has handled the
    // reply. Waiting for the count of 3 alone could read the queue too early, so no upload may be
    // in flight either.
    ASSERT_TRUE(RunUntil([&] { return server.Count("report_score") == 3 && !AnyInFlight(); }));
    ASSERT_EQ(boards->scoresToUpload().size(), 1u);
    EXPECT_EQ(server.scores().size(), 2u);
    // This must be a copy: the retry below empties the queue, and a reference to its front would
    // dangle.
    const auto failed = boards->scoresToUpload().front();

    // Calling the handler directly sends the remaining score again without a second sign-in.
    boards->LoggedIn();
    ASSERT_TRUE(RunUntil([&] { return boards->scoresToUpload().empty(); }));
    // Keyed by score because the order of arrival depends on which report failed and was sent
    // again.
    std::map<long long, std::vector<int>> sent;
    for (const auto& s : server.scores()) sent[s.score] = s.boards;
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[failed.score].size(), 2u);
    EXPECT_EQ(sent[100], (std::vector<int>{1, 2}));
    EXPECT_EQ(sent[200], (std::vector<int>{1, 4}));
    // The first number is the global board and the second the class board; -1 fills the second
    // place when the class has none.
    EXPECT_EQ(sent[300], (std::vector<int>{1, -1}));
}

TEST_F(ScoreQueue, EachClassesBestLocalScoreGoesUpOnceAndIsMarkedInTheTable) {
    ASSERT_TRUE(SignIn());
    // TempDir is the same on each run, so a table left by an earlier run is removed before the
    // file system is set up on it.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "grusk_best_scores";
    std::filesystem::remove_all(dir);
    eng::FileSystem files(dir);
    {
        // This table exists only to write the file. The checks further down read fresh tables from
        // disk, so they see what was really saved.
        grusk::Highscore table(&files);
        auto add = [&](long long points, grusk::MonsterClass cls, std::string extra) {
            grusk::Score s;
            s.score = points;
            s.usedClass = cls;
            s.extra = std::move(extra);
            table.scores.push_back(s);
        };
        // The order of these calls gives the indices used below: 0 and 1 are the two equal Mage
        // scores, 2 the lower Mage, 3 the Berserker and 4 the Newbie.
        add(500, grusk::MonsterClass::Mage, "first of two equal");
        add(500, grusk::MonsterClass::Mage, "second of two equal");
        add(300, grusk::MonsterClass::Mage, "lower");
        add(200, grusk::MonsterClass::Berserker, "berserker");
        add(900, grusk::MonsterClass::Newbie, "");  // no run summary: never offered
        ASSERT_TRUE(table.saveScores());
    }
    auto& display = world.CreateObject("Scores").AddComponent<grusk::HighScoreDisplay>();
    display.files = &files;
    const auto ref = display.gameObject().GetRef<grusk::HighScoreDisplay>();
    host->StartRoutine(grusk::CheckForUploadOfScores(world, ref));
    ASSERT_TRUE(RunUntil([&] {
        // Each poll reads the file again, and the size is tested first so that scores[3] is never
        // read from a short table. Row 3 belongs to the second of the two uploads, so its mark
        // ends the wait.
        grusk::Highscore table(&files);
        table.loadScores();
        return table.scores.size() == 5 && table.scores[3].uploaded;
    }));
    const auto sent = server.scores();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].extras, "first of two equal");
    EXPECT_EQ(sent[0].boards, (std::vector<int>{1, 5}));
    EXPECT_EQ(sent[1].boards, (std::vector<int>{1, -1})) << "the Berserker has no class board";
    grusk::Highscore reread(&files);
    reread.loadScores();
    EXPECT_TRUE(reread.scores[0].uploaded);
    // The equal score keeps its unmarked state, so the mark belongs to the row that was sent and
    // not to every row with 500 points.
    EXPECT_FALSE(reread.scores[1].uploaded);
    EXPECT_TRUE(reread.scores[3].uploaded);
    // Once per screen; a new screen finds nothing left to offer.
    host->StartRoutine(grusk::CheckForUploadOfScores(world, ref));
    auto& again = world.CreateObject("Scores again").AddComponent<grusk::HighScoreDisplay>();
    again.files = &files;
    host->StartRoutine(
        grusk::CheckForUploadOfScores(world, again.gameObject().GetRef<grusk::HighScoreDisplay>()));
    // There is no event to wait for when nothing should happen, so a fixed number of frames gives
    // a wrong third upload time to show up.
    Frames(30);
    EXPECT_EQ(server.scores().size(), 2u);
    std::filesystem::remove_all(dir);
}

TEST_F(ScoreQueue, ARefusedUploadWhileSignedInIsQueuedAndAnotherSuccessKeepsIt) {
    ASSERT_TRUE(SignIn());
    // The HTTP status is 200 here, so the refusal comes from the negative result in the body
    // alone.
    server.Script("report_score", {200, R"({"result":-1,"message":"try later"})"});
    // Both callbacks set the same flag. It must still be false after the refused score, which
    // shows that the callback runs on success only.
    bool uploaded = false;
    boards->StoreScore(77, 1, "refused", [&] { uploaded = true; });
    ASSERT_TRUE(RunUntil([&] { return boards->scoresToUpload().size() == 1; }));
    EXPECT_FALSE(uploaded);
    boards->StoreScore(88, 1, "accepted", [&] { uploaded = true; });
    ASSERT_TRUE(RunUntil([&] { return uploaded; }));
    ASSERT_EQ(boards->scoresToUpload().size(), 1u);
    EXPECT_EQ(boards->scoresToUpload().front().score, 77);
    // A success refreshes the boards; the new score is on the global board.
    ASSERT_TRUE(RunUntil([&] { return boards->GetLeaderboard(1) != nullptr; }));
    // The refused 77 never reached a board, so the accepted score is the first entry.
    EXPECT_EQ(boards->GetLeaderboard(1)->entries.at(0).extra, "accepted");
    EXPECT_FALSE(boards->QueryRunning());
}

TEST_F(ScoreQueue, AStalledBoardFetchEndsAndClearsItsFlag) {
    // A limit of 1 lets the stalled fetch end well within the test's own wait.
    MakeService(server.BaseAddress(), /*timeout=*/1);
    server.Script("leaderboards_top", {200, "", /*stall=*/true});
    boards->QueryScores();
    EXPECT_TRUE(boards->QueryRunning());
    boards->QueryScores();  // one fetch at a time
    ASSERT_TRUE(RunUntil([&] { return !boards->QueryRunning(); }));
    EXPECT_TRUE(boards->loadingOfLeaderboardsFailed);
    EXPECT_EQ(server.Count("leaderboards_top"), 1);
    server.Release();
}

// The text has six parts divided by bars: name, class, skills, items, cause of death and nine
// numbers. Semicolons divide the values within a part, a colon the two numbers of a skill, and #
// the three numbers of an item.
TEST(RunSummary, WritesSixPartsAndReadsAnyTextWithDefaults) {
    grusk::RunSummary run;
    run.namePart1 = 3;
    run.namePart2 = 17;
    run.monsterClass = 2;
    // The pair {5, 2} becomes "5:2". Two of the four skill places and five of the six item places
    // stay unset and are written as "-", so every place keeps its position.
    run.skills[0] = std::array<int, 2>{5, 2};
    run.skills[1] = std::array<int, 2>{9, 1};
    run.items[0] = std::array<int, 3>{8, 3, 12};
    run.causeOfDeath = "cause_of_death_poison";
    run.wave = 4, run.turn = 187, run.kills = 95, run.gold = 312, run.loot = 56, run.level = 9;
    run.xp = 241, run.armor = 35, run.health = 120;
    const std::string text = Leaderboards::GenerateExtras(run);
    EXPECT_EQ(text,
              "3;17|2|5:2;9:1;-;-|8#3#12;-;-;-;-;-|cause_of_death_poison|"
              "4;187;95;312;56;9;241;35;120");
    auto back = Leaderboards::ParseExtras(text);
    EXPECT_EQ(back.name1, 3);
    EXPECT_EQ(back.monsterClass, 2);
    EXPECT_EQ((*back.skills)[1]->type, 9);
    EXPECT_FALSE((*back.skills)[2]);
    EXPECT_EQ((*back.items)[0]->textIndex, 12);
    EXPECT_EQ(back.health, 120);

    // A number that is missing or cannot be read comes back as -1. The two flags tell whether the
    // part was there at all: "a:b;;-" holds no readable skill, yet the skills part counts as
    // present.
    struct Case {
        const char* text;
        int name1, monsterClass, wave, gold;
        bool hasSkills, hasCause;
    } cases[] = {
        {"no bars at all", -1, -1, -1, -1, false, false},
        {"x;y|z|a:b;;-|#|<color=red>boss</color>", -1, -1, -1, -1, true, true},
        {"1;2|3|-|-|cause", 1, 3, -1, -1, true, true},
        {"1;2|3|-|-||4;5;6", 1, 3, 4, -1, true, true},
        {"1;2|3|-|-||4;5;6;7;8;9;10;11;12;13;14", 1, 3, 4, 7, true, true},
        {"|||||", -1, -1, -1, -1, true, true},
    };
    for (const Case& c : cases) {
        auto e = Leaderboards::ParseExtras(c.text);
        EXPECT_EQ(e.name1, c.name1) << c.text;
        EXPECT_EQ(e.monsterClass, c.monsterClass) << c.text;
        EXPECT_EQ(e.wave, c.wave) << c.text;
        // Gold is the fourth number of the last part: "4;5;6" ends before it and gives -1, while
        // the longer list gives 7 and its surplus numbers do no harm.
        EXPECT_EQ(e.gold, c.gold) << c.text;
        EXPECT_EQ(e.skills.has_value(), c.hasSkills) << c.text;
        EXPECT_EQ(e.causeOfDeath.has_value(), c.hasCause) << c.text;
    }
    EXPECT_EQ(*Leaderboards::ParseExtras("1;2|3|-|-|").causeOfDeath, "");  // empty, not none
}

TEST_F(ScoreQueue, AchievementsEarnedSignedOutAreReportedAfterTheSignIn) {
    auto* reports = SocialControls::GetAchievementsObject(world);
    ASSERT_NE(reports, nullptr);
    reports->UnlockAchievement("CLEANER");
    reports->UnlockAchievement("CLEANER");
    reports->UnlockAchievement("NEMESIS");
    // Three calls leave two entries, because a second unlock of the same name is not queued again.
    EXPECT_EQ(reports->waiting().size(), 2u);
    EXPECT_EQ(server.Count("progress_achievement"), 0);

    server.Script("progress_achievement", {503, "down"});  // one report fails and waits again
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(RunUntil([&] { return server.Count("progress_achievement") == 2; }));
    // The second request may have reached the server before the client has read the failed reply,
    // so the list is awaited separately until the one failed report stands in it.
    ASSERT_TRUE(RunUntil([&] { return reports->waiting().size() == 1; }));
    reports->LoggedIn();
    ASSERT_TRUE(RunUntil([&] { return reports->waiting().empty(); }));
    ASSERT_TRUE(RunUntil([&] {
        auto a = server.AccountOf(kEmail);
        return a->progress["CLEANER"] == 1 && a->progress["NEMESIS"] == 1;
    }));
}

}  // namespace
}  // namespace online_test
