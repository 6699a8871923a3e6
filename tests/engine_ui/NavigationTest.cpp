/*
 * Checks how the focus moves between buttons by direction. A move follows the selected element's
 * explicit link if there is one, otherwise the geometry of the elements, and it passes over those
 * that cannot be used. Tests set up the links or switch elements off, send one move and compare
 * the new selection. Modal screens and held directions are covered at the end.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiScreen.h"

namespace eng::test {
namespace {

// A plus-shaped arrangement: centre C with neighbours left, right, up and down, and a
// far-away element F to the right of R.
class Focus : public UiFixture {
  protected:
    // R sits 10 higher than C and D 10 further left, so neighbours need not line up exactly. F is
    // level with C but behind R, which makes it the next choice once R drops out. Every test
    // starts with C selected.
    Focus() {
        C = &MakeButton("C", 350, 250, 100, 100);
        L = &MakeButton("L", 200, 250, 100, 100);
        R = &MakeButton("R", 500, 260, 100, 100);
        U = &MakeButton("U", 350, 400, 100, 100);
        D = &MakeButton("D", 340, 100, 100, 100);
        F = &MakeButton("F", 650, 250, 100, 100);
        events->SetSelected(&C->gameObject());
    }
    // Returns null if nothing is selected after the move, or if the selected object has no
    // Selectable.
    Selectable* Moved(Vec2 axes) {
        Navigate(axes);
        return selected() ? selected()->GetComponent<Selectable>() : nullptr;
    }
    Button *C, *L, *R, *U, *D, *F;
};

TEST_F(Focus, GeometryPicksTheNearestElementInEachDirection) {
    const std::pair<Vec2, Button*> cases[] = {{{-1, 0}, L}, {{1, 0}, R}, {{0, 1}, U}, {{0, -1}, D}};
    for (const auto& [axes, expected] : cases) {
        // Each direction must start from C again, as the move before has shifted the selection.
        events->SetSelected(&C->gameObject());
        EXPECT_EQ(Moved(axes), expected) << axes.x << "," << axes.y;
    }
}

TEST_F(Focus, AnExplicitLinkWinsOverGeometry) {
    C->navigation.mode = eng::Navigation::Mode::Explicit;
    C->navigation.selectOnRight = F->gameObject().ref();
    EXPECT_EQ(Moved({1, 0}), F);
    // Directions without a link fall back to geometry.
    events->SetSelected(&C->gameObject());
    EXPECT_EQ(Moved({0, 1}), U);
}

TEST_F(Focus, ALinkToItselfStopsAndNoFallbackStaysPut) {
    C->navigation.mode = eng::Navigation::Mode::Explicit;
    C->navigation.selectOnLeft = C->gameObject().ref();
    C->navigation.fallback = false;
    // The link to itself holds the focus although L lies on that side. To the right there is no
    // link, and with fallback off R is not looked for.
    EXPECT_EQ(Moved({-1, 0}), C);
    EXPECT_EQ(Moved({1, 0}), C);
}

TEST_F(Focus, SkipsNonInteractableInactiveAndGroupDisabledElements) {
    R->SetInteractable(false);
    EXPECT_EQ(Moved({1, 0}), F);

    events->SetSelected(&C->gameObject());
    U->gameObject().SetActive(false);
    EXPECT_EQ(Moved({0, 1}), C);  // nothing left above

    L->gameObject().AddComponent<CanvasGroup>().interactable = false;
    // The upward move left the selection on C, so no new SetSelected is needed. L's own flag is
    // untouched; its group alone makes it unusable.
    EXPECT_EQ(Moved({-1, 0}), C);
}

TEST_F(Focus, AnUnusableLinkIsPassedThroughByItsOwnLink) {
    C->navigation.mode = eng::Navigation::Mode::Explicit;
    C->navigation.selectOnRight = R->gameObject().ref();
    R->navigation.mode = eng::Navigation::Mode::Explicit;
    R->navigation.selectOnRight = F->gameObject().ref();
    R->gameObject().SetActive(false);
    EXPECT_EQ(Moved({1, 0}), F);
}

TEST_F(Focus, WithNothingSelectedAMoveSelectsTheFirstSelected) {
    events->SetSelected(nullptr);
    events->firstSelected = D->gameObject().ref();
    // The move is spent on selecting D and does not go on to the right from there.
    EXPECT_EQ(Moved({1, 0}), D);
}

TEST_F(Focus, AModalScreenKeepsNavigationInside) {
    GameObject& dialog = Place("Dialog", 0, 0, 800, 600);
    // The dialog is inactive while it is being filled, so that firstSelected is already set when
    // the activation below makes the screen pick its selection.
    dialog.SetActive(false);
    auto& screen = dialog.AddComponent<UiScreen>();
    Button& yes = MakeButton("Yes", 100, 100, 80, 40, nullptr, &dialog);
    Button& no = MakeButton("No", 300, 100, 80, 40, nullptr, &dialog);
    screen.firstSelected = yes.gameObject().ref();
    dialog.SetActive(true);
    EXPECT_EQ(selected(), &yes.gameObject());
    EXPECT_EQ(Moved({1, 0}), &no);
    EXPECT_EQ(Moved({1, 0}), &no);  // F lies further right but below the modal
    dialog.SetActive(false);
    EXPECT_EQ(selected(), &C->gameObject());  // selection returns where it was
}

TEST_F(Focus, HoldingADirectionRepeatsAfterTheDelay) {
    UiInputFrame f = Frame();
    f.move = {0, -1};
    events->SetSelected(&U->gameObject());
    Process(f);
    EXPECT_EQ(selected(), &C->gameObject());
    // The same frame goes in again without an empty one between, so the direction counts as held.
    Process(f);  // still held, same instant: no repeat yet
    EXPECT_EQ(selected(), &C->gameObject());
    for (int i = 0; i < 31; ++i) world.Step(0);  // a little over the half second
    Process(f);
    // The repeat goes on from C, the current selection, and moves one element down.
    EXPECT_EQ(selected(), &D->gameObject());
}

}  // namespace
}  // namespace eng::test
