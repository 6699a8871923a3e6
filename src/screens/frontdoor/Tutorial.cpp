/*
 * Runs a row of tutorial pages that the camera slides along. TutorialPager holds the page and the
 * locks and only says what a press means; Tutorial carries that out, starting a move that Update
 * advances frame by frame and EndMove closes. A button changes the page when the camera arrives, a
 * drag as soon as the pointer is released. TutorialStatusDisplay writes two progress lines from
 * stored preferences, and TutorialBlend fades a picture and then removes its own object.
 */
#include "screens/frontdoor/Tutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "online/ConsoleHooks.h"
#include "progression/Achievements.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/MenuRules.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/menus/GameStyle.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

// --- the page state -------------------------------------------------------------------------

TutorialPager::Action TutorialPager::Advance() {
    if (dragging || buttonPressed) return Action::None;
    if (IsLastPage()) return Action::Complete;
    moving = buttonPressed = true;
    dragging = false;
    return Action::Move;
}

TutorialPager::Action TutorialPager::Back() {
    if (dragging || buttonPressed) return Action::None;
    if (state == 0) return Action::Leave;
    moving = buttonPressed = true;
    dragging = false;
    return Action::Move;
}

void TutorialPager::MoveEnded(int page) {
    moving = buttonPressed = false;
    // numPages is the highest page number, not a count: with 5, pages run from 0 to 5 and the
    // camera reaches 5 * cameraXShift.
    state = std::clamp(page, 0, numPages);
}

// Stores the page before the camera has glided there, so IsLastPage already answers for the new
// page when Update sets the skip button and the arrow.
int TutorialPager::Release(float cameraX) {
    state = SnapPage(cameraX, cameraXShift, numPages);
    dragging = false;
    return state;
}

// --- the scene object -----------------------------------------------------------------------

float Tutorial::CameraX() const {
    const eng::GameObject* cam = camera.get();
    return cam ? cam->transform().localPosition().x : 0.0f;
}

// Without a camera this does nothing, yet a move still finishes, as Update ends it by time and not
// by position.
void Tutorial::SetCameraX(float x) {
    if (eng::GameObject* cam = camera.get()) {
        eng::Vec3 p = cam->transform().localPosition();
        p.x = x;
        cam->transform().SetLocalPosition(p);
    }
}

void Tutorial::SetButtons(bool advance, bool back, bool skip) {
    if (auto* b = advanceButton.get()) b->SetInteractable(advance);
    if (auto* b = backButton.get()) b->SetInteractable(back);
    if (auto* b = skipButton.get()) b->SetInteractable(skip);
}

void Tutorial::Start() {
    if (auto* audio = world().TryGet<AudioManager>()) audio->SetScene(MusicScene::Tutorial, true);
    // The listeners hold a Ref instead of `this`, so a click that comes after this component is
    // gone finds null and does nothing.
    if (auto* b = advanceButton.get())
        b->onClick.AddListener([ref = gameObject().GetRef<Tutorial>()] {
            if (auto* t = ref.get()) t->AdvanceStateTriggered();
        });
    if (auto* b = backButton.get())
        b->onClick.AddListener([ref = gameObject().GetRef<Tutorial>()] {
            if (auto* t = ref.get()) t->BackStateTriggered();
        });
    SetCameraX(pager.cameraXShift * static_cast<float>(pager.state));
    UpdateAdvanceLook();
}

// Starts from where the camera is, not from the page's own place, so a page let go halfway glides
// on without a jump.
void Tutorial::StartMove(float toX, float seconds, eng::Ease ease, int toPage, bool forward) {
    tweening_ = true;
    fromX_ = CameraX();
    toX_ = toX;
    elapsed_ = 0;
    duration_ = seconds;
    ease_ = ease;
    toPage_ = toPage;
    forward_ = forward;
}

