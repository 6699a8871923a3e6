// A camera's post-processing: graded through an offscreen picture when a volume applies and
// the camera wants it, drawn straight otherwise; cameras drawing into pictures grade too.
#include "RenderFixture.h"
#include "engine/render/PostProcessing.h"

namespace eng::test {
namespace {

class PostProcessTest : public RenderFixture {
  protected:
    Color Centre(const Image& img) { return img.GetPixel(img.width() / 2, img.height() / 2); }
    Color Corner(const Image& img) { return img.GetPixel(1, 1); }
};

TEST_F(PostProcessTest, AVolumeGradesTheCamerasPictureOnlyWhenWanted) {
    camera->backgroundColor = Color(0.8f, 0.4f, 0.2f, 1);
    const Image plain = Frame();
    auto& volume = camera->gameObject().AddComponent<PostProcessVolume>();
    volume.saturation = 0;
    volume.vignetteIntensity = 0.6f;
    const Image graded = Frame();
    // No colour left in the middle, and the corners darker than the middle.
    const Color c = Centre(graded);
    EXPECT_NEAR(c.r, c.g, 2.0f / 255);
    EXPECT_NEAR(c.g, c.b, 2.0f / 255);
    EXPECT_NEAR(c.r, 0.2126f * 0.8f + 0.7152f * 0.4f + 0.0722f * 0.2f, 3.0f / 255);
    EXPECT_LT(Corner(graded).r, c.r - 0.1f);
    // The camera's flag off, or the volume off: the picture as drawn.
    camera->postProcessing = false;
    ExpectColorNear(Centre(Frame()), Centre(plain));
    camera->postProcessing = true;
    volume.SetEnabled(false);
    const Image off = Frame();
    ExpectColorNear(Centre(off), Centre(plain));
    ExpectColorNear(Corner(off), Corner(plain));
}

TEST_F(PostProcessTest, PicturesAndCamerasDrawnOverOthersAreGradedToo) {
    camera->backgroundColor = Color(0, 0, 1, 1);
    // A second camera draws a red square over the first without clearing it.
    GameObject& topObj = world.CreateObject("Top camera");
    topObj.transform().SetLocalPosition({0, 0, -10});
    auto& top = topObj.AddComponent<Camera>();
    top.orthographicSize = 6;
    top.depth = 1;
    top.clearFlags = CameraClear::Nothing;
    AddSprite({0, 0, 0}, Color(1, 0, 0, 1), 4);
    auto& volume = topObj.AddComponent<PostProcessVolume>();
    volume.exposure = -1;  // half as bright
    camera->postProcessing = false;
    const Image shot = Frame();
    ExpectColorNear(Centre(shot), Color(0.5f, 0, 0), 3.0f / 255);
    ExpectColorNear(Corner(shot), Color(0, 0, 0.5f), 3.0f / 255);
    // A picture taken of one camera (a screenshot, a transition) is graded as the screen is.
    const Image picture = render->RenderCameraToImage(top, 64, 48);
    ASSERT_EQ(picture.width(), 64);
    ExpectColorNear(picture.GetPixel(32, 24), Color(0.5f, 0, 0), 3.0f / 255);
}

TEST(GraphicsQualityLevel, ClampsAndCountsChanges) {
    GraphicsQuality q;
    q.SetLevel(7);
    EXPECT_EQ(q.level, 2);
    EXPECT_EQ(q.revision, 0u);  // already the highest
    q.SetLevel(-3);
    EXPECT_EQ(q.level, 0);
    EXPECT_EQ(q.revision, 1u);
}

}  // namespace
}  // namespace eng::test
