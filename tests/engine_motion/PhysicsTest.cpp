/*
 * Steps a small world at 50 frames a second and checks what the physics service reports and moves.
 * Objects are built with colliders and, where needed, a body; then frames are run, and the tests
 * read the callback logs, positions or velocities. Point queries are asked directly, without
 * running a frame first. The contact tests depend on at least one of the two objects having a
 * body, so adding or removing a body changes what they prove.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using eng::Vec2;

// Being a component puts it on the object whose contacts it hears; being a listener gives it the
// callbacks. All four write to one log, so a comparison with the whole log also catches a wrong
// kind of event, a repeated one or a wrong order.
class Recorder final : public eng::Component, public eng::PhysicsListener2D {
  public:
    std::vector<std::string> log;
    void OnTriggerEnter2D(eng::Collider2D& o) override {
        log.push_back("trigger enter " + o.gameObject().name());
    }
    void OnTriggerExit2D(eng::Collider2D& o) override {
        log.push_back("trigger exit " + o.gameObject().name());
    }
    void OnCollisionEnter2D(eng::Collider2D& o) override {
        log.push_back("collision enter " + o.gameObject().name());
    }
    void OnCollisionExit2D(eng::Collider2D& o) override {
        log.push_back("collision exit " + o.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { world.clock().SetFixedStep(1.0 / 50.0); }
    // The argument 0 is not the time that passes: with the fixed step set, each call advances 1/50
    // s, so 50 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
    eng::GameObject& Box(const char* name, Vec2 at, Vec2 size = {1, 1}, bool trigger = false) {
        auto& o = world.CreateObject(name);
        o.transform().SetLocalPosition({at, 0});
        auto& c = o.AddComponent<eng::BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    eng::World world;
    // Must stay below world, because members are initialised in order of declaration and this one
    // is obtained from the world.
    eng::Physics2D& physics = eng::Physics2D::Of(world);
};

TEST_F(PhysicsTest, ATriggerIsReportedToBothObjects) {
    auto& mover = Box("mover", {-3, 0});
    auto& body = mover.AddComponent<eng::Rigidbody2D>();
    body.bodyType = eng::BodyType::Kinematic;
    body.velocity = {5, 0};
    auto& moverLog = mover.AddComponent<Recorder>();
    auto& gate = Box("gate", {0, 0}, {1, 4}, /*trigger=*/true);
    auto& gateLog = gate.AddComponent<Recorder>();
    // Both boxes are 1 wide, so they overlap while the mover's x is between -1 and 1, roughly
    // frames 20 to 40. The run therefore covers one enter and one exit.
    Frames(60);  // 1.2 s at 5 units/s: from x = -3 through the gate to x = 3
    EXPECT_EQ(moverLog.log, (std::vector<std::string>{"trigger enter gate", "trigger exit gate"}));
    EXPECT_EQ(gateLog.log, (std::vector<std::string>{"trigger enter mover", "trigger exit mover"}));
}

TEST_F(PhysicsTest, SolidContactsAreCollisionsAndADisabledColliderLeaves) {
    auto& a = Box("a", {0, 0});
    // Without gravity the box stays put, so the later exit can come from nothing but the disabled
    // collider.
    a.AddComponent<eng::Rigidbody2D>().gravityScale = 0;
    auto& aLog = a.AddComponent<Recorder>();
    auto& b = world.CreateObject("b");
    // The box reaches x = 0.5 and the circle begins at 0.9 - 0.5 = 0.4, an overlap of 0.1.
    b.transform().SetLocalPosition({0.9f, 0, 0});
    b.AddComponent<eng::CircleCollider2D>().radius = 0.5f;
    auto& bLog = b.AddComponent<Recorder>();
    Frames(1);
    EXPECT_EQ(aLog.log, (std::vector<std::string>{"collision enter b"}));
    EXPECT_EQ(bLog.log, (std::vector<std::string>{"collision enter a"}));
    b.GetComponent<eng::CircleCollider2D>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(aLog.log.back(), "collision exit b");
}

