/*
 * Puts the menus' widgets together from the engine's plain ones, adding translation, fonts,
 * placement and links for keys. The larger pieces use the smaller: CreateClosableDialog calls
 * CreateDialog, which calls CreateLabel and PlaceFromTop, and labels and buttons both get their
 * words through Translate. Closing callbacks hold the layer by handle but the world by plain
 * reference, so the world has to outlive them.
 */
#include "screens/frontdoor/FrontDoorUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Url.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/Translatable.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/menus/MenuPanel.h"
#include "shell/menus/MessageBox.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {
namespace {

// The Translatable sits on `holder`, which need not be the text's own object: a button holds the
// entry for the label below it. One already there is reused, so a holder can carry several texts.
// A null or empty field adds nothing and leaves the words to the screen.
void Translate(eng::GameObject& holder, eng::Text& text, const char* field) {
    if (!field || !*field) return;
    auto* tr = holder.GetComponent<Translatable>();
    if (!tr) tr = &holder.AddComponent<Translatable>();
    tr->entries.push_back({text.gameObject().GetRef<eng::Text>(), i18n::Key::INVALID, field});
    // Set at once too: a screen built inactive shows its words from the first frame on.
    text.text = i18n::GetByProperty(field);
}

}  // namespace

// Anchors and pivot all lie at the top centre, so the size delta is the full size and `y` counts
// downwards, hence the minus. With y 14 and height 66 a title covers 14 to 80 below the edge.
void PlaceFromTop(eng::GameObject& object, float y, eng::Vec2 size) {
    auto* rt = eng::RectTransform::Of(object);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, -y});
}

eng::GameObject& CreateDialog(eng::GameObject& canvasObject, const std::string& name,
                              const char* titleField, eng::Vec2 size, const eng::UiStyle& style,
                              std::function<void()> onCancel) {
    eng::UiScreen& screen = BuildMenuLayer(canvasObject, style, name.c_str());
    eng::GameObject& root = screen.gameObject();
    screen.onCancel = std::move(onCancel);
    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta(size);
    window.gameObject().AddComponent<FitInsideParent>();
    // The title is 48 narrower than the window: 640 gives 592. CreateLabel sets the plain font,
    // which is then replaced. Without a field no title object exists, and a screen whose title
    // changes adds its own.
    if (titleField && *titleField) {
        eng::Text& title = CreateLabel(window.gameObject(), "Title", titleField, style, 1.5f);
        title.color = style.accent;
        PlaceFromTop(title.gameObject(), 14, {size.x - 48, 66});
        if (auto* font = title.gameObject().GetComponent<FontSelector>())
            font->assetType = i18n::FontAssetType::Decorated;
    }
    return window.gameObject();
}

// Holds only while the window stays the direct child that CreateDialog made it.
eng::GameObject& DialogLayer(eng::GameObject& window) {
    return *window.parent();
}

ClosableDialog CreateClosableDialog(eng::GameObject& canvasObject, const std::string& name,
                                    const char* titleField, eng::Vec2 size,
                                    const eng::UiStyle& style, const char* closeField) {
    eng::World& world = canvasObject.world();
    eng::GameObject& window = CreateDialog(canvasObject, name, titleField, size, style);
    eng::GameObject& layer = DialogLayer(window);
    // The closure needs the layer, which exists only after CreateDialog, so onCancel is set
    // afterwards. Cancel and the button then run the same closing code.
    auto close = CloseLayerOnce(world, layer.ref());
    auto* screen = layer.GetComponent<eng::UiScreen>();
    screen->onCancel = close;
    eng::Button& button = CreateLabelledButton(window, "Close", closeField, style, close);
    auto* br = eng::RectTransform::Of(button.gameObject());
    br->SetAnchors({0.5f, 0}, {0.5f, 0});
    br->SetPivot({0.5f, 0});
    br->SetSizeDelta({360, 64});
    br->SetAnchoredPosition({0, 26});
    screen->firstSelected = button.gameObject().ref();
    return {window, layer, button};
}

