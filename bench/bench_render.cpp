// Frame cost of the renderer at 1280x720 headless (Mesa's software rasteriser): 2,000
// sprites from one atlas and 200 lines of text. glFinish makes each frame's drawing
// count in its time, as a swap would.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"

namespace {

// Four 32 px squares side by side in one atlas, as the game's tiles come.
std::vector<std::shared_ptr<eng::Sprite>> AtlasSquares() {
    const eng::Color colors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    eng::Image img(128, 32);
    // Integer division picks the square: x 0 to 31 gives colour 0, and x 127 gives colour 3.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) img.SetPixel(x, y, colors[x / 32]);
    // The image is moved into the texture and must not be used afterwards. All four sprites share
    // this one texture.
    auto tex = std::make_shared<eng::Texture>(std::move(img), "atlas");
    std::vector<std::shared_ptr<eng::Sprite>> out;
    for (int i = 0; i < 4; ++i) {
        auto s = eng::Sprite::FromTexture(tex, 64);
        // Narrows the sprite to its own square; for i = 2 the rectangle starts at x = 64.
        s->rect = {static_cast<float>(i * 32), 0, 32, 32};
        out.push_back(s);
    }
    return out;
}

void BM_Frame2000SpritesAnd200TextLines(benchmark::State& state) {
    eng::Window window;
    eng::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.headless = true;
    if (!window.Open(o)) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        // The world lives in this inner block so that it is destroyed before the window its
        // renderer draws to.
        eng::World world;
        world.clock().SetFixedStep(1.0 / 60);
        eng::RenderSystem& rs = eng::RenderSystem::Install(world, window);
        auto& cam = world.CreateObject("cam").AddComponent<eng::Camera>();
        cam.orthographicSize = 5;
        const auto sprites = AtlasSquares();
        eng::Random& rnd = world.cosmeticRandom();
        for (int i = 0; i < 2000; ++i) {
            auto& o2 = world.CreateObject("s");
            // The ranges follow the camera: a half height of 5 at 1280:720 gives a half width of
            // about 8.89, so sprite centres stay in view.
            o2.transform().SetLocalPosition({rnd.Range(-8.8f, 8.8f), rnd.Range(-5.0f, 5.0f), 0});
            o2.transform().SetLocalRotation(rnd.Range(0.0f, 360.0f));
            auto& sr = o2.AddComponent<eng::SpriteRenderer>();
            sr.SetSprite(sprites[static_cast<size_t>(i % 4)]);
            // Four sprites against seven sorting orders, which share no factor, so all 28 pairings
            // occur and each order mixes the colours.
            sr.SetSortingOrder(i % 7);
            sr.SetColor(eng::Color(1, 1, 1, 0.8f));
        }
        for (int i = 0; i < 200; ++i) {
            auto& o3 = world.CreateObject("t");
            o3.transform().SetLocalPosition({-8.5f + (i % 4) * 4.4f, 4.8f - (i / 4) * 0.2f, 0});
            auto& t = o3.AddComponent<eng::TextRenderer>();
            // The number makes each string different, and the tags add a colour and a weight
            // change within the line.
            t.SetText("Line " + std::to_string(i) +
                      ": <color=yellow>gold</color> and <b>damage</b>");
            t.SetFontSize(1.6f);
            t.SetPivot({0, 1});
            t.SetSortingLayerName("UI");
        }
        world.Step(1.0 / 60);  // first frame: glyphs, shaders, uploads
        // Waits for the first frame's drawing, which would otherwise spill into the first timed
        // iteration.
        glFinish();
        for (auto _ : state) {
            world.Step(1.0 / 60);
            glFinish();
        }
        // The rate divides the iterations by the elapsed time, which is wall time because the
        // benchmark is registered with UseRealTime.
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = rs.stats().drawCalls;
    }
}
BENCHMARK(BM_Frame2000SpritesAnd200TextLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
