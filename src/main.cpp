// Grusk Vigrun: parses the command line, starts the engine and the game's scenes.
#include <cstdio>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "board/Scenes.h"
#include "engine/render/RenderCheckScene.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = eng::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    eng::App app(*options);
    if (!app.Init()) return 1;

    eng::World& world = app.world();
    // An empty scene until the game's scenes are registered.
    world.scenes().Register("empty", [](eng::World& w) { w.CreateObject("Empty"); });
    eng::RegisterRenderCheckScene(world);  // --scene render_check: a reference picture
    grusk::RegisterGameScenes(world);      // "mainGame"

    std::string first = options->scene.empty() ? std::string("empty") : options->scene;
    return app.Run(first);
}
