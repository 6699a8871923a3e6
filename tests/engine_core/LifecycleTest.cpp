/*
 * Checks when a world calls its components back and when objects really go, then scene switching,
 * parenting and random numbers. The lifecycle tests make objects, change them and step the world,
 * then compare a log of callbacks or a handle with what should have happened. Waking and enabling
 * take effect at once on an active object, while Start and updates come with the next step.
 * Destroying only marks an object: its last callbacks and its removal come at the end of a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using eng::Component;
using eng::GameObject;
using eng::World;

// Records every callback it receives into a shared log.
class Recorder : public Component {
  public:
    // Keeps a reference to the log, not a copy, so the test can read it after the component is
    // gone. The log must therefore be declared before the world.
    explicit Recorder(std::vector<std::string>& log, std::string name = "c")
        : log_(log), name_(std::move(name)) {}
    void Awake() override { log_.push_back(name_ + ":Awake"); }
    void OnEnable() override { log_.push_back(name_ + ":OnEnable"); }
    void Start() override { log_.push_back(name_ + ":Start"); }
    void Update() override { log_.push_back(name_ + ":Update"); }
    void LateUpdate() override { log_.push_back(name_ + ":LateUpdate"); }
    void OnDisable() override { log_.push_back(name_ + ":OnDisable"); }
    void OnDestroy() override { log_.push_back(name_ + ":OnDestroy"); }

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(Lifecycle, CallbackOrderAcrossEnableStartUpdateDisableDestroy) {
    std::vector<std::string> log;  // outlives the world, whose teardown still calls back
    World world;
    GameObject& obj = world.CreateObject("o");
    auto& rec = obj.AddComponent<Recorder>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));

    world.Step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update",
                                             "c:LateUpdate"}));

    log.clear();
    // The step while disabled adds no updates. Switching the component and then the whole object
    // off and on gives two pairs of OnDisable and OnEnable.
    rec.SetEnabled(false);
    world.Step(0.016);
    rec.SetEnabled(true);
    obj.SetActive(false);
    obj.SetActive(true);
    // Only marks the object, so the comparison below finds no OnDestroy yet.
    world.World::Destroy(&obj);
    EXPECT_EQ(log,
              (std::vector<std::string>{"c:OnDisable", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
    log.clear();
    world.Step(0.016);  // already marked: no more updates, then teardown at the end of the frame
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Lifecycle, ComponentOnInactiveObjectAwakesOnFirstActivation) {
    std::vector<std::string> log;  // outlives the world, whose teardown still calls back
    World world;
    GameObject& parent = world.CreateObject("p");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("c", &parent);
    child.AddComponent<Recorder>(log);
    // An inactive parent holds back everything, even Awake, although the child itself was never
    // switched off.
    world.Step(0.016);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    world.Step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update",
                                             "c:LateUpdate"}));
}

class SelfDestroyer : public Component {
  public:
    int updates = 0;
    // Lives outside the component, which no longer exists when the test reads it. The test must
    // set it before the first step, since OnDestroy writes through it.
    bool* destroyed = nullptr;
    void Update() override {
        ++updates;
        world().Destroy(&gameObject());
        // Still safe to touch ourselves for the rest of the frame.
        gameObject().SetName("dying");
    }
    void OnDestroy() override { *destroyed = true; }
};

TEST(Lifecycle, ObjectDestroyedDuringItsOwnUpdateIsRemovedAtEndOfFrame) {
    World world;
    bool destroyed = false;
    GameObject& obj = world.CreateObject("o");
    auto ref = obj.ref();
    auto& s = obj.AddComponent<SelfDestroyer>();
    s.destroyed = &destroyed;
    // A handle to the component beside the one to its object: both must turn empty once the object
    // is removed.
    auto handle = obj.GetRef<SelfDestroyer>();
    world.Step(0.016);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(handle);
    // The slot is reused; the old handle must not resolve to the new object.
    world.CreateObject("new");
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Lifecycle, ChildrenGoWithTheirParentAndComponentsAddedMidFrameStartNextFrame) {
    std::vector<std::string> log;  // outlives the world, whose teardown still calls back
    World world;
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent);
    auto childRef = child.ref();
    world.Step(0.016);
    // Added after the frame's end and destroyed before the next step, so the component is awake
    // and enabled but never gets its Start.
    parent.AddComponent<Recorder>(log, "late");
    world.Destroy(&parent);
    world.Step(0.016);
    EXPECT_FALSE(childRef);
    // Awake/OnEnable at once, never started (destroyed first), OnDisable/OnDestroy at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:OnDisable",
                                             "late:OnDestroy"}));
}

TEST(Lifecycle, ChildMovedOutOfADyingParentStillGoesAtTheEndOfTheFrame) {
    World world;
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent);
    auto childRef = child.ref();
    world.Destroy(&parent);
    // The child was marked together with its parent, so taking it out afterwards does not save it:
    // the world ends up empty.
    child.SetParent(nullptr);
    world.Step(0.016);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    World world;
    world.clock().SetFixedStep(0.1);
    GameObject& obj = world.CreateObject("o");
    auto ref = obj.ref();
    // At 0.1 s a step the clock shows 0.3 after three steps, short of 0.35, and 0.4 after the
    // fourth, which removes the object.
    world.Destroy(&obj, 0.35f);
    for (int i = 0; i < 3; ++i) world.Step(0);
    EXPECT_TRUE(ref);
    world.Step(0);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, FindByTagAndTypeIncludingInactive) {
    std::vector<std::string> log;  // outlives the world, whose teardown still calls back
    World world;
    GameObject& a = world.CreateObject("a");
    a.SetTag("Social");
    GameObject& b = world.CreateObject("b");
    b.AddComponent<Recorder>(log);
    b.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Social"), &a);
    // By default the search passes over inactive objects, so the only Recorder is not found until
    // they are asked for.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(/*includeInactive=*/true), nullptr);
}

