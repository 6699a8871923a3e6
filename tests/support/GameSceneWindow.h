// The game's own scene in a headless window, for tests that play it as a player meets it:
// the main game scene is loaded and its first board grows in. The data folder is the
// process's own and goes with the window.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"

namespace grusk::test {

struct GameSceneWindow {
    /// Opens (or opens anew) a `width` x `height` window with the seed; `folder` names the data
    /// folder's stem.
    void Open(int width, int height, uint64_t seed, const std::string& folder) {
        app.reset();
        data = std::filesystem::temp_directory_path() / (folder + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        eng::AppOptions o;
        o.headless = true;
        o.seed = seed;
        o.width = width;
        o.height = height;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        EXPECT_TRUE(app->Init());
        RegisterGameScenes(app->world());
        app->world().scenes().LoadScene("mainGame");
        // The scene is built, starts, and its first board grows in.
        for (int i = 0; i < 70; ++i) app->Frame();
        sm = app->world().FindObjectOfType<ShapesManager>();
    }
    ~GameSceneWindow() {
        app.reset();
        if (!data.empty()) std::filesystem::remove_all(data);
    }

    std::filesystem::path data;
    std::unique_ptr<eng::App> app;
    ShapesManager* sm = nullptr;
};

}  // namespace grusk::test
