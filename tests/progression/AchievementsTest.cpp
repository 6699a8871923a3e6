// Granting achievements: once per program run, marked on the device, recorded in the
// Vigrun and announced the first time, and reported to the game service, or queued while
// nobody is signed in and reported after the next sign-in; a failed report stays queued.
// The service is a small in-process stand-in that answers at once or when told.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "scene/GameAchievements.h"

namespace grusk {
namespace {

class LoopbackService final : public AchievementService {
  public:
    bool signedIn = false;
    /// The service's answer to reports (false: every report fails).
    bool accepts = true;
    /// Replies wait until `Answer` when false.
    bool answerAtOnce = true;
    // Holds each code handed in, refused ones included and in order, so its size counts attempts,
    // not successes.
    std::vector<std::string> reports;
    std::vector<Record> list;

    bool Authenticated() const override { return signedIn; }
    void ReportProgress(const std::string& code, int steps, ReportDone done) override {
        EXPECT_EQ(steps, 1);
        reports.push_back(code);
        // Here the reply arrives inside ReportProgress, so the caller's queue can change before
        // the call returns.
        if (answerAtOnce)
            done(code, accepts);
        else
            waiting_.push_back({code, std::move(done)});
    }
    void QueryAchievements(ListDone done) override { done(list); }
    void Answer() {
        // The list is emptied before the replies run, so a report sent from within a reply waits
        // for the next Answer instead of growing the vector being walked. The verdict is read now,
        // not when the report was sent.
        for (auto& [code, done] : std::exchange(waiting_, {})) done(code, accepts);
    }

  private:
    std::vector<std::pair<std::string, ReportDone>> waiting_;
};

class AchievementsTest : public ::testing::Test {
  protected:
    AchievementsTest()
        : file(std::filesystem::path(::testing::TempDir()) / "achievement_prefs.json") {
        // The path is the same for each test of this fixture, so marks left by an earlier one must
        // go before Prefs opens the file.
        std::filesystem::remove(file);
        prefs = std::make_unique<eng::Prefs>(file);
    }
    // Each call acts as a new start of the program: the memory of the run is fresh, while prefs,
    // service and announcements carry over. The callback captures the fixture, not the local, so
    // it stays valid after the return. The prefs pointer is raw, so replacing prefs calls for a
    // new Make.
    Achievements Make() {
        Achievements a;
        a.prefs = prefs.get();
        a.service = &service;
        a.unlockables = &unlockables;
        a.announce = [this](std::string_view code) { announced.emplace_back(code); };
        return a;
    }

