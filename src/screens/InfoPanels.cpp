/*
 * Builds one modal details panel, fills it on request and hides it again on a later press.
 * StatDetailClickable resolves its texts and passes them to TileDetails::ShowDetails, which writes
 * them into the widgets and activates the root. That activation runs CloseOnAnyPress::OnEnable on
 * the same object, which from the next frame on polls for a closing press. The press is shared
 * with other input handlers through CloseOnEscape::IgnoreInput, so one press is used once.
 */
#include "screens/InfoPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/input/Gamepad.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

void CloseOnAnyPress::OnEnable() {
    openedFrame_ = static_cast<long long>(world().clock().frameCount());
}

void CloseOnAnyPress::LateUpdate() {
    // The press that opened the panel still reads as down later in its own frame and would close
    // the panel at once. Opened in frame 100, the panel first looks for a press in frame 101.
    if (static_cast<long long>(world().clock().frameCount()) == openedFrame_) return;
    auto* input = world().TryGet<eng::Input>();
    auto* escape = world().TryGet<CloseOnEscape>();
    // IgnoreInput already set means another handler has used this frame's press, so of two open
    // panels only the first to get here closes.
    if (escape && escape->IgnoreInput) return;
    bool pressed = GamepadState::Of(world()).pressedB;
    if (input && onlyEscapeAndB) {
        pressed = pressed || input->GetKeyDown("escape") ||
                  (input->HasVirtual(ControllerNames::Cancel) &&
                   input->GetButtonDown(ControllerNames::Cancel));
    } else if (input) {
        pressed = pressed || input->GetKeyDown("escape") || input->GetMouseButtonDown(0) ||
                  input->GetMouseButtonDown(1);
        for (const char* b : {ControllerNames::Cancel, ControllerNames::Fire1,
                              ControllerNames::Fire2, ControllerNames::Fire3})
            pressed = pressed || (input->HasVirtual(b) && input->GetButtonDown(b));
        // Only a touch that begins counts; a finger still held from opening the panel does not
        // close it in later frames.
        for (int t = 0; t < input->touchCount(); ++t)
            pressed = pressed || input->GetTouch(t).phase == eng::TouchPhase::Began;
    }
    if (!pressed) return;
    if (escape) escape->IgnoreInput = true;
    gameObject().SetActive(false);
}

void TileDetails::ShowDetails(std::shared_ptr<eng::Sprite> image, const std::string& text,
                              const std::string& description, const std::string& quote) {
    if (eng::UiImage* i = TileImage.get()) {
        i->sprite = std::move(image);
        // The test reads the widget's sprite because `image` is empty after the move.
        i->gameObject().SetActive(i->sprite != nullptr);
    }
    if (eng::Text* t = Header.get()) t->text = text;
    if (eng::Text* t = Description.get()) t->text = description;
    if (eng::Text* t = Quote.get()) t->text = quote;
    // Activated last, so the panel appears with its new contents already in place.
    gameObject().SetActive(true);
}

void StatDetailClickable::UpdateTexts() {
    // The translation overwrites the field itself, so a fixed text set beside a key is lost at the
    // first press.
    if (!TitleKeyString.empty()) Title = i18n::GetByProperty(TitleKeyString);
    if (!QuoteKeyString.empty()) Quote = i18n::GetByProperty(QuoteKeyString);
    if (!DescriptionKeyString.empty()) Description = i18n::GetByProperty(DescriptionKeyString);
}

void StatDetailClickable::ShowDialog() {
    // An unset helpMode hook counts as help mode being off, so with the default flag such an
    // element does nothing.
    if (OnlyWorkInHelpMode && !(helpMode && helpMode())) return;
    UpdateTexts();
    if (playClick) playClick();
    if (StatDetail* d = Dialog.get()) d->ShowDetails(Image, Title, Description, Quote);
}

void TileDetails::CloseDetails() {
    gameObject().SetActive(false);
}

namespace {
// The text stretches with its parent, and the offsets are its margins from the lower left and
// upper right corners. In the 820 by 520 window, the header's {220, 400} and {-28, -28} give a box
// 572 wide and 92 high.
eng::Text& PanelText(eng::GameObject& parent, const char* name, const eng::UiStyle& style,
                     float size, eng::Vec2 offsetMin, eng::Vec2 offsetMax) {
    auto& t = eng::ui::CreateText(parent, name, "", style);
    t.style.fontSize = size;
    auto* rt = eng::RectTransform::Of(t.gameObject());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    t.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    return t;
}
}  // namespace

TileDetails& BuildDetailsPanel(eng::GameObject& canvasObject, const eng::UiStyle& style,
                               const std::string& name) {
    auto& layer = eng::ui::CreatePanel(canvasObject, name, style, eng::Color{0, 0, 0, 0.55f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    root.AddComponent<eng::UiScreen>().modal = true;
    auto& details = root.AddComponent<TileDetails>();
    // It sits on the root because it deactivates its own object, which must take the dimmed layer
    // away along with the window.
    root.AddComponent<CloseOnAnyPress>();

    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta({820, 520});
    window.gameObject().AddComponent<FitInsideParent>();
    eng::GameObject& w = window.gameObject();
    auto& plate = eng::ui::CreatePanel(w, "Plate", style, style.track);
    auto* pr = eng::RectTransform::Of(plate.gameObject());
    // Anchor and pivot are both the top left corner, so the plate spans 28 to 196 from the left
    // and leaves 24 before the texts at 220.
    pr->SetAnchors({0, 1}, {0, 1});
    pr->SetPivot({0, 1});
    pr->SetSizeDelta({168, 168});
    pr->SetAnchoredPosition({28, -28});
    plate.raycastTarget = false;
    auto& picture = eng::ui::CreatePanel(plate.gameObject(), "Picture", style, eng::Color::White());
    eng::RectTransform::Of(picture.gameObject())->Stretch({10, 10}, {10, 10});
    picture.raycastTarget = false;
    details.TileImage = picture.gameObject().GetRef<eng::UiImage>();

    eng::Text& header =
        PanelText(w, "Header", style, style.fontSize * 1.35f, {220, 400}, {-28, -28});
    header.style.bold = true;
    header.color = style.accent;
    details.Header = header.gameObject().GetRef<eng::Text>();
    eng::Text& text =
        PanelText(w, "Description", style, style.fontSize * 0.9f, {220, 110}, {-28, -130});
    details.Description = text.gameObject().GetRef<eng::Text>();
    // The quote runs under the plate too, from 24 to 100 above the bottom, just below the
    // description, which starts at 110.
    eng::Text& quote = PanelText(w, "Quote", style, style.fontSize * 0.8f, {28, 24}, {-28, -420});
    quote.color = eng::Color{1, 0.92f, 0.45f, 1};
    quote.style.alignment = eng::TextAnchor::LowerCenter;
    details.Quote = quote.gameObject().GetRef<eng::Text>();
    root.SetActive(false);
    return details;
}

}  // namespace grusk
