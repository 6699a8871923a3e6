// The answers an object keeps between frames (its components by type, whether it is active
// in the hierarchy) and the starts that wait for an inactive object: each follows every
// change that decides it, in the moment of the change.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"

namespace {

using eng::Component;
using eng::GameObject;
using eng::World;

// Base can be added itself or found through Derived, while Unrelated gives a lookup that must keep
// missing.
class Base : public Component {};
class Derived final : public Base {};
class Unrelated : public Component {};

class StartCounter : public Component {
  public:
    // A count and not a flag, so a start that runs twice shows as well.
    int starts = 0;
    void Start() override { ++starts; }
};

TEST(KeptAnswers, AComponentLookupFollowsAddsAndDestroys) {
    World world;
    GameObject& o = world.CreateObject("o");
    EXPECT_EQ(o.GetComponent<Base>(), nullptr) << "a miss is kept";
    Derived& d = o.AddComponent<Derived>();
    EXPECT_EQ(o.GetComponent<Base>(), &d) << "found through its base once added";
    EXPECT_EQ(o.GetComponent<Derived>(), &d);
    EXPECT_EQ(o.GetComponent<Unrelated>(), nullptr);
    world.DestroyComponent(&d);
    EXPECT_EQ(o.GetComponent<Base>(), nullptr) << "gone the moment it is destroyed";
    // Added while the destroyed Derived still awaits removal. The removal during the step must
    // neither bring back the old answer nor lose this new one.
    Base& b = o.AddComponent<Base>();
    world.Step(1.0 / 60);  // the destroyed one is removed
    EXPECT_EQ(o.GetComponent<Base>(), &b);
    EXPECT_EQ(o.GetComponent<Derived>(), nullptr);
    int groups = 0;
    o.AddComponent<Derived>();
    o.ForEachComponent<Base>([&](Base&) { ++groups; });
    // The Base added above and the new Derived: the destroyed one is no longer visited.
    EXPECT_EQ(groups, 2);
}

TEST(KeptAnswers, ActiveInHierarchyFollowsEveryChangeOfTheTree) {
    World world;
    GameObject& root = world.CreateObject("root");
    GameObject& mid = world.CreateObject("mid", &root);
    GameObject& leaf = world.CreateObject("leaf", &mid);
    GameObject& off = world.CreateObject("off");
    off.SetActive(false);
    // The cases build on each other, so their order matters: each changes the tree the one before
    // left. Moving the leaf to the root turns it active only because its old parent was switched
    // off just before. Its own switch goes with it through a move, so it stays off as a root.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool leafActive;
    };
    const Case cases[] = {
        {"as made", [] {}, true},
        {"grandparent off", [&] { root.SetActive(false); }, false},
        {"grandparent on", [&] { root.SetActive(true); }, true},
        {"parent off", [&] { mid.SetActive(false); }, false},
        {"moved out of the inactive parent", [&] { leaf.SetParent(&root); }, true},
        {"under an inactive root", [&] { leaf.transform().SetParent(&off.transform()); }, false},
        {"that root on", [&] { off.SetActive(true); }, true},
        {"itself off", [&] { leaf.SetActive(false); }, false},
        {"a root of its own, still off", [&] { leaf.SetParent(nullptr); }, false},
        {"itself on", [&] { leaf.SetActive(true); }, true},
    };
    for (const Case& c : cases) {
        c.apply();  // the answer of the case before is kept
        EXPECT_EQ(leaf.activeInHierarchy(), c.leafActive) << c.change;
    }
}

// Three components wait for different reasons: an inactive parent, being disabled, and an inactive
// parent that they will be moved away from. Each reason is lifted alone, and the other counts show
// that nothing else starts with it.
TEST(KeptAnswers, AWaitingStartRunsInTheFrameAfterWhatMadeItReady) {
    World world;
    GameObject& off = world.CreateObject("off");
    off.SetActive(false);
    GameObject& waiting = world.CreateObject("waiting", &off);
    auto& byActivation = waiting.AddComponent<StartCounter>();
    GameObject& other = world.CreateObject("other");
    auto& byEnabling = other.AddComponent<StartCounter>();
    byEnabling.SetEnabled(false);
    GameObject& moved = world.CreateObject("moved", &off);
    auto& byReparenting = moved.AddComponent<StartCounter>();
    // Passing frames alone must not start any of them.
    for (int f = 0; f < 3; ++f) world.Step(1.0 / 60);
    EXPECT_EQ(byActivation.starts + byEnabling.starts + byReparenting.starts, 0);

    moved.SetParent(nullptr);
    world.Step(1.0 / 60);
    EXPECT_EQ(byReparenting.starts, 1);
    EXPECT_EQ(byActivation.starts + byEnabling.starts, 0);
    byEnabling.SetEnabled(true);
    world.Step(1.0 / 60);
    EXPECT_EQ(byEnabling.starts, 1);
    off.SetActive(true);
    world.Step(1.0 / 60);
    EXPECT_EQ(byActivation.starts, 1);
    // One more frame with everything active, to catch a start that would run again.
    world.Step(1.0 / 60);
    EXPECT_EQ(byActivation.starts + byEnabling.starts + byReparenting.starts, 3) << "once each";
}

}  // namespace