void Tutorial::AdvanceStateTriggered() {
    switch (pager.Advance()) {
        case TutorialPager::Action::None:
        case TutorialPager::Action::Leave:
            return;
        case TutorialPager::Action::Complete:
            if (achievements) achievements->UnlockAchievement("WELL_EDUCATED");
            // Written and saved before the scene changes. QuitTutorial stores nothing.
            if (prefs) {
                prefs->SetInt(PlayerPrefsString, 1);
                prefs->Save();
            }
            world().scenes().LoadScene(SceneConfig::menu);
            return;
        case TutorialPager::Action::Move:
            SetButtons(false, false, skipButton.get() && skipButton.get()->interactable());
            if (auto* es = world().TryGet<eng::EventSystem>()) es->SetSelected(nullptr);
            // The target page travels with the move because pager.state still names the old one
            // until EndMove.
            StartMove(pager.cameraXShift * static_cast<float>(pager.state + 1), forwardTime,
                      forwardType, pager.state + 1, true);
            return;
    }
}

void Tutorial::BackStateTriggered() {
    switch (pager.Back()) {
        case TutorialPager::Action::None:
        case TutorialPager::Action::Complete:
            return;
        case TutorialPager::Action::Leave:
            QuitTutorial();
            return;
        case TutorialPager::Action::Move:
            SetButtons(false, false, skipButton.get() && skipButton.get()->interactable());
            if (auto* es = world().TryGet<eng::EventSystem>()) es->SetSelected(nullptr);
            StartMove(pager.cameraXShift * static_cast<float>(pager.state - 1), backwardTime,
                      backType, pager.state - 1, false);
            return;
    }
}

void Tutorial::QuitTutorial() {
    world().scenes().LoadScene(SceneConfig::menu);
}

void Tutorial::EndMove() {
    tweening_ = false;
    if (snapping_) {
        snapping_ = false;
        pager.moving = false;
        return;
    }
    pager.MoveEnded(toPage_);
    // Back stays enabled even on the first page, where it leaves the tutorial.
    SetButtons(true, true, !pager.IsLastPage());
    auto* es = world().TryGet<eng::EventSystem>();
    if (es) {
        // Focus returns to the button of the direction travelled, so a player without a pointer
        // can press again at once.
        eng::Button* focus = forward_ ? advanceButton.get() : backButton.get();
        if (focus) es->SetSelected(&focus->gameObject());
    }
    UpdateAdvanceLook();
}

void Tutorial::UpdateAdvanceLook() {
    eng::GameObject* image = nextButtonImage.get();
    if (!image) return;
    // The arrow points onwards; on the last page the button shows the done mark, upright.
    const bool last = pager.IsLastPage();
    image->transform().SetLocalEulerAngles({0, 0, last ? 0.0f : -90.0f});
    if (auto* b = advanceButton.get())
        if (auto* label = b->gameObject().GetComponentInChildren<eng::Text>())
            label->text = i18n::GetByProperty(last ? "tutorial_finish" : "tutorial_next");
}

