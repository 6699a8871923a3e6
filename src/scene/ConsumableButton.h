// The HUD's two consumable buttons, the emergency potion and the explosive: the button is
// usable and shows its picture while the Grusk carries one, with "x" and the count from two
// on. A press opens the consumable's information in help mode, and otherwise drinks the
// potion (a bump at full health) or throws the explosive (the board's hook).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/SoundEffects.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
class Sprite;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class Monster;

class ConsumableButton final : public eng::Component {
  public:
    enum class Kind { Potion, Explosive };
    Kind kind = Kind::Potion;
    Monster* monster = nullptr;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::UiImage> image;
    eng::Ref<eng::Text> amount;
    std::function<bool()> helpMode;
    std::function<void(std::shared_ptr<eng::Sprite>, const std::string&, const std::string&,
                       const std::string&)>
        showInfo;
    std::function<void(SoundEffects)> playSound;
    /// Throws the explosive on the board; unset, the press bumps.
    std::function<void()> throwExplosive;
    /// After a potion is drunk (the run's damage forecast is brought up to date).
    std::function<void()> afterDrinking;
    /// A random value in [0, 1) for the potion.
    std::function<float()> random01;

    int Count() const;
    /// The label's text for a count: "x" and the count from two on, none below.
    static std::string AmountText(int count);

    void Update() override;
    /// The button's press.
    void Use();

  private:
    int shown_ = -1;
};

}  // namespace grusk
