/*
 * Checks the file layer on real files in a scratch folder made for each test. Static calls work on
 * full paths, while a FileSystem object keeps relative paths inside its write root. Atomic writes
 * go through a temporary file beside the target, so many tests end by looking for leftovers.
 * Writes can also be queued for a background writer; that switch is shared by the whole process,
 * so the tests turn it on through a scope object and check files again once it has ended.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/FileSystem.h"

namespace fs = std::filesystem;
using eng::FileSystem;
using services_test::LogCapture;
using services_test::ScratchFolder;
using services_test::WriteFile;

namespace {

// Finds temporary files by the ".tmp-" in their names, so it depends on the naming that
// WriteAtomic uses. If that changes, the leftover checks would pass without seeing anything.
std::vector<std::string> TempLeftovers(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& name : FileSystem::List(folder))
        if (name.find(".tmp-") != std::string::npos) out.push_back(name);
    return out;
}

}  // namespace

TEST(FileSystemTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    ScratchFolder dir;
    const fs::path file = dir / "save.txt";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "first"));
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 6 + 1 + 1 + 6 = 14.
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string("second\n\0binary", 14)));
    EXPECT_EQ(FileSystem::ReadText(file), std::string("second\n\0binary", 14));
    EXPECT_TRUE(TempLeftovers(dir.path()).empty());
}

TEST(FileSystemTest, WritingTheBytesAFileHoldsLeavesItAlone) {
    ScratchFolder dir;
    const fs::path file = dir / "save.txt";
    // An atomic write that really happens renames a new file into place and so changes the inode.
    // An equal inode therefore shows that the second write was skipped, which the content alone
    // could not tell.
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "turn 3"));
    const auto first = inode();
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "turn 3"));
    EXPECT_EQ(inode(), first);                             // not replaced
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "turn 4"));  // same size, other bytes
    EXPECT_EQ(FileSystem::ReadText(file), "turn 4");
    EXPECT_TRUE(TempLeftovers(dir.path()).empty());
}

TEST(FileSystemTest, FailedReplaceKeepsTheOldContentAndCleansUp) {
    // A rename onto a non-empty folder fails at the last step, after the data was written.
    ScratchFolder dir;
    const fs::path target = dir / "Saves";
    // The file inside makes "Saves" a non-empty folder, which a rename cannot replace.
    WriteFile(target / "save.txt", "old run");
    eng::IoResult result = FileSystem::WriteAtomic(target, "new run");
    EXPECT_FALSE(result);
    // The reason must name the target, so that a log line or message built from it is of use.
    EXPECT_NE(result.error.find("Saves"), std::string::npos);
    EXPECT_EQ(FileSystem::ReadText(target / "save.txt"), "old run");
    EXPECT_TRUE(TempLeftovers(dir.path()).empty());
}

TEST(FileSystemTest, WriteInterruptedBeforeTheRenameLeavesTheOldFileReadable) {
    // What a crash mid-write leaves behind: the old file plus a half-written temporary.
    ScratchFolder dir;
    const fs::path file = dir / "prefs.json";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "{\"FEZ\": 3}"));
    // The cut-off JSON stands under a temporary name, so reads of the real file must not pick it
    // up and the next write must not stumble over it.
    WriteFile(dir / "prefs.json.tmp-999-1", "{\"FEZ\": 4");
    EXPECT_EQ(FileSystem::ReadText(file), "{\"FEZ\": 3}");
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "{\"FEZ\": 5}"));
    EXPECT_EQ(FileSystem::ReadText(file), "{\"FEZ\": 5}");
}

TEST(FileSystemTest, WriteIntoAMissingFolderFailsWithAReason) {
    ScratchFolder dir;
    // WriteAtomic does not make parent folders, unlike Write on a FileSystem object, which creates
    // them below its root.
    eng::IoResult result = FileSystem::WriteAtomic(dir / "missing" / "a.txt", "x");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
}

TEST(FileSystemTest, ReadTextDropsAByteOrderMark) {
    ScratchFolder dir;
    WriteFile(dir / "a.txt", "\xEF\xBB\xBFline");
    EXPECT_EQ(FileSystem::ReadText(dir / "a.txt"), "line");
    EXPECT_EQ(FileSystem::ReadText(dir / "none.txt"), std::nullopt);
}

// What cannot be read gives none and never throws; only a file that is there but refuses is
// told in the log, a missing one is the usual case of a first start.
TEST(FileSystemTest, AFolderOrAnUnreadableFileReadsAsNoneWithALogLine) {
    ScratchFolder dir;
    fs::create_directories(dir / "folder.json");
    WriteFile(dir / "locked.json", "{}");
    ::chmod((dir / "locked.json").c_str(), 0);
    // Root can read a file with mode 0, so the locked case is skipped when the permission change
    // has no effect.
    const bool locked = ::access((dir / "locked.json").c_str(), R_OK) != 0;  // not as root
    struct Case {
        const char* name;
        bool logged;
    };
    for (const Case& c :
         {Case{"folder.json", true}, Case{"locked.json", true}, Case{"missing.json", false}}) {
        if (std::string(c.name) == "locked.json" && !locked) continue;
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the line counts separate.
        LogCapture log;
        EXPECT_EQ(FileSystem::ReadText(dir / c.name), std::nullopt);
        EXPECT_EQ(FileSystem::ReadBinary(dir / c.name), std::nullopt);
        // Two lines because ReadText and ReadBinary each log the refusal once.
        EXPECT_EQ(log.lines().size(), c.logged ? 2u : 0u);
    }
}

TEST(FileSystemTest, SetAsideRenamesOrCopiesToTheFirstFreeName) {
    ScratchFolder dir;
    WriteFile(dir / "save.txt", "progress");
    WriteFile(dir / "save.txt.unreadable-1", "older");
    // The true asks for a copy; without it the file is renamed. Number 1 is taken, so the copy
    // becomes 2 and the later rename becomes 3, and no file set aside earlier is overwritten.
    EXPECT_EQ(FileSystem::SetAside(dir / "save.txt", "unreadable", true),
              dir / "save.txt.unreadable-2");
    EXPECT_EQ(FileSystem::ReadText(dir / "save.txt"), "progress") << "a copy keeps the file";
    EXPECT_EQ(FileSystem::SetAside(dir / "save.txt", "unreadable"), dir / "save.txt.unreadable-3");
    EXPECT_FALSE(fs::exists(dir / "save.txt"));
    EXPECT_EQ(FileSystem::ReadText(dir / "save.txt.unreadable-2"), "progress");
    EXPECT_EQ(FileSystem::ReadText(dir / "save.txt.unreadable-1"), "older");
}

// A write root where nothing can be written (here under a plain file, which holds for root
// too) is found at the check and told once; a usable one leaves nothing behind.
TEST(FileSystemTest, AWriteRootThatKeepsNothingIsFoundAtTheCheck) {
    ScratchFolder dir;
    WriteFile(dir / "plain", "x");
    LogCapture log;
    // Constructing with an unusable root must not throw; the problem only shows in the result of
    // the check and in writeRootProblem.
    FileSystem blocked(dir / "plain" / "data");
    EXPECT_FALSE(blocked.CheckWriteRoot());
    EXPECT_FALSE(blocked.writeRootProblem().empty());
    EXPECT_EQ(log.Count("Progress cannot be kept"), 1u);
    FileSystem usable(dir / "data");
    EXPECT_TRUE(usable.CheckWriteRoot());
    EXPECT_TRUE(usable.writeRootProblem().empty());
    // The check may have to try a write, but the folder must be empty afterwards.
    EXPECT_TRUE(FileSystem::List(dir / "data").empty());
}

TEST(FileSystemTest, ListsMakesAndDeletes) {
    ScratchFolder dir;
    ASSERT_TRUE(FileSystem::MakeDirectories(dir / "Avatars" / "3"));
    WriteFile(dir / "b.json", "{}");
    WriteFile(dir / "a.json", "{}");
    // The list is sorted by byte value, not by creation: "A" comes before "a", and a.json before
    // b.json although it was written later.
    EXPECT_EQ(FileSystem::List(dir.path()),
              (std::vector<std::string>{"Avatars", "a.json", "b.json"}));
    EXPECT_TRUE(FileSystem::Delete(dir / "a.json"));
    EXPECT_FALSE(FileSystem::Exists(dir / "a.json"));
    // Deleting what is not there succeeds, and listing a missing folder gives an empty list, so
    // callers need no check beforehand.
    EXPECT_TRUE(FileSystem::Delete(dir / "never-there"));
    EXPECT_TRUE(FileSystem::List(dir / "never-there").empty());
}

TEST(FileSystemTest, WriteRootIsMadeAndPathsStayInsideIt) {
    ScratchFolder dir;
    FileSystem files(dir / "data");
    EXPECT_TRUE(FileSystem::IsDirectory(files.writeRoot()));
    // The file does not exist yet, so the expected path is built with weakly_canonical, which
    // accepts missing parts.
    EXPECT_EQ(files.InWriteRoot("Saves/save.txt"),
              fs::weakly_canonical(dir / "data" / "Saves" / "save.txt"));
    // The folders Avatars and 3 are made on the way.
    ASSERT_TRUE(files.Write("Avatars/3/ork.png", "png bytes"));
    EXPECT_EQ(files.Read("Avatars/3/ork.png"), "png bytes");
    LogCapture log;
    EXPECT_EQ(files.InWriteRoot("../outside.txt"), std::nullopt);
    EXPECT_FALSE(files.Write("../outside.txt", "x"));
    // A refused write must have no effect, so the disk is checked as well as the result.
    EXPECT_FALSE(FileSystem::Exists(dir / "outside.txt"));
}

TEST(FileSystemTest, CacheFolderIsPrivate) {
    ScratchFolder dir;
    FileSystem files(dir.path());
    const fs::path& cache = files.cacheRoot();
    ASSERT_TRUE(FileSystem::IsDirectory(cache));
    // Masks out the owner's bits; no permission may remain for group or others.
    EXPECT_EQ(fs::status(cache).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

// One relative path and whether ResolveInside may accept it.
struct EscapeCase {
    const char* relative;
    bool allowed;
};

class ResolveInsideTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ResolveInsideTest, RefusesEveryWayOut) {
    ScratchFolder dir;
    const fs::path root = dir / "root";
    WriteFile(root / "inside" / "file.txt", "in");
    WriteFile(dir / "outside" / "secret.txt", "out");
    // Three links with different fates: "exit" leads out of the root, "shortcut" stays within it,
    // and "dangling" points to a missing target outside.
    fs::create_directory_symlink(dir / "outside", root / "exit");
    fs::create_directory_symlink(root / "inside", root / "shortcut");
    fs::create_symlink(dir / "nowhere", root / "dangling");

    LogCapture log;
    std::optional<fs::path> resolved = FileSystem::ResolveInside(root, GetParam().relative);
    EXPECT_EQ(resolved.has_value(), GetParam().allowed) << GetParam().relative;
    if (resolved) {
        // The scratch folder may itself be reached through a link, so the root is made canonical
        // before the comparison.
        const fs::path canonicalRoot = fs::canonical(root);
        // rfind from position 0 tests for a prefix. The added slash keeps a sibling such as
        // "root2" from matching and also rules out the root itself.
        EXPECT_EQ(resolved->string().rfind(canonicalRoot.string() + "/", 0), 0u);
    } else {
        // Each refusal is logged exactly once.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Paths that do not exist yet are allowed, since a write may create them. A path with ".." is
// refused even where it would stay inside, as in "inside/../file.txt". The dangling link is
// refused too, because creating a file through it would place that file at the link's target.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveInsideTest,
    ::testing::Values(EscapeCase{"inside/file.txt", true}, EscapeCase{"new/deeper/file.txt", true},
                      EscapeCase{"./inside/file.txt", true}, EscapeCase{"shortcut/file.txt", true},
                      EscapeCase{"Avatars/3/a b.png", true}, EscapeCase{"", false},
                      EscapeCase{"..", false}, EscapeCase{"../outside/secret.txt", false},
                      EscapeCase{"a/../../b", false}, EscapeCase{"inside/../file.txt", false},
                      EscapeCase{"/etc/passwd", false}, EscapeCase{"exit/secret.txt", false},
                      EscapeCase{"exit", false}, EscapeCase{"dangling", false},
                      EscapeCase{"dangling/x", false}));

namespace {

// Writes in the background for one test, and every queued write landed after it.
struct WritesInBackground {
    // The destructor switches back even when a failed assertion leaves the test early, so later
    // tests do not inherit background writes.
    WritesInBackground() { FileSystem::SetWritesInBackground(true); }
    ~WritesInBackground() { FileSystem::SetWritesInBackground(false); }
};

}  // namespace

// Whatever looks at a file after a write was asked for sees that write, even while the
// writer is still busy with larger files queued before it.
TEST(FileSystemTest, AQueuedWriteIsSeenByEveryLookAtItsFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> look;
        std::optional<std::string> expected;  // the file afterwards, once everything landed
    };
    // Each look runs while "run 2" may still be queued. The delete, the direct write and the
    // set-aside must also outlast that queued write: if it landed late, it would bring the file
    // back or replace "run 3" with "run 2".
    const std::vector<Case> cases = {
        {"read", [](const fs::path& f) { EXPECT_EQ(FileSystem::ReadText(f), "run 2"); }, "run 2"},
        {"exists", [](const fs::path& f) { EXPECT_TRUE(FileSystem::IsFile(f)); }, "run 2"},
        {"delete", [](const fs::path& f) { EXPECT_TRUE(FileSystem::Delete(f)); }, std::nullopt},
        {"write now", [](const fs::path& f) { EXPECT_TRUE(FileSystem::WriteAtomic(f, "run 3")); },
         "run 3"},
        {"set aside",
         [](const fs::path& f) { EXPECT_TRUE(FileSystem::SetAside(f, "damaged").has_value()); },
         std::nullopt},
    };
    // Eight files of 1 MiB are queued first, to keep the writer busy when the look happens.
    const std::string large(1 << 20, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const fs::path file = dir / "run.json";
        {
            WritesInBackground background;
            for (int i = 0; i < 8; ++i)
                FileSystem::WriteAtomicSoon(dir / ("big" + std::to_string(i)), large);
            FileSystem::WriteAtomicSoon(file, "run 1");
            FileSystem::WriteAtomicSoon(file, "run 2");
            // This has to run inside the scope, before leaving it lets the queue drain.
            c.look(file);
        }
        // Checked after the background has ended, so a write that landed late would show here.
        if (c.expected)
            EXPECT_EQ(FileSystem::ReadText(file), c.expected);
        else
            EXPECT_FALSE(FileSystem::Exists(file));
        EXPECT_TRUE(TempLeftovers(dir.path()).empty());
    }
}

TEST(FileSystemTest, QueuedWritesLandInOrderAndTellTheirOutcome) {
    ScratchFolder dir;
    // Atomic because the outcome may be told on the writer's thread while the test's own thread
    // reads the counts.
    std::atomic<int> landed{0}, failed{0};
    auto count = [&](const eng::IoResult& r) { ++(r ? landed : failed); };
    {
        WritesInBackground background;
        for (const char* text : {"a", "b", "c"})
            FileSystem::WriteAtomicSoon(dir / "f", text, count);
        // The parent folder is missing, so this one fails; the write queued after it must still be
        // done.
        FileSystem::WriteAtomicSoon(dir / "missing" / "g", "x", count);
        FileSystem::WriteAtomicSoon(dir / "f", "d");
        // Waits for the queue, which makes the counts below exact. The three writes to the same
        // file are each told, even though later ones replace their text; the fourth passes no
        // callback and is not counted.
        FileSystem::FinishWrites();
        EXPECT_EQ(landed, 3);
        EXPECT_EQ(failed, 1);
    }
    // The last text queued wins, which shows that the order was kept.
    EXPECT_EQ(FileSystem::ReadText(dir / "f"), "d");
    // Without the background the write is done, and told, before the call returns.
    FileSystem::WriteAtomicSoon(dir / "missing" / "g", "x", count);
    // Checked with no wait in between, so the callback must already have run inside the call.
    EXPECT_EQ(failed, 2);
}
