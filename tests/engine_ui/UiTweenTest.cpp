#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace eng::test {
namespace {

class UiTweens : public UiFixture {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
    Tweens& tweens = Tweens::Of(world);
};

TEST_F(UiTweens, AnchoredPositionMovesTheRectAndKeepsItsAnchorsWhenTheParentResizes) {
    GameObject& panel = Place("Panel", 0, 0, 400, 300);
    GameObject& badge = Place("Badge", 0, 0, 40, 40, &panel);
    auto& rt = *RectTransform::Of(badge);
    rt.SetAnchors({1, 1}, {1, 1});  // hangs from the panel's upper right corner
    rt.SetPivot({1, 1});
    rt.SetAnchoredPosition({0, 0});
    ui::MoveAnchored(tweens, rt, {-100, -50}, 0.5f);
    Frames(15);
    EXPECT_NEAR(rt.anchoredPosition().x, -50, 1e-3f);
    EXPECT_NEAR(rt.worldRect().xMax(), 350, 1e-3f);
    // The panel grows mid-tween: the badge stays hung from the new corner.
    RectTransform::Of(panel)->SetSizeDelta({600, 300});
    Frames(15);
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{-100, -50}));
    EXPECT_NEAR(rt.worldRect().xMax(), 500, 1e-3f);
    EXPECT_NEAR(rt.worldRect().yMax(), 250, 1e-3f);

    // Sliding in from an offset: it jumps there at once and comes back.
    ui::MoveAnchored(tweens, rt, {0, 40}, 0.25f).From(/*relative=*/true);
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{-100, -10}));
    Frames(15);
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{-100, -50}));
}

TEST_F(UiTweens, AlphaFadesAloneAndTheTweenDiesWithItsElement) {
    UiImage& image = Place("Image", 0, 0, 10, 10).AddComponent<UiImage>();
    image.color = Color(1, 0.5f, 0.25f, 1);
    ui::FadeAlpha(tweens, image, 0, 0.5f);
    Frames(15);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image.color.g, 0.5f);
    Frames(15);
    EXPECT_EQ(image.color, Color(1, 0.5f, 0.25f, 0));

    ui::FadeColour(tweens, image, Color(0, 0, 0, 1), 1);
    Frames(10);
    world.Destroy(&image.gameObject());
    Frames(2);  // an address sanitizer build catches a setter that still runs
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace eng::test
