// The message box: plain and extra-button boxes, the one-shot action, replacing a shown box,
// no box in the scene, and a box made current while its object is still inactive.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/MessageBoxView.h"

namespace grusk::testing {
namespace {

// Builds a box on a canvas and drives it through the static MessageBox calls, which act on
// whichever box is current. The tests then read the fields of that box or press its buttons
// directly.
class MessageBoxTest : public I18nTestBed {
  protected:
    // The box has to be started before it is used, so the first frame is run here and the tests
    // can show a text straight away.
    MessageBox& Build() {
        Make();
        eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {1280, 720});
        MessageBox& box = BuildMessageBox(canvas.gameObject(), eng::UiStyle());
        world.Step(1.0 / 60);  // Start of the box and its labels
        return box;
    }
    // A reference to a destroyed object counts as not shown; a parent that is switched off hides
    // the object too.
    static bool Shown(const eng::ObjectRef& o) { return o && o->activeInHierarchy(); }
    static eng::Button& Extra(MessageBox& box) {
        return *box.extraButton->GetComponent<eng::Button>();
    }
};

TEST_F(MessageBoxTest, ExtraButtonRunsItsActionOnceAndCloses) {
    MessageBox& box = Build();
    int runs = 0;
    // The last argument decides whether the close button is offered beside the extra one.
    MessageBox::ShowText(
        "Leave?", "Really?", "Quit", [&] { ++runs; }, true);
    EXPECT_FALSE(MessageBox::Cancelled());
    EXPECT_TRUE(Shown(box.ToToggle));
    EXPECT_TRUE(Shown(box.extraButton));
    EXPECT_TRUE(box.button->gameObject().activeInHierarchy());
    EXPECT_EQ(box.title->text, "Leave?");
    EXPECT_EQ(box.text->text, "Really?");
    EXPECT_EQ(box.extraButtonText->text, "Quit");
    // The close button's label is translated once the box has been up for a frame.
    world.Step(1.0 / 60);
    EXPECT_EQ(box.button->gameObject().GetComponentInChildren<eng::Text>()->text, "Close");

    Extra(box).Press();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(MessageBox::Cancelled());
    EXPECT_FALSE(Shown(box.ToToggle));

    // A later plain box has no extra button, and its close button never runs the old action.
    MessageBox::ShowText("Saved", "All is well");
    EXPECT_FALSE(Shown(box.extraButton));
    // Presses the hidden button directly. The action of the earlier box must have been dropped,
    // not just put out of reach, so the count stays at 1.
    Extra(box).Press();
    box.button->Press();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(MessageBox::Cancelled());
}

// Closing and taking the extra button both end in Cancelled, so a caller learns which one it was
// only from whether its action ran.
TEST_F(MessageBoxTest, CloseButtonOnlyHides) {
    MessageBox& box = Build();
    int runs = 0;
    MessageBox::ShowText(
        "t", "x", "Go", [&] { ++runs; }, true);
    box.button->Press();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(MessageBox::Cancelled());
    // Without the close button the extra button is the only way out.
    MessageBox::ShowText(
        "t", "x", "Go", [&] { ++runs; }, false);
    EXPECT_FALSE(box.button->gameObject().activeInHierarchy());
}

// Texts aren't queued: the second call takes over the box at once and the first text is lost.
TEST_F(MessageBoxTest, ANewTextReplacesTheShownBoxAndAnActionMayOpenTheNext) {
    MessageBox& box = Build();
    MessageBox::ShowText("first", "one");
    MessageBox::ShowText("second", "two");
    EXPECT_EQ(box.title->text, "second");

    int second = 0;
    MessageBox::ShowText(
        "Sign in failed", "Try again?", "Retry",
        [&] {
            MessageBox::ShowText(
                "Retrying", "Wait", "Stop", [&] { ++second; }, true);
        },
        true);
    Extra(box).Press();
    // The action opened a new box from inside the press. If the box were hidden or its action
    // cleared after the old action had run, the new question would vanish with it.
    EXPECT_FALSE(MessageBox::Cancelled());
    EXPECT_EQ(box.title->text, "Retrying");
    // The same button now carries the second action, put in place while the first was still
    // running.
    Extra(box).Press();
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(MessageBox::Cancelled());
}

// An empty sprite is enough, since only its presence counts. The second call must switch the
// picture off again, or it would linger in the next text.
TEST_F(MessageBoxTest, APictureIsShownOnlyWhenGiven) {
    MessageBox& box = Build();
    MessageBox::ShowText("t", "x", std::make_shared<eng::Sprite>());
    EXPECT_TRUE(box.image->gameObject().activeSelf());
    MessageBox::ShowText("t", "x");
    EXPECT_FALSE(box.image->gameObject().activeSelf());
}

// Runs without the fixture, so there is no box. Cancelled must still answer true, or code that
// waits for the player to dismiss a box would wait forever.
TEST(MessageBoxAlone, WithoutABoxShowingIsIgnoredAndCountsAsDismissed) {
    EXPECT_EQ(MessageBox::instance(), nullptr);
    MessageBox::ShowText(
        "t", "x", "Go", [] { FAIL(); }, true);
    MessageBox::HideText();
    EXPECT_TRUE(MessageBox::Cancelled());
}

// After the step the box reference is dead, so only the static calls are used to check that the
// current box was let go.
TEST_F(MessageBoxTest, DestroyingTheBoxLeavesNoCurrentBox) {
    MessageBox& box = Build();
    MessageBox::ShowText("t", "x");
    world.Destroy(&box.gameObject());
    world.Step(1.0 / 60);
    EXPECT_EQ(MessageBox::instance(), nullptr);
    EXPECT_TRUE(MessageBox::Cancelled());
}

// A component on an inactive object isn't started and can't register itself, so the helper does it
// from an active object and then switches itself off. Showing a text is what finally activates the
// holder.
TEST_F(MessageBoxTest, InstancingMakesAnInactiveBoxCurrent) {
    auto& holder = world.CreateObject("Holder");
    holder.SetActive(false);
    auto& box = holder.AddComponent<MessageBox>();
    auto& inst = world.CreateObject("Instancing").AddComponent<MessageBoxInstancing>();
    inst.ToSetAsInstance = holder.GetRef<MessageBox>();
    world.Step(1.0 / 60);
    EXPECT_EQ(MessageBox::instance(), &box);
    EXPECT_FALSE(inst.enabled());
    MessageBox::ShowText("t", "x");
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_FALSE(MessageBox::Cancelled());
}

// Calls Make without Build, because the demo creates its own box. The first frame must both make
// that box current and open the question.
TEST_F(MessageBoxTest, DemoSceneOpensTheQuitQuestionInEnglish) {
    Make();
    BuildMessageBoxDemo(world);
    world.Step(1.0 / 60);
    MessageBox* box = MessageBox::instance();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(MessageBox::Cancelled());
    EXPECT_EQ(box->title->text, "Leave the cave?");
    EXPECT_EQ(box->extraButtonText->text, "Quit");
    EXPECT_TRUE(box->button->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace grusk::testing
