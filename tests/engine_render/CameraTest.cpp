#include "RenderFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"

namespace eng::test {
namespace {

TEST(CameraMath, ScreenToWorldRoundTrips) {
    struct Case {
        Vec3 position;
        float size;
        float rotation;
        Rect viewport;
    };
    const Case cases[] = {
        {{0, 0, -10}, 5, 0, {0, 0, 1, 1}},
        {{12.5f, -3, -10}, 2.5f, 0, {0, 0, 1, 1}},
        {{1, 2, 0}, 8, 30, {0, 0, 1, 1}},
        {{0, 0, 0}, 5, 0, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    World world;
    world.Emplace<Screen>(Screen{800, 600, {0, 0, 800, 600}});
    auto& cam = world.CreateObject("cam").AddComponent<Camera>();
    for (const Case& c : cases) {
        cam.transform().SetLocalPosition(c.position);
        cam.transform().SetLocalRotation(c.rotation);
        cam.orthographicSize = c.size;
        cam.viewport = c.viewport;
        for (Vec2 s : {Vec2{0, 0}, Vec2{400, 300}, Vec2{799, 1}, Vec2{123.5f, 456.25f}}) {
            const Vec2 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s));
            EXPECT_NEAR(back.x, s.x, 1e-3f);
            EXPECT_NEAR(back.y, s.y, 1e-3f);
        }
    }
    // Unrotated, full screen: the centre is the camera's position, the top edge is +size.
    cam.transform().SetLocalPosition({3, 4, -10});
    cam.transform().SetLocalRotation(0);
    cam.viewport = {0, 0, 1, 1};
    cam.orthographicSize = 5;
    const Vec3 centre = cam.ScreenToWorldPoint({400, 300});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, 4, 1e-4f);
    EXPECT_NEAR(cam.ScreenToWorldPoint({400, 600}).y, 9, 1e-4f);
    EXPECT_NEAR(cam.ScreenToWorldPoint({800, 300}).x, 3 + 5 * 800.0f / 600, 1e-4f);
}

using CaptureTest = RenderFixture;

TEST_F(CaptureTest, CameraRendersIntoAnImageOfTheAskedSize) {
    camera->backgroundColor = Color(0, 0, 0, 1);
    AddSprite({0, 0, 0}, Color(1, 0.5f, 0, 0.5f), 4.0f);
    Image img = render->RenderCameraToImage(*camera, 1080, 1080);
    ASSERT_EQ(img.width(), 1080);
    ASSERT_EQ(img.height(), 1080);
    ExpectColorNear(img.GetPixel(540, 540), Color(0.5f, 0.25f, 0));
    ExpectColorNear(img.GetPixel(5, 5), Color(0, 0, 0));
    // A square picture sees 12 units across, so the 4-unit sprite spans a third of it.
    ExpectColorNear(img.GetPixel(540 - 170, 540), Color(0.5f, 0.25f, 0));
    ExpectColorNear(img.GetPixel(540 - 190, 540), Color(0, 0, 0));
    img.MakeOpaque();
    const Image png = Image::DecodePng(img.EncodePng());
    EXPECT_EQ(png.pixels(), img.pixels());
    // The camera keeps drawing to the screen afterwards.
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_EQ(camera->pixelWidth(), kWidth);
}

TEST_F(CaptureTest, ViewportLimitsWhereTheCameraDraws) {
    camera->viewport = {0.5f, 0, 0.5f, 1};
    camera->backgroundColor = Color(1, 0, 0, 1);
    const Image img = Frame();
    ExpectColorNear(img.GetPixel(kWidth / 4, kHeight / 2), Color(0, 0, 0));  // untouched
    ExpectColorNear(img.GetPixel(3 * kWidth / 4, kHeight / 2), Color(1, 0, 0));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST_F(CaptureTest, ACameraPictureShowsOnAMeshInTheSameFrame) {
    // A second camera draws (only) a green sprite into a texture; the main camera shows
    // that texture on a mesh, as the screen transition does.
    GameObject& camObj = world.CreateObject("render camera");
    auto& rtCam = camObj.AddComponent<Camera>();
    rtCam.backgroundColor = Color(1, 0, 0);
    rtCam.cullingMask = 1;
    auto rt = std::make_shared<RenderTexture>(64, 64);
    rtCam.SetTargetTexture(rt);
    SpriteRenderer& top = AddSprite({0, 3, 0}, Color(0, 1, 0), 6.0f);  // upper half of rtCam
    (void)top;

    GameObject& meshObj = world.CreateObject("mesh");
    auto& mr = meshObj.AddComponent<MeshRenderer>();
    mr.mesh = Mesh::Quad(8, 8, /*flipV=*/true);
    mr.texture = rt->texture();
    mr.SetRenderLayers(2);
    mr.SetSortingLayerName("Overlay");
    camera->cullingMask = 2;

    EXPECT_EQ(rtCam.renderCount(), 0u);
    const Image img = Frame();
    EXPECT_EQ(rtCam.renderCount(), 1u);
    ExpectColorNear(At(img, *camera, {0, 3, 0}), Color(0, 1, 0), 0.05f);  // upright
    ExpectColorNear(At(img, *camera, {0, -3, 0}), Color(1, 0, 0), 0.05f);
    ExpectColorNear(At(img, *camera, {7, 0, 0}), camera->backgroundColor);  // outside the mesh
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

using MeshTest = RenderFixture;

TEST_F(MeshTest, ATriangleWithACornerOutOfRangeIsDroppedAlone) {
    // Two triangles of a square, the first naming a vertex that does not exist.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{{-2, -2}, {0, 1}, Color(1, 1, 0)},
                      {{2, -2}, {1, 1}, Color(1, 1, 0)},
                      {{2, 2}, {1, 0}, Color(1, 1, 0)},
                      {{-2, 2}, {0, 0}, Color(1, 1, 0)}};
    mesh->indices = {0, 1, 9, 0, 2, 3};
    auto& mr = world.CreateObject("mesh").AddComponent<MeshRenderer>();
    mr.mesh = mesh;
    const Image img = Frame();
    ExpectColorNear(At(img, *camera, {-1, 1, 0}), Color(1, 1, 0));  // the good triangle
    ExpectColorNear(At(img, *camera, {1, -1, 0}), camera->backgroundColor);
}

}  // namespace
}  // namespace eng::test
