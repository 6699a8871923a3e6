/*
 * Builds and fills the modal panel that presents one kind of enemy with its portrait, name, quote
 * and description, and can show a living enemy's numbers. BuildEnemyIntroduction makes the whole
 * object tree once, stores handles to the parts that change and leaves the panel inactive.
 * ShowDetails and ShowEnemy fill those parts from different sources and both finish in Present,
 * which colours the panel, activates it and slides the window in. Hiding only deactivates the
 * object; the enable and disable callbacks switch the controller's hint and let the portrait go.
 */
#include "screens/EnemyIntroduction.h"

#include <array>

#include "enemies/Enemy.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "scene/SpriteManager.h"
#include "screens/InfoPanels.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

namespace {
// Channels are whole numbers from 0 to 255 and carry no alpha; Rgb turns them into the engine's
// colour.
struct KindColors {
    EnemyType type;
    std::array<int, 3> header, background;
};

// The kinds with colours of their own; every other kind has the defaults.
constexpr KindColors kKindColors[] = {
    {EnemyType::Peasant, {70, 117, 166}, {121, 155, 190}},
    {EnemyType::Hunter, {63, 139, 56}, {101, 162, 95}},
    {EnemyType::Soldier, {154, 137, 60}, {52, 52, 52}},
    {EnemyType::Mage, {60, 26, 97}, {143, 159, 151}},
    {EnemyType::Cleric, {209, 15, 33}, {209, 103, 102}},
    {EnemyType::Bandit, {92, 35, 40}, {125, 122, 109}},
    {EnemyType::Knight, {204, 115, 114}, {107, 45, 54}},
    {EnemyType::Bard, {192, 121, 145}, {196, 85, 122}},
    {EnemyType::Paladin, {169, 39, 41}, {169, 113, 113}},
    {EnemyType::Ninja, {38, 38, 38}, {26, 26, 26}},
    {EnemyType::Samurai, {97, 12, 12}, {166, 118, 97}},
    {EnemyType::Summoner, {91, 96, 187}, {123, 127, 200}},
    {EnemyType::Druid, {121, 187, 95}, {153, 187, 140}},
    {EnemyType::Necromancer, {32, 33, 30}, {67, 68, 65}},
    {EnemyType::WarriorFemale, {39, 47, 64}, {101, 101, 101}},
    {EnemyType::Monk, {235, 81, 62}, {174, 174, 174}},
    {EnemyType::DarkKnight, {65, 72, 117}, {125, 133, 150}},
    {EnemyType::Witch, {112, 89, 107}, {112, 100, 109}},
    {EnemyType::NavalCaptain, {199, 193, 121}, {121, 24, 32}},
    {EnemyType::Sailor, {28, 44, 69}, {44, 72, 105}},
    {EnemyType::HalfOrc, {63, 63, 63}, {197, 192, 167}},
    {EnemyType::Woodcutter, {207, 124, 123}, {207, 174, 174}},
    {EnemyType::Executioner, {56, 105, 56}, {104, 174, 104}},
    {EnemyType::Fisherman, {66, 112, 35}, {103, 140, 78}},
    {EnemyType::AsianGeneral, {206, 34, 45}, {206, 135, 141}},
    {EnemyType::AsianSoldier, {213, 200, 135}, {181, 44, 61}},
    {EnemyType::ChineseArcher, {197, 205, 16}, {10, 126, 77}},
    {EnemyType::Mercenary, {174, 87, 50}, {176, 57, 49}},
    {EnemyType::DwarvenMage, {205, 191, 98}, {153, 149, 137}},
    {EnemyType::Jester, {40, 81, 40}, {168, 36, 36}},
};

// Scales each channel to the range 0 to 1 with full opacity: the Peasant header {70, 117, 166}
// becomes about (0.275, 0.459, 0.651, 1).
eng::Color Rgb(const std::array<int, 3>& c) {
    return {static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
            static_cast<float>(c[2]) / 255.0f, 1};
}

// Scans the table in order and returns the first match, so a second row for the same kind would
// have no effect. The pointer leads into the constant table and stays valid; null means the kind
// has no row, and the callers then use their default.
const KindColors* ColorsOf(EnemyType type) {
    for (const KindColors& k : kKindColors)
        if (k.type == type) return &k;
    return nullptr;
}

// An empty handle is skipped, so a panel that lacks one of the labels can still be filled.
void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) t->text = text;
}
}  // namespace

