// The small read-only panels of the game scene: the tile details (a tile's picture, name,
// description and quote, also the information window of the HUD's slots in help mode) and
// the stat pop-up that the HUD's clickable elements open. Every such panel closes by
// Escape, the gamepad's B, or any press, and the press that closes it does nothing else.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
class Sprite;
class Text;
class UiImage;
struct UiStyle;
}  // namespace eng

namespace grusk {

/// Closes its object on Escape, B, "Cancel", "Fire1" to "Fire3" or a mouse press, and
/// marks the frame's Escape as handled. The press that opened the panel does not count.
class CloseOnAnyPress final : public eng::Component {
  public:
    /// Only Escape and B close it (a panel with buttons of its own).
    bool onlyEscapeAndB = false;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    long long openedFrame_ = -1;
};

class TileDetails final : public eng::Component {
  public:
    eng::Ref<eng::Text> Header, Description, Quote;
    eng::Ref<eng::UiImage> TileImage;

    /// Fills the panel and shows it; the picture shows only when there is one.
    void ShowDetails(std::shared_ptr<eng::Sprite> image, const std::string& text,
                     const std::string& description, const std::string& quote);
    void CloseDetails();
};

/// The stat pop-up is the same panel.
using StatDetail = TileDetails;

/// A hidden details panel on the canvas.
TileDetails& BuildDetailsPanel(eng::GameObject& canvasObject, const eng::UiStyle& style,
                               const std::string& name);

}  // namespace grusk

namespace grusk {

/// A clickable element that opens the stat pop-up with its texts: fixed ones, or the
/// translations of its keys and field names, which win when set. By default it opens only in
/// help mode.
class StatDetailClickable final : public eng::Component {
  public:
    std::string Title, Quote, Description;
    std::shared_ptr<eng::Sprite> Image;
    /// Translation field names; empty for none.
    std::string TitleKeyString, QuoteKeyString, DescriptionKeyString;
    eng::Ref<StatDetail> Dialog;
    bool OnlyWorkInHelpMode = true;
    std::function<bool()> helpMode;
    std::function<void()> playClick;

    void SetDialog(eng::Ref<StatDetail> dialog) { Dialog = std::move(dialog); }
    void UpdateTexts();
    /// The element's press.
    void ShowDialog();
};

}  // namespace grusk
