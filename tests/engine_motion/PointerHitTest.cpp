#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ScreenHitTest.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

// The board's pointer test end to end: a click from the input service, through the camera,
// onto a tile's box collider. Tiles above and below the centre catch a flipped y axis.
TEST(PointerHitTest, AClickFindsTheTileUnderItThroughTheCamera) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60.0);
    world.Emplace<eng::Screen>();  // 1280 x 720
    auto& input = eng::Input::Install(world);
    input.SetScreenSize(1280, 720);
    auto& camObject = world.CreateObject("camera");
    camObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = camObject.AddComponent<eng::Camera>();
    camera.orthographicSize = 5;  // 72 pixels per unit
    for (auto [name, y] : {std::pair{"upper", 1.28f}, std::pair{"lower", -1.28f}}) {
        auto& tile = world.CreateObject(name);
        tile.transform().SetLocalPosition({2.56f, y, 0});
        tile.AddComponent<eng::BoxCollider2D>().size = {1.2f, 1.2f};
    }
    auto& physics = eng::Physics2D::Of(world);

    input.InjectMouseButton(0, true, {640 + 2.56f * 72, 360 + 1.28f * 72});
    world.Step(0);
    ASSERT_TRUE(input.GetMouseButtonDown(0));
    eng::Collider2D* hit = eng::OverlapScreenPoint(physics, camera, input.mousePosition());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "upper");
    EXPECT_EQ(eng::OverlapScreenPoint(physics, camera, {640, 360}), nullptr);
}

}  // namespace
