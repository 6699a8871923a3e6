// The avatar store against the loopback service: the game's own set from the resources,
// others from memory, the disk cache or a download, with the loading picture first.
#include <filesystem>
#include <random>

#include "OnlineFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "online/AvatarStorage.h"
#include "screens/online/AvatarPicker.h"

namespace online_test {
namespace {

using grusk::AvatarStorage;

// Each test gets its own cache folder, a service that knows one picture, "cave_bat", and a store
// with nothing in memory.
class Avatars : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        std::random_device rd;
        // The random suffix keeps runs at the same time, or leftovers of an aborted one, from
        // sharing a cache; a file found there would turn an expected download into a disk hit.
        root =
            std::filesystem::temp_directory_path() / ("grusk-avatar-store-" + std::to_string(rd()));
        files = &world.Emplace<eng::FileSystem>(root);
        // The 6 by 6 size is how a test recognises the decoded picture, and the encoded bytes are
        // kept to compare with the cache file.
        const auto png = eng::Image(6, 6, eng::Color::White()).EncodePng();
        picture.assign(png.begin(), png.end());
        server.SetAvatar("cave_bat", picture);
        storage = MakeStorage();
    }
    void TearDown() override {
        OnlineFixture::TearDown();
        std::error_code ec;
        // The overload with an error code doesn't throw, so a folder that can't be deleted doesn't
        // fail the test.
        std::filesystem::remove_all(root, ec);
    }
    // The world owns the component and the pointer only borrows it. A second call gives a store
    // with empty memory over the same disk folder, which is how a test plays a later run of the
    // game.
    AvatarStorage* MakeStorage() {
        auto& s = world.CreateObject("Avatars").AddComponent<AvatarStorage>();
        // Every store has its own loading sprite, so a test can tell by pointer whether an answer
        // was the loading picture and whose it was.
        s.LoadingSprite = std::make_shared<eng::Sprite>();
        return &s;
    }
    /// Every sprite the store delivers for one request, in order.
    struct Answers {
        std::vector<std::shared_ptr<eng::Sprite>> got;
    };
    // The callback shares ownership of the answers, so one that arrives after the test has dropped
    // its own pointer still writes to live memory. The number of answers matters as much as their
    // content: a request gets one or two.
    std::shared_ptr<Answers> Ask(AvatarStorage& s, int project, const std::string& file) {
        auto answers = std::make_shared<Answers>();
        s.GetAvatar(project, file, [answers](std::shared_ptr<eng::Sprite> sprite) {
            answers->got.push_back(std::move(sprite));
        });
        return answers;
    }
    // Cache files lie in a folder per project. The 9 is fixed here, so this path only fits
    // requests made for project 9.
    std::string CachePath(const std::string& file) const {
        return (root / "Avatars" / "9" / (file + ".png")).string();
    }

    std::filesystem::path root;
    eng::FileSystem* files = nullptr;
    std::string picture;
    AvatarStorage* storage = nullptr;
};

TEST_F(Avatars, ADownloadAnswersTwiceThenMemoryAndDiskAnswerAtOnce) {
    auto first = Ask(*storage, 9, "cave_bat");
    // The loading picture comes within the call itself, before any frame has run; only the second
    // answer needs the network.
    ASSERT_EQ(first->got.size(), 1u);
    EXPECT_EQ(first->got[0], storage->LoadingSprite);
    ASSERT_TRUE(RunUntil([&] { return first->got.size() == 2; }));
    ASSERT_TRUE(first->got[1]);
    EXPECT_EQ(first->got[1]->rect.w, 6);
    EXPECT_TRUE(std::filesystem::exists(CachePath("cave_bat")));

    auto again = Ask(*storage, 9, "cave_bat");  // memory: once, at once, the same sprite
    ASSERT_EQ(again->got.size(), 1u);
    EXPECT_EQ(again->got[0], first->got[1]);

    // A later run of the game reads the disk within the same call.
    auto* later = MakeStorage();
    auto fromDisk = Ask(*later, 9, "cave_bat");
    // The disk also gives two answers, but both within the call, so there is no waiting here.
    // Memory skips the loading picture and gives one.
    ASSERT_EQ(fromDisk->got.size(), 2u);
    EXPECT_EQ(fromDisk->got[0], later->LoadingSprite);
    EXPECT_TRUE(fromDisk->got[1]);
    // One request for three questions proves that neither the memory nor the disk answer went to
    // the service as well.
    EXPECT_EQ(server.avatarRequests().size(), 1u);
}

TEST_F(Avatars, ADamagedCacheFileIsReplacedAndBadRepliesGiveNone) {
    // These bytes are no picture, so the cached file counts as a miss: the store downloads again
    // and overwrites it. Otherwise one broken file would hide that avatar for good.
    ASSERT_TRUE(files->Write("Avatars/9/cave_bat.png", "scratched").ok);
    auto mended = Ask(*storage, 9, "cave_bat");
    ASSERT_TRUE(RunUntil([&] { return mended->got.size() == 2; }));
    EXPECT_TRUE(mended->got[1]);
    auto bytes = eng::FileSystem::ReadBinary(CachePath("cave_bat"));
    ASSERT_TRUE(bytes);
    // The file must hold the very bytes that the service sent.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), picture);

    // Too large a picture and a missing one: none after the loading picture, nothing kept.
    const auto big = eng::Image(600, 600, eng::Color::White()).EncodePng();
    server.SetAvatar("giant", std::string(big.begin(), big.end()));
    // A failed download still gives its second answer, a null sprite, so a caller can replace the
    // loading picture. With no file kept, a later store can't mistake the failure for a cached
    // avatar.
    for (const char* file : {"giant", "missing"}) {
        auto a = Ask(*storage, 9, file);
        ASSERT_TRUE(RunUntil([&] { return a->got.size() == 2; })) << file;
        EXPECT_FALSE(a->got[1]) << file;
        EXPECT_FALSE(std::filesystem::exists(CachePath(file))) << file;
    }
}