    std::filesystem::path file;
    std::unique_ptr<eng::Prefs> prefs;
    LoopbackService service;
    Unlockables unlockables;
    std::vector<std::string> announced;
};

TEST_F(AchievementsTest, EarnedOfflineIsMarkedAnnouncedOnceAndReportedAfterSignIn) {
    Achievements a = Make();
    a.UnlockAchievement(Achievements::CLEANER);
    a.UnlockAchievement(Achievements::CLEANER);  // a second event in the same frame
    a.UnlockAchievement(Achievements::OVERKILL);
    EXPECT_TRUE(service.reports.empty()) << "nobody is signed in";
    EXPECT_EQ(a.pending(), (std::vector<std::string>{"CLEANER", "OVERKILL"}));
    EXPECT_EQ(prefs->GetInt("Achievement/CLEANER"), 1);
    EXPECT_EQ(announced, (std::vector<std::string>{"CLEANER", "OVERKILL"}));
    EXPECT_EQ(unlockables.unlockedThisRun.UnlockedAchievements,
              (std::vector<std::string>{"CLEANER", "OVERKILL"}));
    ASSERT_EQ(a.achievementsToUnlock.size(), 2u);
    EXPECT_EQ(a.achievementsToUnlock.front().code, "CLEANER");

    service.signedIn = true;
    // The service answers at once, so each code leaves the queue and joins the reported set within
    // this call.
    a.LoggedIn();
    EXPECT_EQ(service.reports, (std::vector<std::string>{"CLEANER", "OVERKILL"}));
    EXPECT_TRUE(a.pending().empty());
    EXPECT_EQ(a.reported().count("CLEANER"), 1u);
    // Somebody is signed in by now, so a third report would go out if the grant were not
    // remembered for the run.
    a.UnlockAchievement(Achievements::CLEANER);
    EXPECT_EQ(service.reports.size(), 2u) << "granted once per program run";
}

TEST_F(AchievementsTest, AFailedReportStaysQueuedAndOneReportRunsPerCode) {
    service.signedIn = true;
    service.accepts = false;
    Achievements a = Make();
    a.UnlockAchievement(Achievements::RETIREMENT);
    EXPECT_EQ(service.reports.size(), 1u);
    EXPECT_EQ(a.pending(), std::vector<std::string>{"RETIREMENT"});
    EXPECT_EQ(prefs->GetInt("Achievement/RETIREMENT"), 1) << "it still counts on this device";

    service.accepts = true;
    service.answerAtOnce = false;
    // Two attempts in all: the refused one and this retry. The held reply leaves the code
    // unsettled, so the second call has to see that it is under way.
    a.LoggedIn();
    a.LoggedIn();  // its report is still under way: not sent twice
    EXPECT_EQ(service.reports.size(), 2u);
    service.Answer();
    EXPECT_TRUE(a.pending().empty());
    EXPECT_EQ(a.reported().count("RETIREMENT"), 1u);
}

TEST_F(AchievementsTest, TheDeviceMarkShowsNoSecondToastAndTheNextQueryReportsWhatTheServiceLacks) {
    {
        // Goes out of scope with its queue unsent; the device mark in prefs outlives it.
        Achievements earlier = Make();
        earlier.UnlockAchievement(Achievements::NEMESIS);  // offline; the program then ends
    }
    announced.clear();
    unlockables.unlockedThisRun = {};
    service.signedIn = true;
    // NEMESIS is not done at the service though marked on the device, so the query reports it;
    // CLEANER is done and sends nothing.
    service.list = {{"NEMESIS", "Nemesis", 7, false}, {"CLEANER", "Cleaner", 8, true}};
    Achievements a = Make();
    a.QueryAchievements(false);
    EXPECT_EQ(service.reports, std::vector<std::string>{"NEMESIS"});
    EXPECT_EQ(a.Count(), 2);
    // 2 of 2: NEMESIS counts although the record handed over said false.
    EXPECT_FLOAT_EQ(a.getPercentUnlocked(), 1.0f);
    // The device mark silences the toast, the callback and the run's list alike.
    a.UnlockAchievement(Achievements::NEMESIS);
    EXPECT_TRUE(a.achievementsToUnlock.empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(unlockables.unlockedThisRun.UnlockedAchievements.empty());

    service.list.clear();
    a.QueryAchievements(true);
    EXPECT_TRUE(a.failed) << "an empty list counts as a failed query";
}

TEST_F(AchievementsTest, OldAchievementsGrantWhatTheUnlockStateAndTheQuestChoiceEarned) {
    struct Case {
        const char* what;
        std::vector<const char*> classes;  // unlocked here
        bool serviceShowsMageDone;
        // A quest above 0 earns FIRST_STEPS; a stored -1 or 0 earns no more than a key that was
        // never stored.
        std::optional<int> currentQuest;  // none: never stored
        int enemies;                      // kinds unlocked
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"a class unlocked elsewhere", {"MAGE"}, false, {}, 0, {"CLASS_MAGE"}},
        {"a class the service shows done", {"MAGE"}, true, {}, 0, {}},
        {"the first class has none", {"NEWBIE"}, false, {}, 0, {}},
        {"no quest chosen ever", {}, false, {}, 0, {}},
        {"the stored default", {}, false, -1, 0, {}},
        {"quest 0", {}, false, 0, 0, {}},
        {"quest 1", {}, false, 1, 0, {"FIRST_STEPS"}},
        {"five kinds",
         {"GUARDIAN"},
         false,
         3,
         5,
         {"CLASS_GUARDIAN", "FIRST_STEPS", "ARCHENEMY", "ASPIRING_COLLECTOR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        // Fresh prefs for each case, or a device mark from one would carry into the next. Make has
        // to come after this, as it takes the raw pointer.
        prefs = std::make_unique<eng::Prefs>(file);
        if (c.currentQuest) prefs->SetInt(Achievements::CURRENT_QUEST_ID_KEY, *c.currentQuest);
        service.reports.clear();
        service.signedIn = true;
        // The flag separates the first two cases: with MAGE unlocked, false lets CLASS_MAGE be
        // reported and true holds it back.
        service.list = {{"CLASS_MAGE", "Mage", 1, c.serviceShowsMageDone},
                        {"FIRST_STEPS", "First steps", 2, false}};
        Unlockables u(prefs.get());
        u.loadAllUnlockables();
        // Sets the flag directly, as if the class had come unlocked from stored state, without a
        // grant in this run.
        for (auto& cls : u.unlockableClasses)
            for (const char* id : c.classes)
                if (cls.identifier == id) cls.unlocked = true;
        for (int i = 0; i < c.enemies; ++i) u.UnlockType(Unlockables::possibleTypes()[i]);
        Achievements a = Make();
        // The query comes first so that the check knows what the service already has; without it
        // the second case could not tell that CLASS_MAGE is done.
        a.QueryAchievements(true);
        a.CheckOldAchievements(u);
        // The vectors compare in order: the class first, then the quest, then the kinds.
        EXPECT_EQ(service.reports, c.reports);
        EXPECT_EQ(u.achievements, nullptr) << "the unlock state keeps its own hook";
    }
}

TEST_F(AchievementsTest, OnlyTheRatSetIsWorthAnAchievement) {
    service.signedIn = true;
    Achievements a = Make();
    a.UnlockItemSetAchievement(ItemSets::None);
    EXPECT_TRUE(service.reports.empty());
    a.UnlockItemSetAchievement(ItemSets::Rat);
    EXPECT_EQ(service.reports, std::vector<std::string>{"STYLE_ICON"});
}

TEST(AchievementQueue, WaitsAcrossAScene) {
    eng::World world;
    world.scenes().Register("a", [](eng::World& w) { w.CreateObject("A"); });
    world.scenes().Register("b", [](eng::World& w) { w.CreateObject("B"); });
    world.scenes().LoadScene("a");
    world.Step(0);
    AchievementsOf(world).UnlockAchievement(Achievements::PACIFIST);
    world.scenes().LoadScene("b");
    world.Step(0);
    world.Step(0);
    // The object is looked up again after the change; finding the code there shows that the queue
    // does not end with scene "a".
    EXPECT_EQ(AchievementsOf(world).pending(), std::vector<std::string>{"PACIFIST"});
}

TEST(VigrunUnlocks, TheLineOfTheRunSaveRoundTrips) {
    Unlockables u;
    EXPECT_FALSE(u.unlockedThisRun.SomethingUnlocked());
    // The five lists are written even when empty, in a fixed order, so saved texts can be compared
    // whole.
    EXPECT_EQ(u.GetSaveString(),
              R"({"UnlockedTypes":[],"UnlockedFeatures":[],"UnlockedAchievements":[],)"
              R"("UnlockedClasses":[],"UnlockedBlueprints":[]})");
    // A kind is saved as its number: Hunter appears as 1 in the line below.
    u.UnlockType(EnemyType::Hunter);
    u.unlockedThisRun.UnlockedFeatures = {"AXES"};
    u.AddUnlockedAchievement("CLEANER");
    u.unlockedThisRun.UnlockedClasses = {"THIEF"};
    u.unlockedThisRun.UnlockedBlueprints = {"TENTACLE_CLAW"};
    const std::string line = u.GetSaveString();
    EXPECT_EQ(line, R"({"UnlockedTypes":[1],"UnlockedFeatures":["AXES"],)"
                    R"("UnlockedAchievements":["CLEANER"],"UnlockedClasses":["THIEF"],)"
                    R"("UnlockedBlueprints":["TENTACLE_CLAW"]})");
    Unlockables back;
    ASSERT_TRUE(back.RestoreSaveString(line));
    EXPECT_EQ(back.GetSaveString(), line);
    EXPECT_TRUE(back.unlockedThisRun.SomethingUnlocked());

    // A list missing from the text keeps its contents; a kind without one is refused.
    ASSERT_TRUE(back.RestoreSaveString(R"({"UnlockedFeatures":[]})"));
    EXPECT_EQ(back.unlockedThisRun.UnlockedTypes, std::vector<EnemyType>{EnemyType::Hunter});
    EXPECT_TRUE(back.unlockedThisRun.UnlockedFeatures.empty());
    for (const char* bad : {"", "[]", R"({"UnlockedTypes":[4]})", R"({"UnlockedTypes":[99]})"})
        EXPECT_FALSE(back.RestoreSaveString(bad)) << bad;
    // A refused text changes nothing here: Hunter is still listed after four failures.
    EXPECT_EQ(back.unlockedThisRun.UnlockedTypes, std::vector<EnemyType>{EnemyType::Hunter});
}

}  // namespace
}  // namespace grusk
