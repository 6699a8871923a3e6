/*
 * Exercises Prefs, a store of int, float and string values kept in a JSON file. The usual pattern
 * is to write in an inner scope, let that store close, and open a second one on the same path to
 * see what reached the disk. Files that cannot be read in full are planted beforehand, and the
 * tests check that the old content survives under a numbered "damaged" name. One test switches
 * FileSystem to background writing, a setting shared by the whole process.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Prefs.h"

namespace fs = std::filesystem;
using eng::FileSystem;
using eng::Prefs;
using services_test::LogCapture;
using services_test::ScratchFolder;
using services_test::WriteFile;

TEST(PrefsTest, ValuesSurviveAReload) {
    ScratchFolder dir;
    // This store gets its place from a FileSystem and the reloaded one from a path, so the test
    // also fixes the file name prefs.json.
    FileSystem files(dir.path());
    {
        Prefs prefs(files);
        prefs.SetInt("FEZ", 1250);
        prefs.SetInt("BONUS/LOOT", -3);
        prefs.SetFloat("SoundVolumeUI", 0.1f);
        // A whole number is the delicate case: it must be written so that it still reads as a
        // float, because GetFloat on an int entry gives the default.
        prefs.SetFloat("Sound Volume Music", 1.0f);
        prefs.SetString("Unlockables/Enemies", "Peasant|Soldier \"Ork\"");
        prefs.SetString("NAME", "Grusk \xC3\xBC");
        ASSERT_TRUE(prefs.Save());
    }
    Prefs reloaded(dir / "prefs.json");
    EXPECT_EQ(reloaded.GetInt("FEZ"), 1250);
    EXPECT_EQ(reloaded.GetInt("BONUS/LOOT"), -3);
    EXPECT_EQ(reloaded.GetFloat("SoundVolumeUI"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("Sound Volume Music"), 1.0f);
    EXPECT_EQ(reloaded.GetString("Unlockables/Enemies"), "Peasant|Soldier \"Ork\"");
    EXPECT_EQ(reloaded.GetString("NAME"), "Grusk \xC3\xBC");
    // Loading alone must not mark the store as changed.
    EXPECT_FALSE(reloaded.hasUnsavedChanges());
}

// Values are not converted between types: the int 7 asked for as a float gives the default, as
// does 2.5 asked for as an int. Keys are case-sensitive.
TEST(PrefsTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    ScratchFolder dir;
    Prefs prefs(dir / "prefs.json");
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "text");
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_TRUE(prefs.HasKey("i"));
    EXPECT_FALSE(prefs.HasKey("I"));
    // A key takes the type of its latest write.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST(PrefsTest, DeletionsReachTheDisk) {
    ScratchFolder dir;
    const fs::path file = dir / "prefs.json";
    {
        Prefs prefs(file);
        prefs.SetInt("CAVE_BOUGHT_A", 1);
        prefs.SetInt("CAVE_BOUGHT_B", 1);
        // Puts both keys on disk first, so that the second Save has to remove one and not merely
        // leave it out of a new file.
        prefs.Save();
        prefs.DeleteKey("CAVE_BOUGHT_A");
        prefs.Save();
    }
    {
        Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("CAVE_BOUGHT_A"));
        EXPECT_EQ(prefs.GetInt("CAVE_BOUGHT_B"), 1);
        prefs.DeleteAll();
        prefs.Save();
    }
    Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("CAVE_BOUGHT_B"));
}

// The temporary Prefs is destroyed at the end of its statement, and its destructor does the
// writing, as Save is not called.
TEST(PrefsTest, UnsavedChangesAreWrittenWhenTheStoreCloses) {
    ScratchFolder dir;
    { Prefs(dir / "prefs.json").SetInt("TENTACLES", 9); }
    EXPECT_EQ(Prefs(dir / "prefs.json").GetInt("TENTACLES"), 9);
}

// JSON has no notation for infinity. The refused write leaves the earlier 1.5 in place and logs
// one line; the capture starts after the good write, so it counts the refusal alone.
TEST(PrefsTest, NonFiniteFloatIsRefused) {
    ScratchFolder dir;
    Prefs prefs(dir / "prefs.json");
    prefs.SetFloat("GameSpeed", 1.5f);
    LogCapture log;
    prefs.SetFloat("GameSpeed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("GameSpeed"), 1.5f);
    EXPECT_EQ(log.lines().size(), 1u);
}

class DamagedPrefsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedPrefsTest, IsKeptAsideAndAnEmptyStoreTakesOver) {
    ScratchFolder dir;
    const fs::path file = dir / "prefs.json";
    WriteFile(file, GetParam());
    // Takes number 1, so the store has to move on to the next free number and must not overwrite
    // the older copy.
    WriteFile(dir / "prefs.json.damaged-1", "an older casualty");
    LogCapture log;
    {
        Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("FEZ"));
        // Checked before the first write: the damage is reported when the store opens.
        EXPECT_EQ(log.lines().size(), 1u);
        prefs.SetInt("FEZ", 1);
        EXPECT_TRUE(prefs.Save());
    }
    // The copy has to match the damaged file byte for byte, so that its content can still be
    // recovered by hand.
    EXPECT_EQ(FileSystem::ReadText(dir / "prefs.json.damaged-2"), GetParam());
    EXPECT_EQ(FileSystem::ReadText(dir / "prefs.json.damaged-1"), "an older casualty");
    EXPECT_EQ(Prefs(file).GetInt("FEZ"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPrefsTest,
                         ::testing::Values("{\"FEZ\": 12, \"TENT", "[1, 2]", "", "\x01\xff\xfe"));

TEST(PrefsTest, EntriesOfUnknownTypesAreDroppedAndTheRestKept) {
    ScratchFolder dir;
    // 99999999999 is a number but does not fit an int, so it is dropped like the list and the
    // bool. Three dropped entries share one log line.
    WriteFile(dir / "prefs.json", R"({"FEZ": 5, "odd": [1], "flag": true, "huge": 99999999999})");
    LogCapture log;
    Prefs prefs(dir / "prefs.json");
    EXPECT_EQ(prefs.GetInt("FEZ"), 5);
    EXPECT_FALSE(prefs.HasKey("odd"));
    EXPECT_FALSE(prefs.HasKey("huge"));
    EXPECT_EQ(log.lines().size(), 1u);
}

// A store that reads but holds entries of no stored type keeps what reads, and the file as it
// was is copied aside before the write that leaves the others out.
TEST(PrefsTest, EntriesOfUnknownTypesAreKeptInACopyAsideBeforeTheRewrite) {
    // fez is what GetInt must give, not always what the file holds. In the last case FEZ is a
    // string, so GetInt falls back to 0, and the other three entries are the ones that cannot be
    // stored. STATS_COUNTER in the first case is readable, being a string that merely contains
    // JSON.
    struct Case {
        const char* name;
        const char* file;
        int fez;
    };
    const Case cases[] = {
        {"a list among readable entries",
         R"({"FEZ": 1234, "ACH_KILL_A_BOSS": [56], "STATS_COUNTER": "{\"TotalKills\":7}"})", 1234},
        {"the statistics turned into a list", R"({"FEZ": 1234, "STATS_COUNTER": [7, 42]})", 1234},
        {"every value the wrong type", R"({"FEZ": "x", "A": true, "B": null, "C": {"d": 1}})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const fs::path file = dir / "prefs.json";
        WriteFile(file, c.file);
        LogCapture log;
        {
            Prefs prefs(file);
            EXPECT_EQ(prefs.GetInt("FEZ"), c.fez);
            EXPECT_TRUE(log.Contains("kept as prefs.json.damaged-1"));
            // Nothing was set, yet this Save matters: it writes the file without the unreadable
            // entries.
            EXPECT_TRUE(prefs.Save());
        }
        EXPECT_EQ(FileSystem::ReadText(dir / "prefs.json.damaged-1"), c.file);
        // Opens the rewritten file again. If unreadable entries were still in it, this start would
        // make a second copy, which the next check rules out, so the order of the two counts.
        EXPECT_EQ(Prefs(file).GetInt("FEZ"), c.fez) << "the readable entries stay";
        EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-2")) << "one copy, not one a start";
    }
}

// A store where a folder stands, or that cannot be read, is set aside; the game starts.
TEST(PrefsTest, AFolderInPlaceOfTheStoreIsSetAsideAndTheStoreStartsEmpty) {
    ScratchFolder dir;
    const fs::path file = dir / "prefs.json";
    // The folder is not empty, so it has to be moved with its content; a plain remove would fail
    // or lose it.
    fs::create_directories(file / "inside");
    LogCapture log;
    {
        Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("FEZ"));
        EXPECT_TRUE(log.Contains("folder"));
        prefs.SetInt("FEZ", 3);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.damaged-1" / "inside"));
    EXPECT_EQ(Prefs(file).GetInt("FEZ"), 3);
}

// A store written in the background that could not be written is tried again by the next
// Save, although nothing changed since.
TEST(PrefsTest, AFailedWriteInTheBackgroundIsTriedAgain) {
    ScratchFolder dir;
    const fs::path file = dir / "settings" / "prefs.json";
    // A file with the name of the parent folder makes it impossible to create that folder, so the
    // write fails.
    WriteFile(dir / "settings", "a file where the folder goes");
    LogCapture log;
    FileSystem::SetWritesInBackground(true);
    {
        Prefs prefs(file);
        prefs.SetInt("FEZ", 4);
        // True here means the write was accepted, not that it succeeded. The failure shows up once
        // FinishWrites has waited for it.
        EXPECT_TRUE(prefs.Save());
        FileSystem::FinishWrites();
        EXPECT_TRUE(log.Contains("Preferences not saved"));
        // Clears the obstacle. No value changes between the two Saves, so the second one writes
        // only if the store remembers that the first failed.
        fs::remove(dir / "settings");
        EXPECT_TRUE(prefs.Save());
        // Switched off before the store closes and before later tests run, since the setting does
        // not belong to this one store.
        FileSystem::SetWritesInBackground(false);
        EXPECT_FALSE(prefs.hasUnsavedChanges());
    }
    EXPECT_EQ(Prefs(file).GetInt("FEZ"), 4);
}
