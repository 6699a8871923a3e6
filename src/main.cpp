// Grusk Vigrun: parses the command line, starts the engine and the game's scenes.
#include <cstdio>
#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/ui/DemoScene.h"
#include "screens/Scenes.h"
#include "shell/i18n/ShippedTexts.h"
#include "shell/menus/DollMaker.h"
#include "shell/menus/MessageBoxView.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = eng::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(eng::AppOptions::Usage(), stdout);
        return 0;
    }
    // The game's own texts and the resources manifest, the largest files a start parses, are
    // read while the window opens; the check below, the localisation and the scenes take them
    // from here.
    struct StartFiles {
        grusk::ShippedTexts texts;
        nlohmann::json manifest;
    };
    const std::filesystem::path root = eng::Resources::DefaultRoot();
    auto shipped = std::async(std::launch::async, [root] {
        if (!eng::FileSystem::IsDirectory(root)) return StartFiles{};
        const eng::Resources resources(root);
        StartFiles files;
        files.texts = grusk::ReadShippedTexts(
            [&resources](const std::string& name) { return resources.LoadText(name); });
        files.manifest = grusk::ParseManifest(resources.LoadText("manifest"));
        return files;
    });
    eng::App app(*options);
    if (!app.Init()) return app.initFailureCode();

    eng::World& world = app.world();
    // Without its own texts every label of the game would read as an error: a missing or
    // damaged installation is told plainly instead, and the game does not start.
    const eng::Resources& resources = world.Get<eng::Resources>();
    std::string missing;
    StartFiles files = shipped.get();
    grusk::ShippedTexts& texts = files.texts;
    if (!eng::FileSystem::IsDirectory(resources.root()))
        missing = "the resources folder " + resources.root().string() + " is missing";
    else
        missing = texts.problem;
    if (!missing.empty()) {
        app.ShowFatalError(
            "Grusk Vigrun cannot start",
            "The game's files are incomplete: " + missing + ". Reinstall the game to play.");
        return 3;
    }
    if (texts.english) world.Emplace<grusk::ShippedTexts>(std::move(texts));
    if (resources.root() == root) grusk::KeepManifest(world, std::move(files.manifest));

    // Development scenes beside the game's own: an empty one, a reference picture for the
    // renderer, the interface test screen, the message box and the portrait's pieces.
    world.scenes().Register("empty", [](eng::World& w) { w.CreateObject("Empty"); });
    eng::RegisterRenderCheckScene(world);
    world.scenes().Register("ui_test", eng::ui::BuildDemoScene);
    world.scenes().Register("message_box_test", grusk::BuildMessageBoxDemo);
    world.scenes().Register("doll_showcase", grusk::BuildDollShowcase);
    grusk::RegisterGameScenes(world);  // "loading", "mainMenu", "mainGame", ...

    std::string first = options->scene.empty() ? std::string("loading") : options->scene;
    return app.Run(first);
}
