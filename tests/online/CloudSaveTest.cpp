// The cloud copy of lasting progress against the loopback service: download, merge and
// upload, and the orderings that must not lose or overwrite progress.
#include "OnlineFixture.h"
#include "engine/core/Base64.h"
#include "engine/net/Gzip.h"
#include "online/CloudSave.h"
#include "online/Social.h"
#include "online/UnlockablesCloud.h"
#include "progression/Unlockables.h"

namespace online_test {
namespace {

using grusk::EnemyType;
using grusk::iCloudSave;
using State = grusk::iCloudSave::CloudState;

// The wire format is gzip inside base64; Text undoes the two steps in reverse order.
std::string Payload(const std::string& text) {
    return eng::Base64::Encode(*eng::Gzip::Compress(text));
}
std::string Text(const std::string& base64) {
    return *eng::Gzip::Decompress(*eng::Base64::Decode(base64));
}

// The tests change unlocks after SetUp and expect to find those changes in the upload, so progress
// must work on this very object and not on a snapshot.
class CloudSave : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        grusk::SocialControls::Ensure(world);
        cloud = &iCloudSave::Instance(world);
        progress = std::make_shared<grusk::UnlockablesCloud>(unlocks);
    }
    // Declared before progress, and therefore destroyed after the fixture's own pointer to it is
    // gone.
    grusk::Unlockables unlocks;
    std::shared_ptr<grusk::UnlockablesCloud> progress;
    iCloudSave* cloud = nullptr;
};

TEST_F(CloudSave, ARoundTripMergesTheRemoteProgressAndUploadsTheUnion) {
    unlocks.UnlockAFeature("SWORDS");
    unlocks.UnlockType(EnemyType::Peasant);
    unlocks.statsCounter.TotalKills = 50;
    // Six fields are separated by "@": features, enemies, classes, statistics, blueprints found
    // and blueprints bought. Each list mixes known names with unknown ones, and "broken" has no
    // "/" at all; the merge must skip these and still take the rest.
    server.SetCloud(kEmail, Payload("AXES|NO_SUCH_FEATURE|@Hunter/True#Peasant/False#Nobody/True#"
                                    "broken@WARRIOR|ALIEN@{\"TotalKills\":10,\"MaximumWave\":9}"
                                    "@CLAW|NO_SUCH_KEY@CLAW"));
    ASSERT_TRUE(SignIn());

    // False means that nothing is uploaded yet, not that the save is lost: this one call
    // downloads, merges and then uploads by itself. Uploading first would overwrite the remote
    // progress.
    EXPECT_FALSE(cloud->Save(progress));  // nothing downloaded yet: download first
    ASSERT_TRUE(RunUntil([&] { return cloud->State == State::UPLOADED; }));
    EXPECT_TRUE(cloud->DownloadedAtLeastOnce);
    EXPECT_EQ(server.Count("load_cloudsave"), 1);

    EXPECT_TRUE(unlocks.hasUnlocked("AXES"));
    EXPECT_TRUE(unlocks.hasUnlocked("SWORDS"));
    EXPECT_TRUE(unlocks.hasUnlocked(EnemyType::Hunter));
    EXPECT_TRUE(unlocks.hasUnlocked(EnemyType::Peasant));  // "False" never locks again
    EXPECT_TRUE(unlocks.hasUnlockedClass("WARRIOR"));
    EXPECT_FALSE(unlocks.hasUnlockedClass("ALIEN"));
    EXPECT_TRUE(unlocks.hasUnlocked(grusk::CaveUpgrades::BonusType::TENTACLE_CLAW));
    // Counters merge by the larger value and not by the sum: 50 here and 10 remote stay 50. A sum
    // would grow with every synchronisation.
    EXPECT_EQ(unlocks.statsCounter.TotalKills, 50);  // the larger stays
    EXPECT_EQ(unlocks.statsCounter.MaximumWave, 9);

    auto uploaded = grusk::online::FromBytes(Text(server.Cloud(kEmail)));
    ASSERT_TRUE(uploaded);
    // Local names come first and merged ones after them, so the text depends on the order of
    // unlocking. NEWBIE below is in neither source: a fresh Unlockables already has it.
    EXPECT_EQ(*uploaded->unlocks, "SWORDS|AXES");
    EXPECT_EQ(*uploaded->enemies, "Peasant/True#Hunter/True#");
    EXPECT_EQ(*uploaded->classes, "NEWBIE|WARRIOR");
    EXPECT_EQ(*uploaded->blueprints_found, "CLAW");
    EXPECT_EQ(*uploaded->blueprints_bought, "CLAW");
    EXPECT_NE(uploaded->stats->find("\"TotalKills\":50"), std::string::npos);

    // Once downloaded, a save uploads at once.
    EXPECT_TRUE(cloud->Save(progress));
    // The state was UPLOADED before this save too. Seeing UPLOADING first proves that the wait
    // below ends on the new upload and not on the old one.
    EXPECT_EQ(cloud->State, State::UPLOADING);
    ASSERT_TRUE(RunUntil([&] { return cloud->State == State::UPLOADED; }));
}

