#include "../engine_render/RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiStyle.h"

namespace eng::test {
namespace {

using OffscreenUiTest = RenderFixture;

// A piece of the interface flown off the screen shades nothing, and moving it there leaves
// the frame still.
TEST_F(OffscreenUiTest, AQuadOutsideTheScreenIsNotDrawn) {
    ui::Install(world);
    Canvas& canvas = ui::CreateCanvas(world, "Canvas", {kWidth, kHeight});
    UiImage& piece = ui::CreatePanel(canvas.gameObject(), "Piece", UiStyle{}, Color(1, 0, 0, 1));
    RectTransform* rect = RectTransform::Of(piece.gameObject());
    rect->SetSizeDelta({20, 20});
    Frame();
    ASSERT_GT(render->stats().coveredPixels, 0) << "on the screen it is drawn";
    for (const float y : {-2000.0f, -2500.0f}) {
        rect->SetAnchoredPosition({0, y});
        world.Step(1.0 / 60);
        EXPECT_EQ(render->stats().coveredPixels, 0) << y;
    }
    EXPECT_FALSE(render->frameDrawn()) << "moving further off the screen changes nothing";
}

}  // namespace
}  // namespace eng::test
