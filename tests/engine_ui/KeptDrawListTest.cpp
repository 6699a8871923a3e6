// The event system keeps its walk of the canvases between frames and reuses the draw list's
// storage. Whatever changes between two frames must show in the second: each case changes
// one thing and compares the kept answers (the draw list, the topmost graphic) with those of
// a fresh event system that walks everything again.
#include <cstdio>
#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace eng::test {
namespace {

// Turns a draw list into one string, canvases and items in list order, so that a plain comparison
// catches a change of order, colour, place, clip or text. A property that is not written here can
// change without a test noticing, so a new one worth checking has to be added.
std::string Describe(const UiDrawList& list) {
    std::string out;
    char buf[160];
    for (const UiCanvasBatch& batch : list.canvases) {
        out += "[" + batch.canvas->gameObject().name() + "]";
        for (const UiDrawItem& item : batch.items) {
            const bool quad = item.kind == UiDrawItem::Kind::Quad;
            const Color c = quad ? item.quad.color : item.text.color;
            // Only corners 0 and 2 are written below; they are enough to show a move or a new
            // size.
            const auto& k = quad ? item.quad.corners : item.text.corners;
            const auto& clip = quad ? item.quad.clip : item.text.clip;
            std::snprintf(buf, sizeof buf, " (%.2f %.2f %.2f %.2f | %g %g %g %g", c.r, c.g, c.b,
                          c.a, k[0].x, k[0].y, k[2].x, k[2].y);
            out += buf;
            // An unclipped item writes no clip part, so gaining or losing a clip alters the string
            // even if the corners stay the same.
            if (clip) {
                std::snprintf(buf, sizeof buf, " | clip %g %g %g %g", clip->x, clip->y, clip->w,
                              clip->h);
                out += buf;
            }
            // The text is appended directly and not through buf, so its length is not bound by the
            // buffer's 160 bytes.
            if (!quad) out += " | " + item.text.text;
            out += ")";
        }
    }
    return out;
}

using KeptDrawListTest = UiFixture;

// The cases build on each other: every change stays in force for those after it, and the mask,
// group and nested canvas are created by one case and used by later ones. Reordering or removing a
// case can therefore leave a null pointer or a change that has no visible effect.
TEST_F(KeptDrawListTest, EveryChangeShowsInTheNextFrame) {
    GameObject& back = Place("Back", 100, 100, 200, 200);
    UiImage& backImage = back.AddComponent<UiImage>();
    backImage.color = Color(1, 0, 0, 1);
    GameObject& front = Place("Front", 150, 150, 200, 200);
    UiImage& frontImage = front.AddComponent<UiImage>();
    frontImage.color = Color(0, 1, 0, 1);
    GameObject& label = Place("Label", 10, 10, 100, 30, &front);
    Text& text = label.AddComponent<Text>();
    text.text = "one";
    // Makes the label a raycast target, so that it takes part in the RaycastTop comparison too.
    text.raycastTarget = true;
    GameObject& other = world.CreateObject("Other");
    other.AddComponent<RectTransform>();
    Canvas& otherCanvas = other.AddComponent<Canvas>();
    events->FitCanvases(kScreen);
    GameObject& topPanel = Place("Top", 0, 0, 50, 50, &other);
    topPanel.AddComponent<UiImage>().color = Color(0, 0, 1, 1);
    Canvas* nested = nullptr;
    RectMask2D* mask = nullptr;
    CanvasGroup* group = nullptr;

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"colour", [&] { backImage.color = Color(1, 1, 0, 1); }},
        {"tint", [&] { frontImage.SetTint(Color(0.5f, 0.5f, 0.5f, 1)); }},
        {"text", [&] { text.text = "two"; }},
        {"size",
         [&] {
             RectTransform::Of(back)->SetSizeDelta({120, 80});
         }},
        {"position",
         [&] {
             RectTransform::Of(front)->SetAnchoredPosition({160, 170});
         }},
        {"sibling order", [&] { front.transform().SetAsFirstSibling(); }},
        {"object inactive", [&] { back.SetActive(false); }},
        {"object active", [&] { back.SetActive(true); }},
        {"graphic disabled", [&] { frontImage.SetEnabled(false); }},
        {"graphic enabled", [&] { frontImage.SetEnabled(true); }},
        {"mask added", [&] { mask = &front.AddComponent<RectMask2D>(); }},
        {"masked parent moved",
         [&] {
             // The label is 100 wide and its masked parent now only 60, so the clip has to follow
             // the parent's new size.
             RectTransform::Of(front)->SetSizeDelta({60, 60});
         }},
        {"mask disabled", [&] { mask->SetEnabled(false); }},
        {"group added",
         [&] {
             group = &front.AddComponent<CanvasGroup>();
             // Set together with the new group, so that the case alters the colours at once.
             group->alpha = 0.5f;
         }},
        {"group alpha", [&] { group->alpha = 0.25f; }},
        {"group disabled", [&] { group->SetEnabled(false); }},
        {"group enabled", [&] { group->SetEnabled(true); }},
        {"canvas order", [&] { canvas->sortingOrder = 2; }},
        {"nested canvas sorting itself",
         [&] {
             // Order 5 is above the 2 that the outer canvas received one case earlier.
             nested = &front.AddComponent<Canvas>();
             nested->overrideSorting = true;
             nested->sortingOrder = 5;
         }},
        {"nested canvas sorts with its parent", [&] { nested->overrideSorting = false; }},
        {"reparented", [&] { back.SetParent(&other, false); }},
        {"second canvas order", [&] { otherCanvas.sortingOrder = 3; }},
        {"destroyed", [&] { world.Destroy(&back); }},
    };
    // This one list is refilled for every case, so leftovers from an earlier frame would show up
    // in the comparison.
    UiDrawList kept;
    events->BuildDrawList(kept);
    std::string before = Describe(kept);
    for (const Case& c : cases) {
        c.apply();
        events->BuildDrawList(kept);
        // A new system in each round has no walk to reuse, so its answers reflect the world as it
        // is now.
        EventSystem fresh(world);
        const std::string now = Describe(kept);
        EXPECT_EQ(now, Describe(fresh.BuildDrawList())) << c.change;
        // Without this check a case that changes nothing visible would pass even if the kept walk
        // were stale.
        EXPECT_NE(now, before) << c.change << ": the case changes what is drawn";
        // At the start these points lie on Top, on Back alone, and twice where Front overlaps
        // Back, with (170, 170) on the label as well.
        for (const Vec2 p : {Vec2{20, 20}, Vec2{130, 130}, Vec2{170, 170}, Vec2{200, 250}})
            EXPECT_EQ(events->RaycastTop(p), fresh.RaycastTop(p)) << c.change << " at " << p.x;
        // Each case is compared with the one before it and not with the start, since some, like
        // making an object active again, restore an earlier picture.
        before = now;
    }
}

}  // namespace
}  // namespace eng::test
