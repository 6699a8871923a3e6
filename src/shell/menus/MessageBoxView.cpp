/*
 * Builds the box's widget tree in code and hands the finished references to the MessageBox
 * component. That component sits on a root object that stays active, while the layer below it is
 * what gets shown and hidden. Texts start empty: the close label comes from a translation entry,
 * and title, body and extra label are filled by each ShowText that uses them. The demo sets up the
 * managers and a canvas first, then builds the box and opens it.
 */
#include "shell/menus/MessageBoxView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/Translatable.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/ManagerCreation.h"
#include "shell/menus/MessageBox.h"

namespace grusk {

namespace {

void UseFont(eng::GameObject& o, i18n::FontAssetType type) {
    o.AddComponent<FontSelector>().assetType = type;
}

}  // namespace

MessageBox& BuildMessageBox(eng::GameObject& canvasObject, const eng::UiStyle& style) {
    eng::GameObject& root = eng::ui::CreateRect(canvasObject, "MessageBox");
    eng::RectTransform::Of(root)->Stretch();
    auto& box = root.AddComponent<MessageBox>();

    // The layer that is shown and hidden: it dims what lies behind and takes every event.
    auto& layer = eng::ui::CreatePanel(root, "Layer", style, eng::Color{0, 0, 0, 0.6f});
    // Stretched over the root, which is itself stretched over the canvas, so the dimming covers
    // the whole canvas.
    eng::RectTransform::Of(layer.gameObject())->Stretch();
    layer.gameObject().AddComponent<eng::UiScreen>().modal = true;
    // Toggling the layer instead of the root keeps the component's own object active while the box
    // is hidden.
    box.ToToggle = layer.gameObject().ref();

    auto& window = eng::ui::CreatePanel(layer.gameObject(), "Window", style, style.panel);
    // The insets below share out these 420 units of height: the title lies 16 to 84 from the top,
    // the buttons 20 to 84 from the bottom. The body keeps 96 free above and 100 below, which
    // leaves it 420 - 96 - 100 = 224. A change of the height goes to the body alone.
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta({760, 420});

    auto& title = eng::ui::CreateText(window.gameObject(), "Title", "", style);
    title.style.fontSize = style.fontSize * 1.4f;
    eng::ui::PlaceByAnchors(title.gameObject(), {0, 1}, {1, 1}, {24, -84}, {-24, -16});
    UseFont(title.gameObject(), i18n::FontAssetType::Decorated);

    auto& body = eng::ui::CreateText(window.gameObject(), "Text", "", style);
    eng::ui::PlaceByAnchors(body.gameObject(), {0, 0}, {1, 1}, {32, 100}, {-32, -96});
    UseFont(body.gameObject(), i18n::FontAssetType::Plain);

    auto& image = eng::ui::CreatePanel(window.gameObject(), "Image", style, eng::Color::White());
    eng::RectTransform::Of(image.gameObject())->SetSizeDelta({128, 128});
    image.gameObject().SetActive(false);

    eng::GameObject& row = eng::ui::CreateRect(window.gameObject(), "Buttons");
    eng::ui::PlaceByAnchors(row, {0, 0}, {1, 0}, {32, 20}, {-32, 84});
    auto& layout = row.AddComponent<eng::HorizontalLayoutGroup>();
    layout.spacing = 48;
    layout.childAlignment = eng::TextAnchor::MiddleCenter;
    // The buttons keep their own widths and stand 48 apart in the middle, instead of being
    // stretched across the row.
    layout.childForceExpandWidth = false;

    auto& close = eng::ui::CreateButton(row, "CloseButton", "", style);
    if (auto* label = close.gameObject().GetComponentInChildren<eng::Text>()) {
        auto& tr = close.gameObject().AddComponent<Translatable>();
        tr.entries.push_back(
            {label->gameObject().GetRef<eng::Text>(), i18n::Key::INVALID, "message_box_close"});
        UseFont(label->gameObject(), i18n::FontAssetType::Plain);
    }
    auto& extra = eng::ui::CreateButton(row, "ExtraButton", "", style);
    if (auto* label = extra.gameObject().GetComponentInChildren<eng::Text>()) {
        // No translation entry here: the caller passes the label already translated, and an entry
        // would compete with it for the text.
        box.extraButtonText = label->gameObject().GetRef<eng::Text>();
        UseFont(label->gameObject(), i18n::FontAssetType::Plain);
    }

    box.title = title.gameObject().GetRef<eng::Text>();
    box.text = body.gameObject().GetRef<eng::Text>();
    box.button = close.gameObject().GetRef<eng::Button>();
    box.extraButton = extra.gameObject().ref();
    box.image = image.gameObject().GetRef<eng::UiImage>();
    layer.gameObject().SetActive(false);
    // Must follow the assignments above. MakeCurrent wires the buttons it finds and then marks the
    // box as wired, so a button reference set later would get no listener, not even when Start
    // calls it again.
    box.MakeCurrent();
    return box;
}

void BuildMessageBoxDemo(eng::World& world) {
    // The lasting managers as every scene makes them: the texts, and the click sound of the
    // buttons.
    if (!world.HasTemplate("i18n")) i18n::RegisterTemplate(world);
    if (!world.HasTemplate(AudioManager::kTag)) AudioManager::RegisterTemplate(world);
    world.CreateObject("ManagerCreation")
        .AddComponent<ManagerCreation>(std::vector<std::string>{"i18n", AudioManager::kTag},
                                       std::vector<std::string>{i18n::kTag, AudioManager::kTag});
    eng::UiStyle style = eng::UiStyle::Default();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {1280, 720});
    // The box has to be current before ShowText, which otherwise returns without showing anything.
    BuildMessageBox(canvas.gameObject(), style);
    MessageBox::ShowText(
        i18n::GetByProperty("quit_game_header"), i18n::GetByProperty("quit_game_description"),
        i18n::GetByProperty("quit_game_button"), [] {}, true);
}

}  // namespace grusk
