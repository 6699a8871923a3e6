/*
 * Builds the cards of a choice dialog, fills and hides them, lays four of them out in a window and
 * animates their redraw. BuildOfferPanel makes the child objects once and keeps references to them
 * in the panel; Show and SetActiveHint later write through those references, skipping any that no
 * longer resolve. A card starts hidden, so a dialog has to build it before it can call Show. The
 * layout and the two routines work on the whole set and take card 0 as the guide to the others.
 */
#include "screens/OfferPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "scene/SpriteManager.h"
#include "shell/i18n/FontSelector.h"

namespace grusk {

namespace {
// Pins a child to the card's top edge at full width less `inset` on both sides. Offsets count
// upwards, so distances down from the top are negated: top 162 and height 64 give a box from -162
// to -226.
void PlaceTop(eng::GameObject& o, float top, float height, float inset) {
    auto* rt = eng::RectTransform::Of(o);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetOffsetMin({inset, -top - height});
    rt->SetOffsetMax({-inset, -top});
}

// The text starts empty and the size overrides the one in `style`; callers set bold or colour on
// the returned text afterwards.
eng::Text& CardText(eng::GameObject& card, const char* name, const eng::UiStyle& style, float size,
                    eng::TextAnchor align) {
    auto& t = eng::ui::CreateText(card, name, "", style);
    t.style.fontSize = size;
    t.style.alignment = align;
    t.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    return t;
}
}  // namespace

std::shared_ptr<eng::Sprite> LoadPicture(eng::World& world, const std::string& path) {
    const auto* sprites = world.TryGet<SpriteManager>();
    // `load` is an empty function when the world has no texture cache, and calling it then would
    // throw.
    if (!sprites || !sprites->load || path.empty()) return nullptr;
    // A name that is no picture of ours (a look still to be drawn) shows nothing rather
    // than the renderer's missing-picture pattern.
    if (const auto* resources = world.TryGet<eng::Resources>())
        if (!resources->Exists(path, eng::ResourceKind::Image)) return nullptr;
    return sprites->load(path);
}

void OfferPanel::SetActiveHint(bool show, const std::string& text) {
    if (eng::Text* h = hint.get()) {
        h->text = text;
        h->gameObject().SetActive(show);
    }
}

// The hint line is left as it was, so a card used again for another offer needs its own
// SetActiveHint call.
void OfferPanel::Show(std::shared_ptr<eng::Sprite> picture, const std::string& heading,
                      const std::string& text) {
    if (eng::Text* t = title.get()) t->text = heading;
    if (eng::Text* d = description.get()) d->text = text;
    if (eng::UiImage* i = image.get()) {
        i->sprite = std::move(picture);
        // The test reads the stored sprite because `picture` has just been moved from. With no
        // sprite the image is switched off and only the plate behind it shows.
        i->SetEnabled(i->sprite != nullptr);
    }
    if (eng::Button* b = button.get()) {
        // Undoes whatever a dialog did to the button for the previous offer, whether greyed out or
        // hidden.
        b->SetInteractable(true);
        b->gameObject().SetActive(true);
    }
    gameObject().SetActive(true);
}

void OfferPanel::Hide() {
    gameObject().SetActive(false);
}

OfferPanel& BuildOfferPanel(eng::GameObject& parent, const eng::UiStyle& style,
                            const std::string& name, const std::string& buttonText) {
    auto& frame = eng::ui::CreatePanel(parent, name, style, style.panel);
    eng::GameObject& card = frame.gameObject();
    eng::RectTransform::Of(card)->SetSizeDelta({kOfferPanelWidth, kOfferPanelHeight});
    auto& panel = card.AddComponent<OfferPanel>();

    // The picture stands on a darker plate, as the HUD's slots do.
    auto& plate = eng::ui::CreatePanel(card, "Plate", style, style.track);
    // The plate covers 18 to 154 units below the card's top, which leaves 8 units before the title
    // at 162.
    auto* pr = eng::RectTransform::Of(plate.gameObject());
    pr->SetAnchors({0.5f, 1}, {0.5f, 1});
    pr->SetPivot({0.5f, 1});
    pr->SetSizeDelta({136, 136});
    pr->SetAnchoredPosition({0, -18});
    plate.raycastTarget = false;
    auto& picture = eng::ui::CreatePanel(plate.gameObject(), "Picture", style, eng::Color::White());
    eng::RectTransform::Of(picture.gameObject())->Stretch({8, 8}, {8, 8});
    picture.raycastTarget = false;
    picture.SetEnabled(false);
    panel.image = picture.gameObject().GetRef<eng::UiImage>();

    eng::Text& title =
        CardText(card, "Title", style, style.fontSize * 1.05f, eng::TextAnchor::MiddleCenter);
    title.style.bold = true;
    PlaceTop(title.gameObject(), 162, 64, 14);
    panel.title = title.gameObject().GetRef<eng::Text>();
    eng::Text& hint =
        CardText(card, "Hint", style, style.fontSize * 0.75f, eng::TextAnchor::MiddleCenter);
    hint.color = style.accent;
    // Starts where the title ends, 162 + 64 = 226, and ends at 256, just above the description at
    // 262.
    PlaceTop(hint.gameObject(), 226, 30, 14);
    hint.gameObject().SetActive(false);
    panel.hint = hint.gameObject().GetRef<eng::Text>();
    eng::Text& text =
        CardText(card, "Description", style, style.fontSize * 0.8f, eng::TextAnchor::UpperCenter);
    auto* tr = eng::RectTransform::Of(text.gameObject());
    // Stretches with the card, from 262 below its top to 90 above its bottom. At a height of 440
    // that leaves 88 units of text, and the button, which reaches up to 78, stays clear below it.
    tr->SetAnchors({0, 0}, {1, 1});
    tr->SetOffsetMin({18, 90});
    tr->SetOffsetMax({-18, -262});
    panel.description = text.gameObject().GetRef<eng::Text>();

    eng::Button& button = eng::ui::CreateButton(card, "Choose", buttonText, style);
    auto* br = eng::RectTransform::Of(button.gameObject());
    br->SetAnchors({0.5f, 0}, {0.5f, 0});
    br->SetPivot({0.5f, 0});
    br->SetSizeDelta({kOfferPanelWidth - 60, 60});
    br->SetAnchoredPosition({0, 18});
    panel.button = button.gameObject().GetRef<eng::Button>();
    if (auto* label = button.gameObject().GetComponentInChildren<eng::Text>(true))
        panel.buttonLabel = label->gameObject().GetRef<eng::Text>();
    card.SetActive(false);
    return panel;
}

void LayOutOfferCards(const OfferCards& cards) {
    // The window and its layer are found by climbing from card 0, so nothing is laid out when that
    // card or one of its three ancestors is missing.
    OfferPanel* first = cards[0].get();
    eng::GameObject* row = first ? first->gameObject().parent() : nullptr;
    eng::GameObject* window = row ? row->parent() : nullptr;
    eng::GameObject* layer = window ? window->parent() : nullptr;
    if (!layer) return;
    // Four cards in a row need 1480 units across.
    const eng::Vec2 room = eng::RectTransform::Of(*layer)->size();
    const int columns = room.x >= 1520 ? 4 : 2;
    // Divides evenly, as four cards go into 4 or 2 columns: one row or two.
    const int rows = static_cast<int>(cards.size()) / columns;
    constexpr float gap = 22, header = 96, footer = 104;
    // A gap stands on both outer sides as well as between columns, but between rows only. Two
    // columns give 2 * 330 + 3 * 22 = 726 wide and 96 + 2 * 440 + 22 + 104 = 1102 high.
    const float w = columns * kOfferPanelWidth + (columns + 1) * gap;
    const float h = header + rows * kOfferPanelHeight + (rows - 1) * gap + footer;
    eng::RectTransform::Of(*window)->SetSizeDelta({w, h});
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        OfferPanel* p = cards[static_cast<size_t>(i)].get();
        if (!p) continue;
        // Fills row by row. With two columns card 3 gets c = 1 and r = 1, so its top-left corner
        // lies at x = 22 + 352 = 374 and y = -96 - 462 = -558.
        const int c = i % columns, r = i / columns;
        auto* rt = eng::RectTransform::Of(p->gameObject());
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition(
            {gap + c * (kOfferPanelWidth + gap), -header - r * (kOfferPanelHeight + gap)});
    }
}