TEST_F(PhysicsTest, ContactsNeedABodyAndIgnoreTheBodysOwnColliders) {
    auto& a = Box("a", {0, 0});
    auto& aLog = a.AddComponent<Recorder>();
    Box("b", {0.5f, 0});  // two static boxes: no contact
    auto& parent = Box("parent", {5, 0});
    parent.AddComponent<eng::Rigidbody2D>().gravityScale = 0;
    auto& child = Box("child", {0, 0});
    // With false the child keeps its local (0, 0) and lands on the parent at (5, 0). Keeping its
    // world place would put it, with the parent's body, on top of a and b and make contacts.
    child.SetParent(&parent, false);  // same body: no contact
    Frames(3);
    EXPECT_TRUE(aLog.log.empty());
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(PhysicsTest, OverlapPointFindsTheTileUnderThePoint) {
    // A 3 x 3 board of 1.28 cells.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            std::string name = "tile" + std::to_string(row) + std::to_string(col);
            // Boxes of 1.2 in cells of 1.28 leave gaps of 0.08: the first ends at 0.6 and the next
            // begins at 0.68. The point (0.6, 0.6) below is exactly on a corner, so edges count as
            // hits.
            Box(name.c_str(), {col * 1.28f, row * 1.28f}, {1.2f, 1.2f});
        }
    auto& turned = Box("turned", {10, 0}, {2, 0.2f});
    turned.transform().SetRotation(90);  // now tall and thin
    auto& round = world.CreateObject("round");
    round.transform().SetLocalPosition({20, 0, 0});
    // The scale doubles the radius to 1, so 20.9 is inside the circle and 21.1 is outside.
    round.transform().SetLocalScale({2, 2, 1});
    round.AddComponent<eng::CircleCollider2D>().radius = 0.5f;
    struct Case {
        Vec2 point;
        const char* hit;  // null: nothing
    };
    for (Case c :
         {Case{{0, 0}, "tile00"}, Case{{1.28f * 2 + 0.5f, 1.28f}, "tile12"},
          Case{{0.6f, 0.6f}, "tile00"}, Case{{0.64f, 0}, nullptr},  // in the gap between two cells
          Case{{10, 0.9f}, "turned"}, Case{{10.5f, 0}, nullptr}, Case{{20.9f, 0}, "round"},
          Case{{21.1f, 0}, nullptr}}) {
        eng::Collider2D* hit = physics.OverlapPoint(c.point);
        std::string got = hit ? hit->gameObject().name() : "nothing";
        EXPECT_EQ(got, c.hit ? c.hit : "nothing") << c.point.x << ", " << c.point.y;
    }
}

TEST_F(PhysicsTest, OverlapPointPrefersTheColliderNearestTheCameraAndSkipsDisabledOnes) {
    auto& back = Box("back", {0, 0});
    back.transform().SetLocalPosition({0, 0, 1});
    auto& front = Box("front", {0, 0});
    front.transform().SetLocalPosition({0, 0, -1});
    EXPECT_EQ(physics.OverlapPoint({0, 0})->gameObject().name(), "front");
    EXPECT_EQ(physics.OverlapPointAll({0, 0}).size(), 2u);
    // No frame runs between these changes and the queries, so a query has to see a disabled
    // collider or an inactive object at once.
    front.GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(physics.OverlapPoint({0, 0})->gameObject().name(), "back");
    back.SetActive(false);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, BodiesMoveByVelocityGravityAndSpin) {
    auto& falling = world.CreateObject("falling");
    auto& f = falling.AddComponent<eng::Rigidbody2D>();
    auto& sliding = world.CreateObject("sliding");
    auto& s = sliding.AddComponent<eng::Rigidbody2D>();
    s.bodyType = eng::BodyType::Kinematic;
    s.velocity = {1, 0};
    s.angularVelocity = 90;
    auto& frozen = world.CreateObject("frozen");
    auto& z = frozen.AddComponent<eng::Rigidbody2D>();
    z.simulated = false;
    Frames(50);  // one second
    EXPECT_NEAR(f.velocity.y, -9.81f, 1e-3f);
    // The tolerance allows for moving in steps: updating velocity before position gives about
    // -5.00 after 50 steps, against the exact -4.905.
    EXPECT_NEAR(falling.transform().position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(sliding.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(sliding.transform().rotation(), 90.0f, 1e-3f);
    EXPECT_EQ(frozen.transform().position(), eng::Vec3{});
    s.AddForce({5, 0}, eng::ForceMode2D::Impulse);  // kinematic bodies ignore forces
    EXPECT_EQ(s.velocity, (Vec2{1, 0}));
    f.AddForce({0, 20}, eng::ForceMode2D::Impulse);
    // The impulse changes the velocity at once, without a frame, and by its full 20, which holds
    // for a body of mass 1.
    EXPECT_NEAR(f.velocity.y, -9.81f + 20, 1e-3f);
}

TEST_F(PhysicsTest, ACallbackMayDestroyTheOtherObject) {
    // Sits on both objects, so each destroys the other during the same contact. Both end up gone
    // only if the second callback still arrives after its own object has been marked for
    // destruction, with both colliders still usable.
    struct Destroyer final : eng::Component, eng::PhysicsListener2D {
        void OnTriggerEnter2D(eng::Collider2D& o) override { world().Destroy(&o.gameObject()); }
    };
    auto& a = Box("a", {0, 0}, {1, 1}, true);
    a.AddComponent<eng::Rigidbody2D>().gravityScale = 0;
    a.AddComponent<Destroyer>();
    auto& b = Box("b", {0.2f, 0});
    b.AddComponent<Destroyer>();
    Frames(3);
    EXPECT_EQ(world.Find("b"), nullptr);
    EXPECT_EQ(world.Find("a"), nullptr);
}

}  // namespace
