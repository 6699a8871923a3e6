/*
 * Checks how Resources turns a name without extension and a kind into a file below its root. The
 * fixture builds a small tree in a scratch folder, with a secret file beside the root that no
 * lookup may reach. Lookups, folder listings and symbolic links are each tested against that tree.
 * A final test looks at the default root instead.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;
using eng::ResourceKind;
using eng::Resources;
using services_test::LogCapture;
using services_test::ScratchFolder;
using services_test::WriteFile;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each file contains its own relative name, so the text that LoadText returns shows which
        // of several candidates was chosen.
        for (const char* name :
             {"Languages/lang_en.txt", "Languages/lang_de.json", "Languages/lang_de.txt",
              "Quests/quests.json", "Quests/README", "Music/game/a.ogg", "Music/game/b.wav",
              "Music/game/c.png", "Music/game/cover.png", "Music/game/cover.svg", "Doll/head.svg"})
            WriteFile(dir / "res" / name, name);
        // A folder with an audio extension; matching on the name alone would take it for a sound.
        fs::create_directory(dir / "res" / "Music" / "game" / "nested.ogg");
        WriteFile(dir / "secret.txt", "outside");
    }

    ScratchFolder dir;
};

// lang_de exists as .json and .txt, and .txt wins; cover exists as .png and .svg, and .png wins. A
// later extension is still found when it stands alone, and README shows that text may have no
// extension at all.
TEST_F(ResourcesTest, FindsFilesByKindInExtensionOrder) {
    Resources res(dir / "res");
    EXPECT_EQ(res.LoadText("Languages/lang_en"), "Languages/lang_en.txt");
    EXPECT_EQ(res.LoadText("Languages/lang_de"), "Languages/lang_de.txt");
    EXPECT_EQ(res.LoadText("Quests/quests"), "Quests/quests.json");
    EXPECT_EQ(res.LoadText("Quests/README"), "Quests/README");
    EXPECT_EQ(res.FindFile("Music/game/cover", ResourceKind::Image)->filename(), "cover.png");
    EXPECT_EQ(res.FindFile("Doll/head", ResourceKind::Image)->filename(), "head.svg");
    EXPECT_TRUE(res.Exists("Music/game/a", ResourceKind::Audio));
    EXPECT_FALSE(res.Exists("Music/game/a", ResourceKind::Image));
    LogCapture log;
    EXPECT_EQ(res.LoadText("Languages/lang_xx"), std::nullopt);
}

// Names come back sorted and without extension. cover appears once although two files carry it,
// and the nested.ogg folder is left out. A folder that does not exist gives an empty list.
TEST_F(ResourcesTest, ListsAFolderByKind) {
    Resources res(dir / "res");
    EXPECT_EQ(res.List("Music/game", ResourceKind::Audio), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(res.List("Music/game", ResourceKind::Image),
              (std::vector<std::string>{"c", "cover"}));
    EXPECT_EQ(res.List("Music/game"), (std::vector<std::string>{"a", "b", "c", "cover"}));
    EXPECT_EQ(res.List("Languages", ResourceKind::Text),
              (std::vector<std::string>{"lang_de", "lang_en"}));
    EXPECT_TRUE(res.List("Nothing").empty());
}

TEST_F(ResourcesTest, PathsStayInsideTheRoot) {
    Resources res(dir / "res");
    LogCapture log;
    EXPECT_EQ(res.LoadText("../secret"), std::nullopt);
    // An absolute path needs its own check, because joining one to the root with the filesystem /
    // operator discards the root.
    EXPECT_EQ(res.FindFile((dir / "secret").string(), ResourceKind::Text), std::nullopt);
    EXPECT_TRUE(res.List("..").empty());
}

// A link is judged by its target, not by where it stands. That applies to links along the way too:
// Tunes leads to a folder inside the root and works, while Up leads to the root's parent and makes
// secret.txt unreachable through it.
TEST_F(ResourcesTest, LinksCountWhereTheyLeadInsideTheRoot) {
    fs::create_symlink(dir / "res" / "Doll" / "head.svg", dir / "res" / "Languages" / "in.svg");
    fs::create_symlink(dir / "secret.txt", dir / "res" / "Languages" / "out.txt");
    fs::create_symlink(dir / "res" / "none.txt", dir / "res" / "Languages" / "gone.txt");
    fs::create_symlink(dir / "res" / "Music", dir / "res" / "Tunes");
    fs::create_symlink(dir / "res" / "..", dir / "res" / "Up");
    Resources res(dir / "res");
    LogCapture log;
    struct Case {
        const char* name;
        ResourceKind kind;
        bool found;
    } cases[] = {
        {"Languages/in", ResourceKind::Image, true},        // a file inside
        {"Languages/out", ResourceKind::Text, false},       // a file outside
        {"Languages/gone", ResourceKind::Text, false},      // leads nowhere
        {"Tunes/game/a", ResourceKind::Audio, true},        // a folder inside
        {"Up/secret", ResourceKind::Text, false},           // a folder outside
        {"Music/game/nested", ResourceKind::Audio, false},  // a folder is no file
        {"Languages/lang_de", ResourceKind::Text, true},
    };
    for (const Case& c : cases) {
        // Twice: the second answer comes from what the first one kept.
        EXPECT_EQ(res.Exists(c.name, c.kind), c.found) << c.name;
        EXPECT_EQ(res.Exists(c.name, c.kind), c.found) << c.name;
    }
    // The path found runs through the Tunes link, so both sides are resolved before they are
    // compared.
    EXPECT_EQ(fs::canonical(*res.FindFile("Tunes/game/a", ResourceKind::Audio)),
              fs::canonical(dir / "res" / "Music" / "game" / "a.ogg"));
}

// Depends on the real resources being present where DefaultRoot points, unlike the tests on a
// scratch tree.
TEST(ResourcesRootTest, TheSourceTreeHoldsTheGamesResources) {
    EXPECT_TRUE(fs::is_directory(Resources::DefaultRoot())) << Resources::DefaultRoot();
}