// The cards and the callback are taken by value because the routine runs on after its caller has
// returned.
eng::Routine FoldCardsAndRedraw(OfferCards cards, std::function<void()> redraw) {
    OfferPanel* first = cards[0].get();
    if (!first) co_return;
    auto& tweens = eng::Tweens::Of(first->world());
    // Read before the fold, since the height is 0 afterwards. Card 0's scale is restored to all
    // the cards, so they are expected to share one.
    const eng::Vec3 scale = first->transform().localScale();
    for (const auto& card : cards)
        if (OfferPanel* p = card.get()) tweens.Scale(p->transform(), {scale.x, 0, scale.z}, 0.5f);
    // As long as the fold's tween, so the new content is written while the cards are flat. The
    // references are resolved again after it, because a card may have gone during the wait.
    co_await eng::WaitSeconds{0.5f};
    if (redraw) redraw();
    for (const auto& card : cards)
        if (OfferPanel* p = card.get()) tweens.Scale(p->transform(), scale, 0.5f);
}

eng::Routine SelectFirstCardNextFrame(OfferCards cards) {
    co_await eng::NextFrame{};
    OfferPanel* first = cards[0].get();
    auto* es = first ? first->world().TryGet<eng::EventSystem>() : nullptr;
    if (!es) co_return;
    // Cleared first, so nothing stays selected if card 0's button is gone.
    es->SetSelected(nullptr);
    if (eng::Button* b = first->button.get()) es->SetSelected(&b->gameObject());
}

}  // namespace grusk