// A kind without a row gets a dark brown, about (99, 74, 40) on the 0 to 255 scale.
eng::Color EnemyIntroduction::GetHeaderColorFor(EnemyType type) {
    const KindColors* k = ColorsOf(type);
    return k ? Rgb(k->header) : eng::Color{0.39f, 0.29f, 0.156f, 1};
}

// The default here is a lighter brown than the header's, about (153, 124, 81) on the 0 to 255
// scale, so the band stands out from the window.
eng::Color EnemyIntroduction::GetBackgroundColorFor(EnemyType type) {
    const KindColors* k = ColorsOf(type);
    return k ? Rgb(k->background) : eng::Color{0.6f, 0.486f, 0.317f, 1};
}

// The quote comes first, a tenth larger and yellow through rich text tags, then a blank line and
// the description in the label's own size and colour.
std::string EnemyIntroduction::DescriptionText(const std::string& quote,
                                               const std::string& description) {
    return "<size=110%><color=#ffff00>" + quote + "</color></size>\n\n" + description;
}

// Swaps the portrait and hands the previous sprite to the sprite manager for unloading. Null
// clears the picture. Passing the sprite already shown skips the unloading, which would otherwise
// hit the picture about to be displayed.
void EnemyIntroduction::SetPortrait(std::shared_ptr<eng::Sprite> image) {
    eng::UiImage* portrait = CharacterImage.get();
    if (!portrait) return;
    if (portrait->sprite && portrait->sprite != image) {
        // The portrait gives up its share before the manager is asked to unload; without a
        // manager, `old` simply drops its share at the end of this block.
        std::shared_ptr<eng::Sprite> old = std::move(portrait->sprite);
        portrait->sprite = nullptr;
        if (const auto* sprites = world().TryGet<SpriteManager>())
            sprites->UnloadEnemyDescriptionSprite(old);
    }
    portrait->sprite = std::move(image);
}

// The last step of both show methods: texts and portrait are set before it, so the panel becomes
// active with its new content and colours in place.
void EnemyIntroduction::Present(EnemyType type) {
    currentEnemyType = type;
    if (eng::UiImage* b = Background.get()) b->color = GetBackgroundColorFor(type);
    if (eng::UiImage* h = HeaderBackground.get()) h->color = GetHeaderColorFor(type);
    gameObject().SetActive(true);
    // The window slides in from below.
    if (eng::GameObject* w = Window.get()) {
        // The window is put 160 units below its resting place at once and returns to {0, 0} in 0.3
        // seconds; BackOut carries it slightly past that point before it settles.
        auto* rt = eng::RectTransform::Of(*w);
        rt->SetAnchoredPosition({0, -160});
        eng::Tweens::Of(world())
            .Vector2(
                w->ref(), [rt] { return rt->anchoredPosition(); },
                [rt](eng::Vec2 v) { rt->SetAnchoredPosition(v); }, {0, 0}, 0.3f)
            .SetEase(eng::Ease::BackOut);
    }
}