// Names become part of a path and a request, so separators, parent folders and empty names are
// refused up front. A refusal is a single null answer within the call, without the loading
// picture.
TEST_F(Avatars, OnlyPlainNamesAndProjectsLeaveTheGame) {
    const size_t before = server.avatarRequests().size();
    for (const auto& [project, file] : std::vector<std::pair<int, std::string>>{
             {9, "../../secret"}, {9, "a/b"}, {9, "a\\b"}, {9, ""}, {-7, "cave_bat"}}) {
        auto a = Ask(*storage, project, file);
        ASSERT_EQ(a->got.size(), 1u) << file;
        EXPECT_FALSE(a->got[0]) << file;
    }
    // The game's own set never touches the network or the disk (no pictures here: none).
    for (int own : {3, -1}) {
        auto a = Ask(*storage, own, "grusk");
        ASSERT_EQ(a->got.size(), 1u);
    }
    // The counter tells the outcomes apart: 1 is one null answer, 2 would be two of them, and a
    // sprite would add 10.
    auto none = std::make_shared<int>(0);
    storage->GetAvatar(grusk::online::Avatar{9, ""}, [none](auto s) { *none += s ? 10 : 1; });
    EXPECT_EQ(*none, 1);
    // A request sent by mistake would reach the service only some frames later, so the count is
    // compared after a short wait.
    Frames(5);
    EXPECT_EQ(server.avatarRequests().size(), before);
    EXPECT_FALSE(std::filesystem::exists(root / "Avatars"));
}

}  // namespace
}  // namespace online_test

namespace online_test {
namespace {

using grusk::AvatarSelectionEntry;
using grusk::ProfilePictureSelection;

// A platform picture is offered only to a signed-in player whose current avatar is that same file.
// The match is on the whole name: "switch_2" doesn't bring "switch" with it. One further picture
// depends on the account id instead of the avatar.
TEST(AvatarPicker, PlatformPicturesStayWithThePlayersWhoHaveThem) {
    const struct {
        const char* file;
        bool signedIn;
        const char* avatar;
        int id;
        bool offered;
    } cases[] = {
        {"grusk", false, "", 0, true},
        {"steam", true, "steam", 5, true},
        {"steam", true, "grusk", 5, false},
        {"steam", false, "", 0, false},
        {"switch_2", true, "switch_2", 5, true},
        {"switch", true, "switch_2", 5, false},
        {"quarnell", true, "grusk", ProfilePictureSelection::kMakerAccountId, true},
        {"quarnell", true, "grusk", 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfilePictureSelection::IsOffered(c.file, c.signedIn, c.avatar, c.id), c.offered)
            << c.file << " " << c.avatar;
    // Entries are judged one by one: a path, a number and a missing name are dropped and the good
    // entry stays. Text that isn't JSON gives an empty list.
    const auto list = ProfilePictureSelection::ReadList(
        R"({"project": 3, "avatars": [{"file": "grusk"}, {"file": "../x"}, {"file": 4}, {}]})");
    ASSERT_EQ(list.avatars.size(), 1u);
    EXPECT_EQ(list.avatars[0].file, "grusk");
    EXPECT_TRUE(ProfilePictureSelection::ReadList("not json").avatars.empty());
}

TEST_F(Avatars, ReopeningAProfileKeepsOneExtraEntryForAnotherProjectsAvatar) {
    auto& holder = world.CreateObject("Picker");
    auto& container = world.CreateObject("Entries", &holder);
    auto& picker = holder.AddComponent<ProfilePictureSelection>();
    picker.avatarStorage = storage;
    picker.Container = container.ref();
    // The hook supplies bare entries, so the picker runs here without the screen's real entry
    // layout.
    picker.makeEntry = [](eng::GameObject& parent) -> AvatarSelectionEntry& {
        return parent.world().CreateObject("Entry", &parent).AddComponent<AvatarSelectionEntry>();
    };
    picker.SetCurrentSelection(9, "cave_bat");
    // The second call stands for opening the profile again. The container starts empty, so the
    // avatar needs the extra entry, and a picker that added one per call would end up with two.
    picker.SetCurrentSelection(9, "cave_bat");
    Frames(2);
    EXPECT_EQ(container.transform().childCount(), 1u);
    EXPECT_EQ(picker.currentlySelected.get(), picker.extraAvatar.get());
    EXPECT_EQ(picker.selectedProject, 9);
    EXPECT_EQ(picker.selectedFilename, "cave_bat");
    // The selected image follows the store's two answers: first the loading picture, then the
    // avatar. The check after the wait is needed because a failed download would also end it, with
    // a null sprite.
    ASSERT_TRUE(RunUntil([&] { return picker.selectedImage != storage->LoadingSprite; }));
    EXPECT_TRUE(picker.selectedImage);
}

}  // namespace
}  // namespace online_test
