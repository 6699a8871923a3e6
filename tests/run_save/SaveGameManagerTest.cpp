// The scene's saver: a Vigrun left by quitting continues after a restart with the same board
// and turn, a run of failed writes shows one message box, an unreadable save is kept aside
// and a new Vigrun starts, and a write refused for holes in the board happens once it is
// full again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "LogCapture.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "progression/Unlockables.h"
#include "scene/GameManager.h"
#include "scene/GameSceneContext.h"
#include "scene/SaveGameManager.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/RunSave.h"

namespace grusk::test {
namespace {

namespace fs = std::filesystem;

fs::path FreshRoot(const char* name) {
    fs::path root = fs::temp_directory_path() / ("grusk_save_" + std::string(name));
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

/// One start of the game scene on a data folder.
struct Scene {
    explicit Scene(const fs::path& root) : files(root), world(7) {
        world.clock().SetFixedStep(1.0 / 60.0);
        auto& game = world.CreateObject("Game");
        context = &game.AddComponent<GameSceneContext>();
        context->grusk.InitSkillList();
        sm = &game.AddComponent<ShapesManager>();
        gm = &game.AddComponent<GameManager>();
        sm->gameManager = gm;
        sm->monster = &context->grusk;
        sm->difficultyAI = &context->difficultyAI;
        sm->unlockables = &context->unlockables;
        gm->myself = &context->grusk;
        gm->shapes = sm;
        gm->files = &files;
        saves = &game.AddComponent<SaveGameManager>();
        saves->shapesManager = sm;
        saves->gameManager = gm;
        saves->context = context;
        saves->files = &files;
        saves->showError = [this](const std::string&, const std::string&) { ++boxes; };
        sm->saveGameManager = saves;
        world.Step(0);  // the scene starts: a save is read, or a new board is built and saved
    }
    fs::path SavePath() const { return files.writeRoot() / RunSave::kRelativePath; }
    std::vector<std::string> Picture() const {
        BoardModel copy;
        for (Shape* s : sm->shapes.GetAll()) {
            if (!s) continue;
            copy.Place(copy.Make(s->Type, s->Width, s->Height), s->Row, s->Column);
        }
        return copy.Picture();
    }

    eng::FileSystem files;
    eng::World world;
    GameSceneContext* context = nullptr;
    ShapesManager* sm = nullptr;
    GameManager* gm = nullptr;
    SaveGameManager* saves = nullptr;
    int boxes = 0;
};

TEST(SaveGameManager, AVigrunLeftByQuittingContinuesAfterARestart) {
    const fs::path root = FreshRoot("continue");
    std::vector<std::string> board;
    {
        Scene first(root);
        ASSERT_TRUE(fs::exists(first.SavePath())) << "a new board is saved at once";
        first.gm->values.Turn = 17;
        first.context->grusk.Gold = 99;
        board = first.Picture();
        first.world.NotifyQuit();  // the window closes
    }
    Scene second(root);
    EXPECT_EQ(second.gm->values.Turn, 17);
    EXPECT_EQ(second.context->grusk.Gold, 99);
    EXPECT_EQ(second.Picture(), board) << "the same board, not a new one";
}

TEST(SaveGameManager, ARunOfFailedWritesShowsOneMessageBox) {
    const fs::path root = FreshRoot("fail");
    Scene scene(root);
    fs::remove_all(root / "Saves");
    {
        std::ofstream blocker(root / "Saves");  // a file where the folder must be
    }
    testing_log::LogCapture quiet;
    EXPECT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Failed);
    EXPECT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Failed);
    EXPECT_EQ(scene.boxes, 1);
    fs::remove(root / "Saves");
    EXPECT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Written);
    fs::remove_all(root / "Saves");
    { std::ofstream blocker(root / "Saves"); }
    EXPECT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Failed);
    EXPECT_EQ(scene.boxes, 2) << "a success re-arms the message";
}