// `enemy` may be null, which hides the status row and leaves its three labels untouched. For a
// given enemy the numbers are copied as text now, so later changes to it do not show until the
// next call.
void EnemyIntroduction::ShowDetails(const Enemy* enemy, EnemyType enemyType,
                                    std::shared_ptr<eng::Sprite> image, const std::string& text,
                                    const std::string& description, const std::string& quote) {
    SetLabel(Header, text);
    SetLabel(Description, DescriptionText(quote, description));
    SetPortrait(std::move(image));
    if (eng::GameObject* status = StatusPanel.get()) status->SetActive(enemy != nullptr);
    if (enemy) {
        SetLabel(HealthText, std::to_string(enemy->Health));
        SetLabel(ArmorText, std::to_string(enemy->Armor));
        SetLabel(DamageText, std::to_string(enemy->Damage));
    }
    Present(enemyType);
}

void EnemyIntroduction::ShowEnemy(EnemyType enemyType,
                                  const EnemyConfigurations::EnemyConfig& config) {
    SetLabel(Header, config.GetName());
    SetLabel(Description, DescriptionText(config.GetQuote(), config.GetDescription()));
    const auto* sprites = world().TryGet<SpriteManager>();
    // The new sprite is fetched before SetPortrait deals with the old one, so showing the same
    // sprite again keeps it loaded. Without a sprite manager the portrait is cleared.
    SetPortrait(sprites ? sprites->GetEnemyDescriptionSprite(enemyType) : nullptr);
    Present(enemyType);
}

void EnemyIntroduction::Hide() {
    gameObject().SetActive(false);
}

// Tied to activation and paired with OnDisable, so the hint is off while the panel is active
// whichever method showed it.
void EnemyIntroduction::OnEnable() {
    if (Controller* c = controller.get()) c->DisableHint();
}

// Runs on any deactivation, not just through Hide. It leaves the portrait empty, so each show has
// to supply the sprite again.
void EnemyIntroduction::OnDisable() {
    if (Controller* c = controller.get()) c->EnableHint();
    // The large portrait is released as soon as the panel hides.
    SetPortrait(nullptr);
}

