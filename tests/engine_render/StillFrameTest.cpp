/*
 * Checks when the render system draws a frame and when it lets the last one stand. A scene is
 * first drawn and left to settle, then one thing is changed or read and frameDrawn tells what the
 * next step did. The steps that check for stillness take no capture, since a capture can itself
 * draw.
 */
#include <epoxy/gl.h>

#include <functional>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"

namespace eng::test {
namespace {

using StillFrameTest = RenderFixture;

TEST_F(StillFrameTest, AStillFrameIsNotDrawnAgainAndAnyChangeIs) {
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color(1, 0, 0, 1));
    Frame();
    ASSERT_TRUE(render->frameDrawn());
    world.Step(1.0 / 60);
    EXPECT_FALSE(render->frameDrawn()) << "nothing changed";
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The changes add up, so the order counts: hiding comes after those that alter the visible
    // sprite. The last case asks for a redraw with nothing changed at all.
    const Case cases[] = {
        {"moved",
         [&] {
             sr.transform().SetLocalPosition({1, 0, 0});
         }},
        {"tinted", [&] { sr.SetColor(Color(0, 1, 0, 1)); }},
        {"background", [&] { camera->backgroundColor = Color(1, 1, 0, 1); }},
        {"pixels", [&] { sr.sprite()->texture->SetImage(Image(4, 4, Color(0, 0, 1, 1))); }},
        {"material", [&] { sr.material().SetColor("_Color", Color(1, 1, 1, 0.5f)); }},
        {"hidden", [&] { sr.SetEnabled(false); }},
        {"asked", [&] { render->RedrawNextFrame(); }},
    };
    for (const Case& c : cases) {
        c.apply();
        world.Step(1.0 / 60);
        EXPECT_TRUE(render->frameDrawn()) << c.change;
        world.Step(1.0 / 60);
        EXPECT_FALSE(render->frameDrawn()) << c.change << ", then still";
    }
}

TEST_F(StillFrameTest, AStillFrameIsDrawnWhenItsPictureIsReadAndSearchesNothing) {
    AddSprite({0, 0, 0}, Color(1, 0, 0, 1));
    Frame();
    world.Step(1.0 / 60);
    // Counted after a settled step, so searches made while the scene was new are left out.
    const uint64_t searches = world.lookupSearches();
    world.Step(1.0 / 60);
    ASSERT_FALSE(render->frameDrawn());
    EXPECT_EQ(world.lookupSearches(), searches) << "the cameras and renderers are kept";
    // After a swap the back buffer holds anything: the capture must draw the picture itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Magenta is neither the sprite's red nor the background's blue, so a leftover buffer would
    // fail both checks.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Image img = render->CaptureScreen();
    ExpectColorNear(At(img, *camera, {0, 0, 0}), Color(1, 0, 0, 1));
    ExpectColorNear(At(img, *camera, {5, 5, 0}), camera->backgroundColor);
}

TEST_F(StillFrameTest, AShaderThatSwaysWithTimeMovesOnlyWhileItSways) {
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color(1, 0, 0, 1));
    sr.material().SetShader("wobble");
    sr.material().SetFloat("_EffectAmount", 0);
    Frame();
    world.Step(1.0 / 60);
    EXPECT_FALSE(render->frameDrawn()) << "at rest the time changes nothing";
    sr.material().SetFloat("_EffectAmount", 1);
    world.Step(1.0 / 60);
    // The first step would draw anyway because the amount changed. Only the second shows that time
    // alone causes a redraw.
    world.Step(1.0 / 60);
    EXPECT_TRUE(render->frameDrawn()) << "swaying, every frame differs";
}

TEST_F(StillFrameTest, EveryFrameIsDrawnWhenStillFramesAreNotKept) {
    AddSprite({0, 0, 0}, Color(1, 0, 0, 1));
    render->SetKeepStillFrames(false);
    // The first frame is drawn in any case; the later ones, with nothing changed, show the setting
    // at work.
    for (int f = 0; f < 3; ++f) {
        world.Step(1.0 / 60);
        EXPECT_TRUE(render->frameDrawn());
    }
}

}  // namespace
}  // namespace eng::test
