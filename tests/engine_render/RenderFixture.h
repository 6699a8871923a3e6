// A world with a real (offscreen) window and the render system, and small helpers to
// make sprites and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

namespace eng::test {

// Every test gets its own world, window and camera, because the test framework builds a new
// fixture for each. Tests add objects, run a frame and read pixels at world points.
class RenderFixture : public ::testing::Test {
  protected:
    // With the camera size set in SetUp this makes ten pixels to a world unit: 120 rows over 12
    // units.
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.headless = true;
        // A failure here leaves render and camera null, but the test body is then not run.
        ASSERT_TRUE(window.Open(o)) << "no offscreen GL context";
        render = &RenderSystem::Install(world, window);
        GameObject& camObj = world.CreateObject("Main Camera");
        camObj.SetTag("MainCamera");
        camera = &camObj.AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 1, 1);
        camera->orthographicSize = 6;  // 12 units tall, 16 wide at 4:3
    }
    // Members are destroyed in reverse order, so the window goes before the world. The objects
    // must be gone while it still stands.
    void TearDown() override { world.DestroyAll(false); }

    std::shared_ptr<Sprite> WhiteSprite(float units = 2.0f) {
        auto tex = std::make_shared<Texture>(Image(4, 4, Color::White()), "white4");
        // Four pixels over the wanted size: 2 units gives 2 pixels per unit.
        return Sprite::FromTexture(tex, 4.0f / units);
    }
    SpriteRenderer& AddSprite(Vec3 at, Color tint, float units = 2.0f) {
        GameObject& o = world.CreateObject("sprite");
        o.transform().SetLocalPosition(at);
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.SetSprite(WhiteSprite(units));
        sr.SetColor(tint);
        return sr;
    }
    /// Renders one frame and returns the screen.
    Image Frame() {
        world.Step(1.0 / 60);
        return render->CaptureScreen();
    }
    /// The pixel where a world point lands.
    static Color At(const Image& img, const Camera& cam, Vec3 world) {
        const Vec2 s = cam.WorldToScreenPoint(world);
        // Screen y and image rows run in opposite directions, so y = 60 reads row 59 of 120.
        return img.GetPixel(static_cast<int>(s.x), img.height() - 1 - static_cast<int>(s.y));
    }

    World world;
    Window window;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

// Allows two steps of 8-bit rounding in each channel. Alpha is not compared.
inline void ExpectColorNear(Color got, Color want, float tol = 2.5f / 255) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

}  // namespace eng::test
