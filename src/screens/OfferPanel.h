// One offer of a choice dialog: a framed card with a picture, a title, a hint line (the
// level-up's "Active" or "Passive"), a description and the button that takes the offer.
// The level-up dialog shows four of them; the shop and the loot bag use the same card. A
// card knows nothing of what it offers: its dialog fills it and listens to its button.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {
class Button;
class GameObject;
class Sprite;
class Text;
class UiImage;
struct UiStyle;
}  // namespace eng

namespace grusk {

class OfferPanel final : public eng::Component {
  public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::UiImage> image;
    eng::Ref<eng::Text> title, description, hint, buttonLabel;

    /// Shows or hides the hint line with that text.
    void SetActiveHint(bool show, const std::string& text);
    /// Fills the card and shows it with its button usable; a null picture leaves the frame
    /// empty.
    void Show(std::shared_ptr<eng::Sprite> picture, const std::string& heading,
              const std::string& text);
    /// Hides the card (an offer with fewer entries than cards).
    void Hide();
};

/// A card of `size` layout units under `parent`, hidden until its dialog shows it. The
/// button's label is `buttonText` (already translated).
OfferPanel& BuildOfferPanel(eng::GameObject& parent, const eng::UiStyle& style,
                            const std::string& name, const std::string& buttonText);

/// The card's size as built.
inline constexpr float kOfferPanelWidth = 330, kOfferPanelHeight = 440;

/// The four cards of a choice dialog (the level-up dialog, the shop, the loot bag), children
/// of one row inside the dialog's window.
using OfferCards = std::array<eng::Ref<OfferPanel>, 4>;
/// The cards in a row when the dialog's layer has room for four, two by two on a narrower
/// one (a portrait window), with the window sized around them.
void LayOutOfferCards(const OfferCards& cards);
/// A reroll's fold: every card flat over half a second, then `redraw`, then back to its
/// height over half a second.
eng::Routine FoldCardsAndRedraw(OfferCards cards, std::function<void()> redraw);
/// Gamepad play: one frame later the selection moves to card 0's button.
eng::Routine SelectFirstCardNextFrame(OfferCards cards);

}  // namespace grusk

namespace eng {
class World;
}
namespace grusk {
/// A picture of the game's resources for an interface image, through the sprite manager;
/// none without one (tests) or for an empty path.
std::shared_ptr<eng::Sprite> LoadPicture(eng::World& world, const std::string& path);
}  // namespace grusk