void Tutorial::Update() {
    auto* input = world().TryGet<eng::Input>();
    // Moving comes before input, so a page key pressed in the frame a button move ends already
    // finds the buttons enabled.
    if (tweening_) {
        elapsed_ += world().clock().deltaTime();
        // A duration of zero or less jumps to the end in one frame instead of being divided by.
        const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
        SetCameraX(fromX_ + (toX_ - fromX_) * eng::Evaluate(ease_, t));
        if (t >= 1) EndMove();
    }
    if (input) {
        // The page keys obey the same interactable flags as the buttons, so they too are off
        // during a button move.
        if (input->GetButtonDown("PageRight") && advanceButton.get() &&
            advanceButton.get()->interactable())
            AdvanceStateTriggered();
        if (input->GetButtonDown("PageLeft") && backButton.get() &&
            backButton.get()->interactable())
            BackStateTriggered();
    }
    // Dragging the pages: the pointer over the blackboard, not over a button.
    auto* es = world().TryGet<eng::EventSystem>();
    blackboardHover = !(es && es->IsPointerOverUi());
    // A drag under way goes on even when the pointer crosses a button.
    if (input && (blackboardHover || pager.dragging)) {
        const eng::Vec2 pos = input->mousePosition();
        if (input->GetMouseButtonDown(0) && !pager.buttonPressed) {
            oldScreenPos_ = pos;
            pager.moving = true;
        } else if (input->GetMouseButton(0) && pager.moving && !pager.buttonPressed) {
            const float width = std::max(1.0f, ScreenSize(world()).x);
            const float maxX = pager.cameraXShift * static_cast<float>(pager.numPages);
            // A drag across the full screen width moves one page: with a shift of 20 and a width
            // of 1000, 250 pixels to the left move the camera 5 to the right. The clamp stops it
            // at the first and last page.
            const float x = std::clamp(
                CameraX() + pager.cameraXShift * (oldScreenPos_.x - pos.x) / width, 0.0f, maxX);
            // A press without sideways movement is not a drag and does not make the pager refuse
            // its buttons.
            if (pos.x != oldScreenPos_.x) pager.dragging = true;
            SetCameraX(x);
            // Each frame counts only its own movement, so pulling on past the last page stores
            // nothing up and turning back moves the pages at once.
            oldScreenPos_ = pos;
        } else if (input->GetMouseButtonUp(0) && pager.moving && pager.dragging &&
                   !pager.buttonPressed) {
            const int page = pager.Release(CameraX());
            snapping_ = true;
            StartMove(pager.cameraXShift * static_cast<float>(page), 0.25f, eng::Ease::QuadOut,
                      page, true);
            if (auto* b = skipButton.get()) b->SetInteractable(!pager.IsLastPage());
            UpdateAdvanceLook();
        }
    }
}

void Tutorial::LateUpdate() {
    auto* escape = world().TryGet<CloseOnEscape>();
    // A press that CloseOnEscape wants ignored must not leave the tutorial as well.
    if (escape && escape->ShouldIgnoreInput()) return;
    auto* input = world().TryGet<eng::Input>();
    if (!input) return;
    if (input->GetKeyDown("escape") || input->GetButtonDown("Cancel") ||
        input->GetButtonDown("Fire2") || SwitchHacks::FIRE2_DOWN) {
        PlayClick(world());
        QuitTutorial();
    }
}

}  // namespace grusk

namespace grusk {

void TutorialStatusDisplay::Start() {
    if (i18n* tr = world().TryGet<i18n>()) {
        // i18n is handed a bare pointer to this object, so OnDestroy has to take it back;
        // registered_ limits that to a registration that was really made.
        tr->RegisterTranslator(this);
        registered_ = true;
    }
    OnEnable();
}

void TutorialStatusDisplay::OnDestroy() {
    if (registered_)
        if (i18n* tr = world().TryGet<i18n>()) tr->DeregisterTranslator(this);
    registered_ = false;
}

void TutorialStatusDisplay::OnEnable() {
    auto line = [this](const eng::Ref<eng::Text>& ref, const char* key, const char* label) {
        eng::Text* t = ref.get();
        if (!t) return;
        // Only a stored 1 counts as done; a missing key or missing prefs reads as unfinished.
        const bool done = prefs && prefs->GetInt(key, 0) == 1;
        t->text = i18n::Replace(i18n::GetByProperty(label),
                                i18n::GetByProperty(done ? "tutorials_status_completed"
                                                         : "tutorials_status_unfinished"));
    };
    line(BasicStatus, "TUTORIAL_COMPLETED", "tutorials_status_label");
    // The second line names the advanced tutorial, or the menu shows the same line twice.
    line(AdvancedStatus, "TUTORIAL_ADVANCED_COMPLETED", "tutorials_advanced_status_label");
}

// Fades in a straight line: halfway through Duration the alpha is 0.5. The small floor under the
// divisor keeps a Duration of zero from dividing zero by zero in a frame where no time has passed.
void TutorialBlend::Update() {
    Age += world().clock().deltaTime();
    if (Age > Duration) {
        world().Destroy(&gameObject());
        return;
    }
    if (eng::UiImage* i = image.get())
        i->color.a = std::clamp(1.0f - Age / std::max(0.0001f, Duration), 0.0f, 1.0f);
}

}  // namespace grusk
