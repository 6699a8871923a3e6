// The toast that announces an unlocked achievement: it slides in, reveals the achievement's
// image (with the achievement sound at the moment the reveal begins), and slides out after
// three seconds. Each toast's canvas takes the next sorting order, so later toasts draw above
// earlier ones.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Canvas;
class Text;
class Transform;
class UiImage;
struct Sprite;
}  // namespace eng

namespace grusk {

class Notification final : public eng::Component {
  public:
    eng::Ref<eng::Text> Title;
    eng::Ref<eng::Text> Body;
    eng::Ref<eng::UiImage> VariantImage;
    /// The panel that slides.
    eng::ObjectRef ToMove;
    /// The toast's own or parent canvas when unset.
    eng::Ref<eng::Canvas> canvas;
    bool Vertical = true;
    bool UpdateMaterial = false;
    /// Template played over the image as the reveal starts; none when empty.
    std::string imageRevealTemplate;
    float TimeToReveal = 1.2f;
    float RevealTimeStep = 0;
    float RevealDelay = 0.8f;

    /// The next canvas sorting order; each toast takes one and raises it by 1.
    static int SortingOrder;

    /// Fills and arms the toast; it closes itself 3 s later.
    void ShowAchievement(const std::string& title, const std::string& text,
                         std::shared_ptr<eng::Sprite> variantImage);
    /// Shows the panel and slides it in.
    void MoveNow();
    /// Slides the panel out and destroys the toast 0.5 s later.
    void Close();

    /// How far the image is revealed, 0 hidden to 1 fully shown (the image's material).
    float effectAmount() const { return effectAmount_; }

    void Start() override;
    void Update() override;

  private:
    void SetEffectAmount(float amount);
    float effectAmount_ = 0;
};

}  // namespace grusk