// An account with nothing stored counts as a successful download. If it were a failure, a new
// player could never make a first upload.
TEST_F(CloudSave, AnEmptyCloudCopyIsADownloadOfNothing) {
    ASSERT_TRUE(SignIn());
    bool result = false, called = false;
    EXPECT_TRUE(cloud->Load(progress, [&](bool ok) { called = true, result = ok; }));
    // The refused call must leave the first one running: its callback still arrives.
    EXPECT_FALSE(cloud->Load(progress, nullptr));  // one download at a time
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_TRUE(result);
    EXPECT_EQ(cloud->State, State::DOWNLOADED);
    EXPECT_TRUE(cloud->DownloadedAtLeastOnce);

    // Garbage where the payload should be is a failed download.
    server.Script("load_cloudsave", {200, R"({"result":0,"data":"%%%not base64"})"});
    called = false;
    // The variable result is still true from the first download, so finding it false below shows
    // that the callback reported the failure.
    cloud->Load(progress, [&](bool ok) { called = true, result = ok; });
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_FALSE(result);
    EXPECT_EQ(cloud->State, State::FAILED_TO_DOWNLOAD);
}

// DownloadedAtLeastOnce belongs to the signed-in account, not to the session. If it survived the
// change of account, the next save would overwrite the second account's copy without having merged
// it.
TEST_F(CloudSave, AnotherAccountMustDownloadBeforeItUploads) {
    server.AddAccount("other@example.org", "other password");
    ASSERT_TRUE(SignIn());
    bool done = false;
    cloud->Load(progress, [&](bool) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(cloud->DownloadedAtLeastOnce);

    bool signedIn = false;
    host->StartRoutine(service->LogIn(
        "other@example.org", "other password", [&](auto* u) { signedIn = u != nullptr; }, nullptr));
    ASSERT_TRUE(RunUntil([&] { return signedIn; }));
    EXPECT_FALSE(cloud->DownloadedAtLeastOnce);
    EXPECT_FALSE(cloud->Save(progress));
    ASSERT_TRUE(RunUntil([&] { return cloud->State == State::UPLOADED; }));
    // One download for each account: the save after the change made the second by itself.
    EXPECT_EQ(server.Count("load_cloudsave"), 2);
}

TEST_F(CloudSave, SavesWaitForADownloadOrAClearInFlight) {
    ASSERT_TRUE(SignIn());
    unlocks.UnlockAFeature("DAGGERS");
    // A save during a download runs after it.
    server.Script("load_cloudsave", {200, "", /*stall=*/true});
    cloud->Load(progress, nullptr);
    // The save is put off, not dropped: it goes up without another call once the download is done.
    EXPECT_FALSE(cloud->Save(progress));
    // A release only frees a request the server holds: wait until the download is there
    // (on a loaded machine it may take many frames), never for a number of frames.
    ASSERT_TRUE(RunUntil([&] { return server.Count("load_cloudsave") == 1; }));
    Frames(5);
    EXPECT_EQ(server.Count("save_cloudsave"), 0);
    server.Release();
    ASSERT_TRUE(RunUntil([&] { return cloud->State == State::UPLOADED; }));
    EXPECT_EQ(server.Count("save_cloudsave"), 1);

    // A reset of progress: the clear is answered before the reset state goes up.
    server.Script("clear_cloudsave", {200, "", /*stall=*/true});
    cloud->Clear();
    // Sent at once, this save could reach the service before the clear and be wiped by it, so it
    // has to wait for the clear's answer.
    EXPECT_FALSE(cloud->Save(progress));
    ASSERT_TRUE(RunUntil([&] { return server.Count("clear_cloudsave") == 1; }));
    Frames(5);
    EXPECT_EQ(server.Count("save_cloudsave"), 1);
    server.Release();
    // The wait goes by the request count because the state may still be UPLOADED from the earlier
    // save.
    ASSERT_TRUE(RunUntil([&] { return server.Count("save_cloudsave") == 2; }));
    auto actions = server.actions();
    EXPECT_EQ(actions.back(), "save_cloudsave");
    ASSERT_TRUE(RunUntil([&] { return cloud->State == State::UPLOADED; }));
    // The test never resets unlocks, so DAGGERS must be in the final copy; its absence would mean
    // that the clear took effect after the save.
    EXPECT_NE(Text(server.Cloud(kEmail)).find("DAGGERS"), std::string::npos);
}

TEST_F(CloudSave, ADownloadWhoseRoutineDiesDoesNotStayDownloading) {
    ASSERT_TRUE(SignIn());
    server.Script("load_cloudsave", {200, "", /*stall=*/true});
    cloud->Load(progress, nullptr);
    EXPECT_EQ(cloud->State, State::DOWNLOADING);
    // The download's routine runs on this object and dies with it, so its normal ending never
    // comes. A state stuck at DOWNLOADING would block later downloads, since only one may run at a
    // time.
    world.Destroy(world.FindWithTag("Social"));
    Frames(2);
    EXPECT_EQ(cloud->State, State::FAILED_TO_DOWNLOAD);
    server.Release();
}

TEST(CloudPayload, ReadsShortAndLongPayloadsAndIconLooks) {
    // Two fields are too few, but five are accepted. In those five, stats is present and empty,
    // while blueprints_found has no value at all, so a reader can tell an empty field from an
    // absent one.
    EXPECT_FALSE(grusk::online::FromBytes("a@b"));
    auto five = grusk::online::FromBytes("@@@@");
    ASSERT_TRUE(five);
    EXPECT_EQ(*five->stats, "");
    EXPECT_FALSE(five->blueprints_found);
    grusk::online::SaveState s;
    s.unlocks = "A|B";
    // Writing gives all six fields, hence five separators, even where only the first one is set.
    EXPECT_EQ(grusk::online::ToBytes(s), "A|B@@@@@");
    // A payload that inflates beyond the cap is refused.
    EXPECT_FALSE(grusk::online::DecodeCloudPayload(Payload(std::string(1u << 20, 'x'))));
    // An empty payload decodes to an empty text and not to a failure, which fits the empty cloud
    // copy above.
    EXPECT_EQ(grusk::online::DecodeCloudPayload(""), std::string());

    using I = grusk::CloudIconLook::Indicator;
    EXPECT_EQ(grusk::CloudIconLookFor(State::UPLOADED, false).indicator, I::Hidden);
    EXPECT_EQ(grusk::CloudIconLookFor(State::UPLOADING, true).indicator, I::Loading);
    EXPECT_EQ(grusk::CloudIconLookFor(State::FAILED_TO_UPLOAD, true).tooltipField,
              "tooltip_cloud_failed_upload");
    // UNKNOWN asks for no change, so the icon keeps the look it had.
    EXPECT_EQ(grusk::CloudIconLookFor(State::UNKNOWN, true).indicator, I::Unchanged);
}

}  // namespace
}  // namespace online_test