// Lays the panel out by fixed sizes inside a 980 by 640 window, so the margins below depend on one
// another. The returned component belongs to the new root object under the canvas.
EnemyIntroduction& BuildEnemyIntroduction(eng::GameObject& canvasObject,
                                          const eng::UiStyle& style) {
    auto& layer =
        eng::ui::CreatePanel(canvasObject, "Enemy introduction", style, eng::Color{0, 0, 0, 0.6f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    root.AddComponent<eng::UiScreen>().modal = true;
    auto& intro = root.AddComponent<EnemyIntroduction>();
    root.AddComponent<CloseOnAnyPress>();

    auto& window = eng::ui::CreatePanel(root, "Window", style, eng::Color::White());
    eng::GameObject& w = window.gameObject();
    eng::RectTransform::Of(w)->SetSizeDelta({980, 640});
    w.AddComponent<FitInsideParent>();
    intro.Window = w.ref();
    intro.Background = w.GetRef<eng::UiImage>();
    auto& band = eng::ui::CreatePanel(w, "Header band", style, eng::Color::White());
    auto* bandRect = eng::RectTransform::Of(band.gameObject());
    // Anchored along the whole top edge, so a width delta of 0 means the full window width; only
    // the height of 96 is fixed.
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->SetPivot({0.5f, 1});
    bandRect->SetSizeDelta({0, 96});
    intro.HeaderBackground = band.gameObject().GetRef<eng::UiImage>();
    // Each label made here starts empty and gets the plain font selector; callers set weight,
    // alignment and placement themselves.
    auto text = [&](eng::GameObject& parent, const char* name, float size) -> eng::Text& {
        auto& t = eng::ui::CreateText(parent, name, "", style);
        t.style.fontSize = size;
        t.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
        return t;
    };
    eng::Text& header = text(band.gameObject(), "Header", style.fontSize * 1.6f);
    header.style.bold = true;
    header.style.alignment = eng::TextAnchor::MiddleCenter;
    eng::RectTransform::Of(header.gameObject())->Stretch({24, 0}, {24, 0});
    intro.Header = header.gameObject().GetRef<eng::Text>();

    auto& frame = eng::ui::CreatePanel(w, "Portrait frame", style, style.track);
    auto* fr = eng::RectTransform::Of(frame.gameObject());
    fr->SetAnchors({0, 1}, {0, 1});
    fr->SetPivot({0, 1});
    fr->SetSizeDelta({400, 400});
    // Measured from the window's top left: the frame covers x 28 to 428 and y 124 to 524, which
    // leaves 28 units below the header band.
    fr->SetAnchoredPosition({28, -124});
    auto& portrait =
        eng::ui::CreatePanel(frame.gameObject(), "Portrait", style, eng::Color::White());
    eng::RectTransform::Of(portrait.gameObject())->Stretch({8, 8}, {8, 8});
    portrait.raycastTarget = false;
    intro.CharacterImage = portrait.gameObject().GetRef<eng::UiImage>();

    auto& body = eng::ui::CreatePanel(w, "Text plate", style, style.panel);
    auto* bodyRect = eng::RectTransform::Of(body.gameObject());
    bodyRect->SetAnchors({0, 0}, {1, 1});
    // The plate starts at x 452, 24 units right of the portrait frame, and ends 28 before the
    // right edge: 980 - 452 - 28 = 500 wide, and 640 - 124 - 124 = 392 high.
    bodyRect->SetOffsetMin({452, 124});
    bodyRect->SetOffsetMax({-28, -124});
    eng::Text& description = text(body.gameObject(), "Description", style.fontSize * 0.9f);
    eng::RectTransform::Of(description.gameObject())->Stretch({20, 16}, {20, 16});
    intro.Description = description.gameObject().GetRef<eng::Text>();

    // Health, armour and damage of an enemy on the board, under the portrait and text.
    auto& status = eng::ui::CreatePanel(w, "Status", style, style.panel);
    auto* sr = eng::RectTransform::Of(status.gameObject());
    sr->SetAnchors({0, 0}, {1, 0});
    sr->SetPivot({0.5f, 0});
    // The delta counts from the full window width: 980 - 56 = 924, or 28 free on both sides. With
    // its 24 offset the row reaches 108 above the bottom edge, below the portrait frame at 116 and
    // the text plate at 124.
    sr->SetSizeDelta({-56, 84});
    sr->SetAnchoredPosition({0, 24});
    intro.StatusPanel = status.gameObject().ref();
    const char* titles[] = {"hud_health", "hud_armor", "enemy_introduction_damage"};
    // Runs parallel to `titles`: the same index picks a caption and the handle for its value, so
    // both lists must keep the same order.
    eng::Ref<eng::Text>* values[] = {&intro.HealthText, &intro.ArmorText, &intro.DamageText};
    for (int i = 0; i < 3; ++i) {
        auto& cell = eng::ui::CreateRect(status.gameObject(), titles[i]);
        auto* cr = eng::RectTransform::Of(cell);
        // Each cell takes a third of the row, 924 / 3 = 308 units, less 16 on either side. The
        // float divisor matters, since whole-number division would put every left anchor at 0.
        cr->SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
        cr->SetOffsetMin({16, 0});
        cr->SetOffsetMax({-16, 0});
        eng::Text& title = text(cell, "Title", style.fontSize * 0.8f);
        title.text = i18n::GetByProperty(titles[i]);
        title.style.alignment = eng::TextAnchor::MiddleLeft;
        // Caption and value both fill the whole cell and stay apart only by their left and right
        // alignment.
        eng::RectTransform::Of(title.gameObject())->Stretch();
        eng::Text& value = text(cell, "Value", style.fontSize * 1.3f);
        value.style.bold = true;
        value.style.alignment = eng::TextAnchor::MiddleRight;
        eng::RectTransform::Of(value.gameObject())->Stretch();
        *values[i] = value.gameObject().GetRef<eng::Text>();
    }
    // Deactivated last, once all parts exist; the stored handles let a later show fill the panel
    // before activating it.
    root.SetActive(false);
    return intro;
}

}  // namespace grusk