TEST(Scenes, SwitchKeepsSurvivorsAndAsyncLoadIsReadyOnALaterFrame) {
    World world;
    int builtB = 0;
    world.scenes().Register("a", [](World& w) { w.CreateObject("fromA"); });
    world.scenes().Register("b", [&](World& w) {
        ++builtB;
        w.CreateObject("fromB");
    });
    world.scenes().LoadScene("a");
    world.Step(0.016);
    GameObject& keeper = world.CreateObject("keeper");
    // Made while scene "a" is active and would go with it; this call lets it stay through the
    // switch.
    world.DontDestroyOnLoad(keeper);
    auto op = world.scenes().LoadSceneAsync("b");
    // The call only queues the scene: its builder has not run, and the old scene stays until the
    // next step.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(builtB, 0);
    world.Step(0.016);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(world.scenes().activeScene(), "b");
    EXPECT_EQ(world.Find("fromA"), nullptr);
    EXPECT_NE(world.Find("fromB"), nullptr);
    EXPECT_NE(world.Find("keeper"), nullptr);
}

TEST(Transform, ReparentWithAndWithoutKeepingWorldPosition) {
    World world;
    GameObject& p = world.CreateObject("p");
    p.transform().SetLocalPosition({10, 5, 0});
    p.transform().SetLocalScale({2, 2, 1});
    GameObject& c = world.CreateObject("c");
    c.transform().SetLocalPosition({12, 5, 0});
    c.SetParent(&p, true);
    // Keeping the world position means solving for the local one: 12 = 10 + 2 * x gives x = 1.
    EXPECT_NEAR(c.transform().position().x, 12, 1e-5);
    EXPECT_NEAR(c.transform().localPosition().x, 1, 1e-5);
    GameObject& d = world.CreateObject("d");
    d.transform().SetLocalPosition({1, 0, 0});
    d.SetParent(&p, false);
    // Without keeping it, the local 1 stays as it is and is now read under the parent: 10 + 2 * 1
    // = 12.
    EXPECT_NEAR(d.transform().position().x, 12, 1e-5);
    // A cycle is refused.
    p.SetParent(&d);
    // The would-be parent is already a child of p, so the call must leave p a root.
    EXPECT_EQ(p.parent(), nullptr);
}

TEST(Random, RangesAndWeightedWalk) {
    eng::Random r(42);
    // Shows that the lower bound can come up, while the loop asserts that the upper bound of a
    // whole-number range does not.
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its lower bound back.
    EXPECT_EQ(r.Range(5, 5), 5);
    std::vector<float> none{0, 0};
    // With no weight above zero there is nothing to pick, and -1 says so; a caller must check for
    // it before using it as an index.
    EXPECT_EQ(r.WeightedIndex(none), -1);
    std::vector<float> w{0, 1, 0, 3};
    int counts[4] = {};
    for (int i = 0; i < 4000; ++i) ++counts[r.WeightedIndex(w)];
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 0);
    // The weights add up to 4, so index 3 should take 3 / 4 of the draws, about 3000 of 4000, give
    // or take 200. Indexes with weight 0 are never drawn.
    EXPECT_NEAR(counts[3] / 4000.0, 0.75, 0.05);
    // Same seed, same sequence.
    eng::Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
}

}  // namespace
