/*
 * Checks that FindObjectsOfType stays right while objects are disabled, moved, added and
 * destroyed, and that it does not search again when nothing changed. The first test runs a table
 * of changes on one World and compares the result right after each change and again after a frame.
 * The second reads the lookupSearches counter around frames and lookups, so a needless search
 * shows as a higher number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace {

using eng::Component;
using eng::GameObject;
using eng::World;

class Marker : public Component {};
class Other : public Component {};

TEST(ObjectLookup, TheKeptListFollowsEveryChangeOfWhatItFinds) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& a = world.CreateObject("a", &parent);
    Marker* ma = &a.AddComponent<Marker>();
    GameObject& b = world.CreateObject("b");
    b.AddComponent<Other>();
    Marker* mb = &b.AddComponent<Marker>();
    Marker* mc = nullptr;
    // expected is a function because mc stays null until the "added" case runs; a vector built
    // with the table would keep that null.
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<std::vector<Marker*>()> expected;
    };
    // The cases share one world and run in order, each from the state the one before left: "out of
    // the inactive parent" tests something only while the parent is still inactive.
    const Case cases[] = {
        {"as made", [] {},
         [&] {
             return std::vector{ma, mb};
         }},
        {"disabled", [&] { ma->SetEnabled(false); }, [&] { return std::vector{mb}; }},
        {"enabled again", [&] { ma->SetEnabled(true); },
         [&] {
             return std::vector{ma, mb};
         }},
        {"parent inactive", [&] { parent.SetActive(false); }, [&] { return std::vector{mb}; }},
        {"out of the inactive parent", [&] { a.SetParent(nullptr); },
         [&] {
             return std::vector{ma, mb};
         }},
        {"back under it", [&] { a.transform().SetParent(&parent.transform()); },
         [&] { return std::vector{mb}; }},
        {"parent active", [&] { parent.SetActive(true); },
         [&] {
             return std::vector{ma, mb};
         }},
        {"added", [&] { mc = &world.CreateObject("c").AddComponent<Marker>(); },
         [&] {
             return std::vector{ma, mb, mc};
         }},
        {"object destroyed", [&] { world.Destroy(&b); },
         [&] {
             return std::vector{ma, mc};
         }},
        {"component destroyed", [&] { world.DestroyComponent(ma); },
         [&] { return std::vector{mc}; }},
    };
    for (const Case& c : cases) {
        c.apply();
        // A destroyed object must drop out of the result at once, before the Step below removes
        // it.
        EXPECT_EQ(world.FindObjectsOfType<Marker>(), c.expected()) << c.change;
        world.Step(1.0 / 60);  // the destroyed go at the end of the frame
        EXPECT_EQ(world.FindObjectsOfType<Marker>(), c.expected()) << c.change << ", next frame";
    }
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 1u);
}

TEST(ObjectLookup, FramesThatChangeNothingSearchNothing) {
    World world;
    for (int i = 0; i < 50; ++i) world.CreateObject("o").AddComponent<Marker>();
    world.Step(1.0 / 60);
    ASSERT_EQ(world.FindObjectsOfType<Marker>().size(), 50u);
    // Read after a lookup, so the list is already filled and the ten frames can be served from it.
    const uint64_t searches = world.lookupSearches();
    for (int f = 0; f < 10; ++f) {
        world.Step(1.0 / 60);
        EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 50u);
    }
    EXPECT_EQ(world.lookupSearches(), searches);
    world.CreateObject("one more").AddComponent<Marker>();
    // The new marker costs one search here; the lookup after it reuses the result.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 51u);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 51u);
    EXPECT_EQ(world.lookupSearches(), searches + 1);
}

}  // namespace
