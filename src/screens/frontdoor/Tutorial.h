// The tutorials: a row of pages side by side, one camera that shows one page, advance and
// back buttons (also the "PageRight" and "PageLeft" inputs), and pages dragged by the
// pointer that come to rest on the nearer page. Finishing the last page marks the tutorial
// completed; leaving it any other way marks nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "shell/i18n/TranslationListener.h"

namespace eng {
class Button;
class Prefs;
class Text;
class UiImage;
class World;
}  // namespace eng

namespace grusk {

class Achievements;

/// The page state of a tutorial, without the scene.
struct TutorialPager {
    int state = 0;
    int numPages = 10;  ///< the index of the last page
    float cameraXShift = 25;
    bool moving = false, dragging = false, buttonPressed = false;

    enum class Action { None, Complete, Leave, Move };
    /// What the advance button does now; a move starts (state changes when it ends).
    Action Advance();
    Action Back();
    /// A button move reached page `page`.
    void MoveEnded(int page);
    /// A drag let go with the camera at `cameraX`: the page it rests on.
    int Release(float cameraX);
    bool IsLastPage() const { return state == numPages; }
};

class Tutorial final : public eng::Component {
  public:
    TutorialPager pager;
    eng::ObjectRef camera;
    eng::Ref<eng::Button> advanceButton, backButton, skipButton;
    eng::ObjectRef nextButtonImage;
    float forwardTime = 1, backwardTime = 0.05f;
    eng::Ease forwardType = eng::Ease::CubicInOut, backType = eng::Ease::Linear;
    std::string PlayerPrefsString = "TUTORIAL_COMPLETED";
    eng::Prefs* prefs = nullptr;
    Achievements* achievements = nullptr;
    bool blackboardHover = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void AdvanceStateTriggered();
    void BackStateTriggered();
    void QuitTutorial();

  private:
    void StartMove(float toX, float seconds, eng::Ease ease, int toPage, bool forward);
    void EndMove();
    void SetButtons(bool advance, bool back, bool skip);
    void UpdateAdvanceLook();
    float CameraX() const;
    void SetCameraX(float x);

    bool tweening_ = false, forward_ = false, snapping_ = false;
    float fromX_ = 0, toX_ = 0, elapsed_ = 0, duration_ = 0;
    int toPage_ = 0;
    eng::Ease ease_ = eng::Ease::Linear;
    eng::Vec2 oldScreenPos_;
};

/// Which tutorials the player finished, in two lines.
class TutorialStatusDisplay final : public eng::Component, public TranslationListener {
  public:
    eng::Ref<eng::Text> BasicStatus, AdvancedStatus;
    const eng::Prefs* prefs = nullptr;
    void OnEnable() override;
    /// Built before its texts: the first showing fills them too.
    void Start() override;
    void OnDestroy() override;
    void Retranslate() override { OnEnable(); }

  private:
    bool registered_ = false;
};

/// A cover that fades out over `Duration` seconds as the tutorial opens, then goes.
class TutorialBlend final : public eng::Component {
  public:
    float Duration = 1;
    float Age = 0;
    eng::Ref<eng::UiImage> image;
    void Update() override;
};

/// The scenes "tutorial" and "tutorial_advanced".
void BuildTutorialScene(eng::World& world, bool advanced);

}  // namespace grusk
