// A crash or a kill at any moment leaves the old save or the new one, never a broken one: a
// child process writes saves in a loop and is killed at random moments; every time, the
// file on disk must read. The test command runs a short series; scripts/save-kill-test.sh
// runs the long one (GRUSK_SAVE_KILL_ROUNDS=1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "RunSaveFixture.h"
#include "engine/core/FileSystem.h"
#include "turn/RunSave.h"

namespace grusk::test {
namespace {

namespace fs = std::filesystem;

int Rounds() {
    const char* env = std::getenv("GRUSK_SAVE_KILL_ROUNDS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 25;
}

TEST(RunSaveKill, AKilledWriterAlwaysLeavesAReadableSave) {
    const fs::path folder = fs::temp_directory_path() / ("grusk_kill_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "save.txt";
    // Three different Vigruns, so the file's content changes with every write.
    const std::string texts[] = {RichVigrun(0).Text(), RichVigrun(1).Text(), RichVigrun(2).Text()};
    ASSERT_TRUE(eng::FileSystem::WriteAtomic(file, texts[0]));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(0, 4000);  // microseconds before the kill
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (unsigned i = 0;; ++i) eng::FileSystem::WriteAtomic(file, texts[i % 3]);
        }
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        auto bytes = eng::FileSystem::ReadText(file);
        ASSERT_TRUE(bytes) << "round " << round;
        std::string error;
        ASSERT_TRUE(RunSave::Parse(*bytes, error)) << "round " << round << ": " << error;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace grusk::test
