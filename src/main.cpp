// Grusk Vigrun: parses the command line, starts the engine and the game's scenes.
#include <cstdio>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/ui/DemoScene.h"
#include "screens/Scenes.h"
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
    eng::App app(*options);
    if (!app.Init()) return app.initFailureCode();

    eng::World& world = app.world();
    // Development scenes beside the game's own: an empty one, a reference picture for the
    // renderer, the interface test screen and the message box.
    world.scenes().Register("empty", [](eng::World& w) { w.CreateObject("Empty"); });
    eng::RegisterRenderCheckScene(world);
    world.scenes().Register("ui_test", eng::ui::BuildDemoScene);
    world.scenes().Register("message_box_test", grusk::BuildMessageBoxDemo);
    grusk::RegisterGameScenes(world);  // "loading", "mainMenu", "mainGame", ...

    std::string first = options->scene.empty() ? std::string("loading") : options->scene;
    return app.Run(first);
}
