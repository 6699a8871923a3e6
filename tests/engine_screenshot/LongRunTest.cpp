// A long headless run keeps its memory: each presented frame is handed on to the driver,
// which otherwise holds every frame's queued drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/render/RenderCheckScene.h"

namespace eng::test {
namespace {

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(AppLongRun, HeadlessFramesDoNotPileUpInTheDriver) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "the address sanitizer holds freed memory back, so the resident size says nothing";
#endif
    AppOptions o;
    o.headless = true;
    o.frames = 2000;
    o.width = 160;
    o.height = 120;
    o.dataDir = std::filesystem::temp_directory_path().string();
    App app(o);
    ASSERT_TRUE(app.Init());
    RegisterRenderCheckScene(app.world());
    int frame = 0;
    long settled = 0, last = 0;
    app.AddPresentHook([&] {
        // The first frames fill the glyph atlas, the shaders and the driver's pools.
        if (++frame == 300) settled = ResidentKiB();
        last = ResidentKiB();
    });
    ASSERT_EQ(app.Run("render_check"), 0);
    EXPECT_LT(last - settled, 8 * 1024) << "KiB grown over 1,700 frames";
}

}  // namespace
}  // namespace eng::test