eng::Button& CreateListRow(eng::GameObject& parent, const std::string& name,
                           const eng::UiStyle& style, float height) {
    eng::Button& b = eng::ui::CreateButton(parent, name, "", style);
    eng::GameObject& row = b.gameObject();
    if (auto* label = row.GetComponentInChildren<eng::Text>()) label->text.clear();
    // The button prefers a height of its own already; the row's takes its place.
    if (auto* size = row.GetComponent<eng::LayoutElement>()) size->preferredHeight = height;
    b.navigation.mode = eng::Navigation::Mode::Vertical;
    return b;
}

eng::ScrollRect& FillWithScrollView(eng::GameObject& window, const std::string& name,
                                    const eng::UiStyle& style, float top, float bottom) {
    eng::ScrollRect& scroll = eng::ui::CreateScrollView(window, name, style);
    auto* rt = eng::RectTransform::Of(scroll.gameObject());
    // Anchors in opposite corners turn the offsets into insets. In a window of 900 by 930 the
    // default 96 and 110 leave a view of 840 by 724.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({30, bottom});
    rt->SetOffsetMax({-30, -top});
    return scroll;
}

eng::Button& CreateLabelledButton(eng::GameObject& parent, const std::string& name,
                                  const char* labelField, const eng::UiStyle& style,
                                  std::function<void()> onClick) {
    eng::Button& button = eng::ui::CreateButton(parent, name, "", style);
    if (auto* label = button.gameObject().GetComponentInChildren<eng::Text>()) {
        Translate(button.gameObject(), *label, labelField);
        label->gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    }
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

eng::Text& CreateLabel(eng::GameObject& parent, const std::string& name, const char* field,
                       const eng::UiStyle& style, float scale) {
    eng::Text& text = eng::ui::CreateText(parent, name, "", style);
    text.style.fontSize = style.fontSize * scale;
    text.style.richText = true;
    Translate(text.gameObject(), text, field);
    text.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    return text;
}

// Top 120, height 72 and gap 14 put three buttons at 120, 206 and 292. The second pass links
// neighbours in list order without wrapping, so the first has no link up and the last none down.
// It replaces each button's whole navigation, links set earlier included.
void StackButtons(const std::vector<eng::Button*>& buttons, float top, eng::Vec2 size, float gap) {
    std::vector<eng::GameObject*> objects;
    float y = top;
    for (eng::Button* b : buttons) {
        PlaceFromTop(b->gameObject(), y, size);
        y += size.y + gap;
        objects.push_back(&b->gameObject());
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        eng::Navigation nav;
        nav.mode = eng::Navigation::Mode::Explicit;
        if (i > 0) nav.selectOnUp = objects[i - 1]->ref();
        if (i + 1 < objects.size()) nav.selectOnDown = objects[i + 1]->ref();
        buttons[i]->navigation = nav;
    }
}

bool OpenLink(eng::World& world, const std::string& link) {
    auto* rs = world.TryGet<eng::RenderSystem>();
    if (!rs || rs->window().headless()) {
        // Only the scheme is logged, which keeps the mail text a link may carry out of the log.
        eng::Log::Info("No window: a " + eng::UrlScheme(link) + " link is not opened");
        return false;
    }
    return eng::OpenUrl(link);
}

// A run without a window gets the message as well, because OpenLink returns false there.
void SendMailOrSayWhere(eng::World& world, const std::string& link, const std::string& address) {
    if (OpenLink(world, link)) return;
    MessageBox::ShowText(i18n::GetByProperty("no_mail_program_title"),
                         i18n::Replace(i18n::GetByProperty("no_mail_program_text"), address));
}

void PlayClick(eng::World& world) {
    if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomClickSound();
}

// The layer is held by handle: if it is gone when this runs, the click still sounds and the press
// is still spent, but no object is touched.
std::function<void()> CloseLayerOnce(eng::World& world, eng::ObjectRef layer) {
    return [&world, layer]() mutable {
        PlayClick(world);
        if (auto* escape = world.TryGet<CloseOnEscape>()) escape->IgnoreInput = true;
        if (eng::GameObject* go = layer.get()) go->SetActive(false);
    };
}

}  // namespace grusk
