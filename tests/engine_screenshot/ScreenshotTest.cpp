// The game's executable path: --headless with --screenshot writes the last frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/render/Image.h"
#include "engine/render/RenderCheckScene.h"

namespace eng::test {
namespace {

TEST(AppScreenshot, HeadlessRunWritesTheLastFrame) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("render_shot_" + std::to_string(::getpid()) + ".png");
    AppOptions o;
    o.headless = true;
    o.frames = 3;
    o.width = 320;
    o.height = 180;
    o.screenshot = out.string();
    o.dataDir = std::filesystem::temp_directory_path().string();
    {
        App app(o);
        ASSERT_TRUE(app.Init());
        RegisterRenderCheckScene(app.world());
        EXPECT_EQ(app.Run("render_check"), 0);
    }
    const Image shot = Image::Load(out.string());
    std::filesystem::remove(out);
    ASSERT_EQ(shot.width(), 320);
    ASSERT_EQ(shot.height(), 180);
    // The scene's background shows in the middle bottom; the red disc at the top left.
    const Color bg = shot.GetPixel(160, 170);
    EXPECT_LT(bg.r, 0.2f);
    EXPECT_GT(bg.b, bg.r);
    const Color disc = shot.GetPixel(28, 36);
    EXPECT_GT(disc.r, 0.4f);
    EXPECT_LT(disc.g, 0.3f);
}

}  // namespace
}  // namespace eng::test