TEST(SaveGameManager, AnUnreadableSaveIsKeptAsideAndANewVigrunStarts) {
    const fs::path root = FreshRoot("unreadable");
    fs::create_directories(root / "Saves");
    {
        std::ofstream damaged(root / "Saves" / "save.txt", std::ios::binary);
        damaged << "{\"Turn\":3}\n0:0:1|Sword|{}\n";
    }
    testing_log::LogCapture log(eng::LogLevel::Warning);
    Scene scene(root);
    ASSERT_TRUE(fs::exists(root / "Saves" / "save.txt.unreadable-1"));
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const std::string& l) { return l.find("unreadable") != std::string::npos; }),
              1);
    EXPECT_EQ(scene.boxes, 1) << "the player is told, with where the file was kept";
    EXPECT_FALSE(scene.sm->shapes.AnyShapeIsNull()) << "a whole new board";
    EXPECT_EQ(scene.gm->values.Turn, 0);
    auto bytes = eng::FileSystem::ReadText(scene.SavePath());
    ASSERT_TRUE(bytes);
    std::string error;
    EXPECT_TRUE(RunSave::Parse(*bytes, error)) << "the new Vigrun is saved: " << error;
}

TEST(SaveGameManager, AWriteRefusedForHolesHappensOnceTheBoardIsFull) {
    const fs::path root = FreshRoot("holes");
    Scene scene(root);
    Shape* taken = scene.sm->shapes(0, 0);
    const TileType type = taken->Type;
    scene.sm->RemoveFromScene(taken);
    scene.gm->values.Turn = 8;
    EXPECT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Waiting);
    scene.sm->InstantiateAndPlaceNewShape(0, 0, type, true);
    scene.world.Step(0);
    EXPECT_FALSE(scene.saves->SaveIsWaiting());
    auto text = eng::FileSystem::ReadText(scene.SavePath());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"Turn\":8"), std::string::npos);
}

// A kill that a save holds is in the lifetime statistics on the disk from that save on: a
// crash after it keeps both.
TEST(SaveGameManager, EveryWriteStoresTheLifetimeStatistics) {
    const fs::path root = FreshRoot("stats");
    Scene scene(root);
    auto prefs = std::make_unique<eng::Prefs>(scene.files);
    scene.context->unlockables.prefs = prefs.get();
    scene.context->unlockables.loadAllUnlockables();
    scene.context->unlockables.statsCounter.AddKills(3, 1);
    ASSERT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Written);
    const eng::Prefs onDisk(scene.files);  // read as a crash would leave it
    const auto stats = ParseStatsCounter(onDisk.GetString(Unlockables::kStatsKey));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->TotalKills, 3);
    EXPECT_EQ(stats->TotalBossKills, 1);
    scene.context->unlockables.prefs = nullptr;
}

TEST(SaveGameManager, AtGameOverTheSaveIsDeletedInsteadOfWritten) {
    const fs::path root = FreshRoot("gameover");
    Scene scene(root);
    ASSERT_TRUE(fs::exists(scene.SavePath()));
    scene.sm->SetState(GameState::GameOver);
    EXPECT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Deleted);
    EXPECT_FALSE(fs::exists(scene.SavePath()));
}

// In the running game the save is written in the background: a write that fails is told by
// the next frame, and the save asked for at quit is on the disk once the writes are finished.
TEST(SaveGameManager, ASaveWrittenInTheBackgroundIsToldAndLandsAtQuit) {
    const fs::path root = FreshRoot("background");
    {
        Scene scene(root);
        fs::remove(scene.SavePath());
        fs::create_directories(scene.SavePath() / "inside");  // the rename over it fails
        testing_log::LogCapture log;
        eng::FileSystem::SetWritesInBackground(true);
        EXPECT_EQ(scene.saves->Save(), SaveGameManager::WriteResult::Written);
        eng::FileSystem::FinishWrites();
        EXPECT_EQ(scene.boxes, 0);
        scene.saves->Update();
        EXPECT_EQ(scene.boxes, 1);
        EXPECT_TRUE(log.Contains("The run save could not be written"));
        fs::remove_all(scene.SavePath());
        scene.gm->values.Turn = 23;
        scene.world.NotifyQuit();
        eng::FileSystem::SetWritesInBackground(false);
    }
    Scene second(root);
    EXPECT_EQ(second.gm->values.Turn, 23);
}

}  // namespace
}  // namespace grusk::test
