// The one modal message box of a scene: a title, a text, an optional picture, a close
// button and an optional extra button with a one-shot action. Every subsystem reports
// results and failures through the static ShowText; a caller that waits for the player's
// answer polls Cancelled(). Boxes are not queued: a new text replaces the shown one at
// once. Without a box in the scene ShowText does nothing and Cancelled() is true, so a
// waiting caller goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
class Text;
class UiImage;
struct Sprite;
}  // namespace eng

namespace grusk {

class MessageBox final : public eng::Component {
  public:
    using ButtonCallback = std::function<void()>;

    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> text;
    /// The close button: hides the box, never runs the action.
    eng::Ref<eng::Button> button;
    /// What is shown and hidden as the box; the box's own object when unset.
    eng::ObjectRef ToToggle;
    eng::ObjectRef extraButton;
    eng::Ref<eng::Text> extraButtonText;
    /// Shown only when a picture is given.
    eng::Ref<eng::UiImage> image;
    /// True once the box was hidden by any means; false while a text is shown.
    bool cancelled = true;

    /// The current box, or null.
    static MessageBox* instance();

    /// The plain box, with the picture when one is given.
    static void ShowText(const std::string& tit, const std::string& tex,
                         std::shared_ptr<eng::Sprite> sprite = nullptr);
    /// The box with the extra button labelled `buttontext` that runs `cb` once.
    static void ShowText(const std::string& tit, const std::string& tex,
                         const std::string& buttontext, ButtonCallback cb, bool showCloseButton);
    /// Hides the box and marks it cancelled.
    static void HideText();
    /// True when there is no box or the current one was hidden.
    static bool Cancelled();

    /// The extra button's action: click sound, hide, then the stored action (taken first, so
    /// an action that shows a new box keeps it open).
    void ButtonClicked();
    void PlayClickSound();

    /// Makes this the current box and wires its buttons; runs when the box starts, or
    /// earlier when a MessageBoxInstancing names it.
    void MakeCurrent();

    void Start() override { MakeCurrent(); }
    void OnDestroy() override;

  private:
    eng::GameObject* Toggle() const;
    void RebuildLayout();

    ButtonCallback StoredCallback;
    bool wired_ = false;
};

/// Makes a box the current one when its scene starts, also while the box's own object is
/// still inactive and so has not started itself.
class MessageBoxInstancing final : public eng::Component {
  public:
    eng::Ref<MessageBox> ToSetAsInstance;
    void Start() override;
};

}  // namespace grusk
