/*
 * Builds the information windows and the HUD's slots and connects both to the game through
 * callbacks. BuildHudPanels comes first: it makes the windows and the tooltip box, registers them
 * with the ShapesManager and returns a HudPanels of refs. BuildHudSlots takes that result, finds
 * the tooltip manager by its tag and lays out skills, equipment, consumables, help switch and
 * status icons. A press goes from a button to the component on its slot, and from there through
 * the stored callbacks to the manager or a window. Many callbacks hold the world and the manager
 * by reference, so both must outlive them.
 */
#include "screens/HudPanels.h"

#include "core/EffectPrefab.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "items/Item.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "player/StatusEffect.h"
#include "scene/ConsumableButton.h"
#include "scene/GameManager.h"
#include "scene/HudSlotCursor.h"
#include "scene/HudWidgets.h"
#include "scene/ItemSlot.h"
#include "scene/Prefab.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "scene/SkillSlot.h"
#include "scene/SpriteManager.h"
#include "screens/EnemyIntroduction.h"
#include "screens/InfoPanels.h"
#include "screens/LevelUpDialog.h"
#include "screens/OfferPanel.h"
#include "screens/Sheet.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/DynamicToolTip.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/ToolTip.h"
#include "shell/menus/ToolTipManager.h"
#include "tile/Shape.h"

namespace grusk {

void HudPanels::ShowInfoWindow(std::shared_ptr<eng::Sprite> sprite, const std::string& name,
                               const std::string& description, const std::string& quote) const {
    if (TileDetails* d = tileDetails.get())
        d->ShowDetails(std::move(sprite), name, description, quote);
}

void HudPanels::ShowSheet() const {
    if (Sheet* s = sheet.get()) s->gameObject().SetActive(true);
}

// Enemies go to the introduction with their live figures, other tiles to the plain details window.
// Both descriptions are written with the monster's present tile values; without a monster the
// numbers keep their defaults.
void HudPanels::ShowTile(eng::World& world, const ShapesManager& sm, Shape& tile) const {
    TileNumbers numbers;
    if (const Monster* m = sm.monster) {
        numbers.weapon = m->GetWeaponTileDamage();
        numbers.armor = m->GetArmorTileEfficiency();
        numbers.potion = m->GetPotionTileEfficiency();
        numbers.gold = m->GetGoldTileEfficiency();
    }
    if (const auto* enemy = dynamic_cast<const Enemy*>(&tile)) {
        EnemyIntroduction* intro = enemyIntroduction.get();
        const auto* sprites = world.TryGet<SpriteManager>();
        if (intro)
            intro->ShowDetails(
                enemy, enemy->TypeOfEnemy,
                sprites ? sprites->GetEnemyDescriptionSprite(enemy->TypeOfEnemy) : nullptr,
                enemy->GetName(), enemy->GetDescription(numbers), enemy->GetQuote());
        // Returns even when the introduction is gone, so an enemy does not fall through to the
        // tile window.
        return;
    }
    // The picture is the sprite the tile's object wears on the board at this moment. It stays null
    // when the tile has no object or no renderer, and the window is then given no picture.
    std::shared_ptr<eng::Sprite> look;
    if (const eng::GameObject* go = sm.ObjectOf(&tile))
        if (const auto* r = go->GetComponent<eng::SpriteRenderer>()) look = r->sprite();
    // The status text is joined straight onto the description with no separator, so any spacing
    // has to come from the texts themselves.
    ShowInfoWindow(look, tile.GetName(), tile.GetDescription(numbers) + tile.GetStatusDescription(),
                   tile.GetQuote());
}

// The manager's monster, gameManager and levelUpPanel must be set before this runs, because they
// are read here once. If they are null the sheet keeps null pointers and the level-up dialog's
// sheet button gets no listener.
HudPanels BuildHudPanels(eng::World& world, ShapesManager& sm) {
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Info panels", {1920, 1080}, 1, 12);
    HudPanels panels;
    panels.tileDetails = BuildDetailsPanel(canvas.gameObject(), style, "Tile details")
                             .gameObject()
                             .GetRef<TileDetails>();
    panels.statDetails = BuildDetailsPanel(canvas.gameObject(), style, "Stat details")
                             .gameObject()
                             .GetRef<TileDetails>();
    EnemyIntroduction& intro = BuildEnemyIntroduction(canvas.gameObject(), style);
    // Looked up once; with no controller in the world at this time the ref stays empty.
    if (Controller* c = world.FindObjectOfType<Controller>())
        intro.controller = c->gameObject().GetRef<Controller>();
    panels.enemyIntroduction = intro.gameObject().GetRef<EnemyIntroduction>();
    Sheet& sheet = BuildSheet(canvas.gameObject(), style);
    sheet.monster = sm.monster;
    sheet.gameManager = sm.gameManager;
    // State and quest are asked from the manager at each call, unlike the two pointers above,
    // because they change during the game.
    sheet.state = [&sm] { return sm.GetState(); };
    sheet.quest = [&sm] { return sm.CurrentQuest; };
    panels.sheet = sheet.gameObject().GetRef<Sheet>();
    // The listener takes a copy of `panels`, which is a local here. The copy holds refs and does
    // not keep the windows alive; a press after they are gone does nothing. The sheet's ref is
    // already set at this point, which the copy needs.
    if (eng::GameObject* levelUp = sm.levelUpPanel.get())
        if (auto* dialog = levelUp->GetComponent<LevelUpDialog>())
            if (eng::Button* b = dialog->CharacterSheetButton.get())
                b->onClick.AddListener([panels] { panels.ShowSheet(); });
    // The refs are dereferenced unchecked because the objects were built just above. The list
    // gives the manager the four windows; the tooltip box is not among them.
    for (const eng::ObjectRef& ref : {panels.tileDetails.get()->gameObject().ref(),
                                      panels.statDetails.get()->gameObject().ref(),
                                      intro.gameObject().ref(), sheet.gameObject().ref()})
        sm.infoPanels.push_back(ref);
    // Copied after the last window ref was filled in. A ref assigned to `panels` below this line
    // would be empty in both hooks.
    sm.onShowTileDetails = [&world, &sm, panels](Shape& tile) { panels.ShowTile(world, sm, tile); };
    sm.onShowInfoWindow = [&world, panels](const std::string& picture, const std::string& name,
                                           const std::string& text, const std::string& quote) {
        panels.ShowInfoWindow(LoadPicture(world, picture), name, text, quote);
    };

    // The one tooltip box of the scene, for the HUD's slots and icons.
    auto& tips = eng::ui::CreateRect(canvas.gameObject(), "Tooltips");
    // BuildHudSlots finds the manager by this tag, so the tag has to be set before that function
    // runs.
    tips.SetTag("TOOLTIP");
    auto& manager = tips.AddComponent<ToolTipManager>();
    auto& box = eng::ui::CreatePanel(canvas.gameObject(), "Tooltip", style, style.panel);
    // The box can lie under the pointer; as a raycast target it could take the pointer from the
    // slot it describes.
    box.raycastTarget = false;
    eng::RectTransform::Of(box.gameObject())->SetSizeDelta({480, 220});
    auto& tipText = eng::ui::CreateText(box.gameObject(), "Text", "", style);
    tipText.style.fontSize = style.fontSize * 0.8f;
    // Insets of 16 and 12 on each side leave the text 448 x 196 of the box's 480 x 220.
    eng::RectTransform::Of(tipText.gameObject())->Stretch({16, 12}, {16, 12});
    box.gameObject().SetActive(false);
    manager.ToolTip = box.gameObject().ref();
    manager.ToolTipText = tipText.gameObject().GetRef<eng::Text>();
    manager.canvas = canvas.gameObject().GetRef<eng::Canvas>();
    return panels;
}

}  // namespace grusk

// --- the slots ----------------------------------------------------------------------------

namespace grusk {

namespace {
// Canvas units per world unit: the slots are laid out in world units times this.
constexpr float kUnits = 100;

// A button without its text, placed by its centre. Size and position come in world units and are
// multiplied by kUnits: a skill slot of 0.8 at (-5.85, -7.05) becomes 80 units square at (-585,
// -705), and the root's scale of 1/100 brings it back to world size.
eng::GameObject& Slot(eng::GameObject& canvas, const eng::UiStyle& style, const char* name,
                      eng::Vec2 worldAt, float size) {
    eng::Button& b = eng::ui::CreateButton(canvas, name, "", style);
    eng::GameObject& go = b.gameObject();
    auto* rt = eng::RectTransform::Of(go);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({size * kUnits, size * kUnits});
    rt->SetAnchoredPosition(worldAt * kUnits);
    if (auto* label = go.GetComponentInChildren<eng::Text>(true))
        label->gameObject().SetActive(false);
    if (auto* frame = go.GetComponent<eng::UiImage>()) frame->color = style.track;
    return go;
}

// A picture stretched over its parent, smaller by the inset on each side: inset 8 in an item slot
// of 85 leaves 69. It is no raycast target, so presses reach the button beneath.
eng::UiImage& Layer(eng::GameObject& parent, const char* name, eng::Color color, float inset) {
    auto& image = eng::ui::CreatePanel(parent, name, eng::UiStyle(), color);
    eng::RectTransform::Of(image.gameObject())->Stretch({inset, inset}, {inset, inset});
    image.raycastTarget = false;
    return image;
}

// Starts empty and inactive, so nothing shows until the owner fills it and turns it on.
eng::Text& Counter(eng::GameObject& parent, const eng::UiStyle& style, float size,
                   eng::TextAnchor align) {
    auto& t = eng::ui::CreateText(parent, "Counter", "", style);
    t.style.fontSize = size;
    t.style.bold = true;
    t.style.alignment = align;
    eng::RectTransform::Of(t.gameObject())->Stretch({6, 4}, {6, 4});
    t.gameObject().SetActive(false);
    return t;
}
}  // namespace

// The monster pointer is taken from the manager once and handed to the slots, the consumables and
// the status ring, so the monster must exist before this call and is not replaced in them later.
HudSlotCursor& BuildHudSlots(eng::World& world, ShapesManager& sm, eng::GameObject& hudPanel,
                             const HudPanels& panels) {
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "HUD slots", {1920, 1080}, 1, 2);
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    eng::GameObject& root = canvas.gameObject();
    root.transform().SetParent(&hudPanel.transform(), false);
    // The position is set after the parenting, so that the slot coordinates count from the scene's
    // origin and not from wherever the HUD panel stands.
    root.transform().SetPosition({0, 0, 0});
    root.transform().SetLocalScale({1 / kUnits, 1 / kUnits, 1});
    // 3200 x 2400 canvas units are 32 x 24 world units around the centre, wide enough for the
    // leftmost slot at x = -11.875.
    eng::RectTransform::Of(root)->SetSizeDelta({3200, 2400});

    auto& cursor = root.AddComponent<HudSlotCursor>();
    // Depends on the tooltip object of BuildHudPanels; without it the cursor has no tooltips.
    if (eng::GameObject* tips = world.FindWithTag("TOOLTIP"))
        cursor.tips = tips->GetRef<ToolTipManager>();
    Monster* grusk = sm.monster;
    // These small functions are copied into the slots below, so they live on after this function
    // returns. Those that read the manager do so at the call, which keeps help mode, wave and turn
    // current; without a run they give wave 1 and turn 0.
    auto info = [panels](std::shared_ptr<eng::Sprite> s, const std::string& n, const std::string& d,
                         const std::string& q) { panels.ShowInfoWindow(std::move(s), n, d, q); };
    auto load = [&world](const std::string& path) { return LoadPicture(world, path); };
    auto sound = [&sm](SoundEffects e) {
        if (sm.playUISound) sm.playUISound(e);
    };
    auto help = [&sm] { return sm.IsHelpMode; };
    auto wave = [&sm] { return sm.gameManager ? sm.gameManager->values.CurrentWave : 1; };
    auto turn = [&sm] { return sm.gameManager ? sm.gameManager->values.Turn : 0; };
    auto click = [&world] {
        if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomClickSound();
    };

    // The four active skills, two by two under the bars (index 0 top left).
    constexpr float kSkill = 0.8f;
    for (int i = 0; i < 4; ++i) {
        // Column is i % 2 and row is i / 2: skill 3 lands at (-4.98, -7.92). The step of 0.87
        // leaves 0.07 between slots of 0.8.
        const eng::Vec2 at{-5.85f + 0.87f * static_cast<float>(i % 2),
                           -7.05f - 0.87f * static_cast<float>(i / 2)};
        eng::GameObject& go = Slot(root, style, "Skill slot", at, kSkill);
        auto& slot = go.AddComponent<SkillSlot>();
        // Adding i to the first value relies on the cursor's four skill entries being consecutive
        // and in this same order.
        cursor.slots[HudSlotCursor::SkillTopLeft + i] = go.ref();
        auto& shade = Layer(go, "Cooldown", eng::Color{0, 0, 0, 0.55f}, 4);
        // Filled lets a part of the shade's height be drawn, which a plain image cannot do.
        shade.type = eng::UiImage::Type::Filled;
        shade.fillMethod = eng::UiImage::FillMethod::Vertical;
        auto& icon = Layer(go, "Icon", eng::Color::White(), 8);
        // Without a picture the white layer would be a blank square over the slot, so its image
        // starts disabled.
        icon.SetEnabled(false);
        auto& flash = Layer(go, "Available", eng::Color{1, 0.95f, 0.6f, 1}, 0);
        flash.color.a = 0.6f;
        flash.gameObject().SetActive(false);
        eng::Text& count = Counter(go, style, 44, eng::TextAnchor::MiddleCenter);
        slot.index = i;
        slot.monster = grusk;
        slot.image = icon.gameObject().GetRef<eng::UiImage>();
        slot.cooldownShade = shade.gameObject().GetRef<eng::UiImage>();
        slot.flash = flash.gameObject().GetRef<eng::UiImage>();
        slot.counter = count.gameObject().GetRef<eng::Text>();
        slot.currentWave = wave;
        slot.currentTurn = turn;
        slot.helpMode = help;
        slot.skillContext = [&sm] { return sm.SkillContextNow(); };
        slot.showInfo = info;
        slot.playSound = sound;
        slot.loadPicture = load;
        // A used skill bursts at its slot for a while, and may change which tiles can be
        // chained and what the enemies could deal this turn.
        slot.activate = [&sm, at = go.ref()](int index) {
            // A refused skill ends here: no burst, no recalculation, and false goes back to the
            // slot.
            if (!sm.UseSkillInSlot(index)) return false;
            const Prefab* burst =
                sm.prefabManager ? sm.prefabManager->GetEffect(EffectPrefab::BoostBurst) : nullptr;
            // The burst is optional: with no prefab or no slot object the skill still counts as
            // used and the updates below still run. The effect object is destroyed after 8
            // seconds.
            if (eng::GameObject* slotObject = at.get(); burst && slotObject)
                sm.world().Destroy(
                    &burst->Make(sm.world(), slotObject->transform().position(), nullptr), 8.0f);
            sm.CheckAndSetPowerUpStates();
            sm.UpdateDifficultyMetric(false);
            return true;
        };
        go.AddComponent<DynamicToolTip>();
        // The button calls through a ref, so a press after the slot component is gone does
        // nothing. The other slots do the same.
        go.GetComponent<eng::Button>()->onClick.AddListener([ref = go.GetRef<SkillSlot>()] {
            if (auto* s = ref.get()) s->ActivateSkill();
        });
    }

    // The equipment, three by two above the combat log, and the consumables beside it.
    constexpr ItemType kItems[] = {ItemType::Weapon, ItemType::Armor, ItemType::Shield,
                                   ItemType::Helmet, ItemType::Shoes, ItemType::Pet};
    constexpr float kItem = 0.85f;
    for (int i = 0; i < 6; ++i) {
        // Three to a row: index 4, the shoes, goes to column 1 and row 1, at (-10.925, -0.55).
        const eng::Vec2 at{-11.875f + 0.95f * static_cast<float>(i % 3),
                           0.4f - 0.95f * static_cast<float>(i / 3)};
        eng::GameObject& go = Slot(root, style, "Item slot", at, kItem);
        auto& icon = Layer(go, "Icon", eng::Color::White(), 8);
        auto& slot = go.AddComponent<ItemSlot>();
        // The order of kItems has to match the cursor's entries from Weapon on, or the pad would
        // stand on one slot and act on another.
        cursor.slots[HudSlotCursor::Weapon + i] = go.ref();
        slot.monster = grusk;
        slot.itemType = kItems[i];
        slot.image = icon.gameObject().GetRef<eng::UiImage>();
        slot.loadPicture = load;
        // Weapons, armour and shields have a picture for their kind; helmets, shoes and pets get
        // an empty pointer.
        slot.familyPicture = [load](const Item& item) {
            switch (item.itemType) {
                case ItemType::Weapon:
                    return load("Icons/Weapons/swords");
                case ItemType::Armor:
                    return load("Icons/Armor/metal");
                case ItemType::Shield:
                    return load("Icons/Offhand/shield");
                default:
                    // The type is spelled out because the returns of a lambda without a declared
                    // type must agree, and a bare nullptr would not match the others.
                    return std::shared_ptr<eng::Sprite>();
            }
        };
        slot.showInfo = info;
        slot.playSound = sound;
        slot.playClick = click;
        go.AddComponent<DynamicToolTip>();
        go.GetComponent<eng::Button>()->onClick.AddListener([ref = go.GetRef<ItemSlot>()] {
            if (auto* s = ref.get()) s->ShowInfo();
        });
    }
    const std::pair<ConsumableButton::Kind, const char*> kConsumables[] = {
        {ConsumableButton::Kind::Potion, "Icons/consumable_emergency_potion"},
        {ConsumableButton::Kind::Explosive, "Icons/consumable_explosives"}};
    // x = -9.025 is one step of 0.95 past the third equipment column at -9.975, so the consumables
    // form a fourth column in the same two rows. As with the equipment, the order of kConsumables
    // must match the cursor's entries from Potion on.
    for (int i = 0; i < 2; ++i) {
        eng::GameObject& go =
            Slot(root, style, "Consumable", {-9.025f, 0.4f - 0.95f * static_cast<float>(i)}, kItem);
        auto& icon = Layer(go, "Icon", eng::Color::White(), 8);
        icon.sprite = load(kConsumables[i].second);
        eng::Text& amount = Counter(go, style, 30, eng::TextAnchor::LowerRight);
        auto& c = go.AddComponent<ConsumableButton>();
        cursor.slots[HudSlotCursor::Potion + i] = go.ref();
        c.kind = kConsumables[i].first;
        c.monster = grusk;
        c.button = go.GetRef<eng::Button>();
        c.image = icon.gameObject().GetRef<eng::UiImage>();
        c.amount = amount.gameObject().GetRef<eng::Text>();
        c.helpMode = help;
        c.showInfo = info;
        c.playSound = sound;
        // Chance is drawn from the world's generator at the moment of use, not when the slot is
        // built.
        c.random01 = [&world] { return world.random().Value(); };
        // The health a potion gave changes how dangerous the enemies' next strike looks.
        c.afterDrinking = [ref = sm.gameObject().GetRef<ShapesManager>()] {
            if (auto* m = ref.get()) m->UpdateDifficultyMetric(false);
        };
        go.GetComponent<eng::Button>()->onClick.AddListener([ref = go.GetRef<ConsumableButton>()] {
            if (auto* b = ref.get()) b->Use();
        });
    }

    // The way to the character sheet and the help mode's switch, beside the combat log's
    // title. In help mode a press on a slot, a consumable or an icon tells what it is.
    {
        eng::Button& b = eng::ui::CreateButton(root, "Character sheet button",
                                               i18n::GetByProperty("character_sheet_title"), style);
        auto* br = eng::RectTransform::Of(b.gameObject());
        br->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        br->SetSizeDelta({130, 52});
        // The button spans x from -990 to -860 in canvas units and the help switch from -1057.5 to
        // -1002.5, so 12.5 units stay free between them.
        br->SetAnchoredPosition(eng::Vec2{-9.25f, -1.3f} * kUnits);
        if (auto* label = b.gameObject().GetComponentInChildren<eng::Text>(true))
            label->style.fontSize = 20;
        b.onClick.AddListener([panels, click] {
            click();
            panels.ShowSheet();
        });
        // Inside this block `help` is the toggle and hides the function of the same name. After
        // the block the name means the function again, which is what the status icons capture.
        eng::Toggle& help = eng::ui::CreateToggle(root, "Help mode", "?", style);
        auto* hr = eng::RectTransform::Of(help.gameObject());
        hr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        hr->SetSizeDelta({55, 52});
        hr->SetAnchoredPosition(eng::Vec2{-10.3f, -1.3f} * kUnits);
        if (eng::GameObject* box = help.targetGraphic.get())
            eng::RectTransform::Of(*box)->Stretch();
        if (auto* label = help.gameObject().GetComponentInChildren<eng::Text>(true)) {
            eng::RectTransform::Of(label->gameObject())->Stretch();
            label->style.alignment = eng::TextAnchor::MiddleCenter;
            label->style.bold = true;
            // Moved last among its siblings so that the question mark is drawn over the box, which
            // now fills the whole switch.
            label->gameObject().transform().SetAsLastSibling();
        }
        // Off at first: the switch's mark shows only while help mode is on.
        if (eng::GameObject* mark = help.graphic.get())
            if (auto* g = mark->GetComponent<eng::UiImage>()) g->SetEnabled(false);
        // The switch hands its new state to the manager, and the slots learn of it by asking
        // IsHelpMode when they need it; they are not told directly.
        help.onValueChanged.AddListener([&sm, click](bool on) {
            click();
            sm.ToggleHelpMode(on);
        });
    }

    // The status effects on a ring beside the skills.
    auto& ringObject = eng::ui::CreateRect(root, "Status effects");
    auto* rr = eng::RectTransform::Of(ringObject);
    rr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rr->SetAnchoredPosition(eng::Vec2{-7.6f, -7.5f} * kUnits);
    // Half scale applies to the icons too: one of 92 units appears as 46, or 0.46 world units.
    ringObject.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& ring = ringObject.AddComponent<StatusEffectsDisplay>();
    ring.monster = grusk;
    ring.ListenTo(sm.events);
    eng::Ref<StatDetail> dialog = panels.statDetails;
    // Called by the ring to make an icon, long after this function may have returned, so what it
    // needs is captured by value. It builds an icon without content; refreshIcon fills in the
    // effect.
    ring.makeIcon = [style, dialog, help, click](eng::GameObject& parent) -> eng::GameObject& {
        eng::Button& b = eng::ui::CreateButton(parent, "Status effect", "", style);
        eng::GameObject& go = b.gameObject();
        eng::RectTransform::Of(go)->SetSizeDelta({92, 92});
        if (auto* label = go.GetComponentInChildren<eng::Text>(true))
            label->gameObject().SetActive(false);
        if (auto* frame = go.GetComponent<eng::UiImage>()) frame->color = style.track;
        // Must stay the last child of the icon: refreshIcon finds the picture by taking the last
        // child, so anything added after it would be taken for the picture.
        Layer(go, "Icon", eng::Color::White(), 6);
        auto& clickable = go.AddComponent<StatDetailClickable>();
        clickable.SetDialog(dialog);
        clickable.helpMode = help;
        clickable.playClick = click;
        go.AddComponent<ToolTip>();
        b.onClick.AddListener([ref = go.GetRef<StatDetailClickable>()] {
            if (auto* c = ref.get()) c->ShowDialog();
        });
        return go;
    };
    // Writes one effect's picture and texts into an icon from makeIcon. When no picture is found
    // the icon and its dialog entry keep the one they had, while the texts are replaced in any
    // case.
    ring.refreshIcon = [&world](eng::GameObject& icon, const StatusEffect& effect) {
        const auto* sprites = world.TryGet<SpriteManager>();
        std::shared_ptr<eng::Sprite> picture =
            sprites ? sprites->GetStatusEffectSprite(effect.GetStatusEffectType()) : nullptr;
        if (eng::Transform* child = icon.transform().GetChild(icon.transform().childCount() - 1))
            if (auto* image = child->gameObject().GetComponent<eng::UiImage>())
                if (picture) image->sprite = picture;
        if (auto* c = icon.GetComponent<StatDetailClickable>()) {
            if (picture) c->Image = picture;
            c->Title = effect.GetTitle();
            c->Quote = effect.GetQuote();
            c->Description = effect.GetDescription();
        }
        if (auto* tip = icon.GetComponent<ToolTip>()) tip->fixedText = effect.GetTitle();
    };

    // The pad's cursor over the slots: a light frame drawn over the slot it stands on.
    auto& mark = eng::ui::CreatePanel(root, "Slot cursor", style, style.accent);
    mark.color.a = 0.45f;
    mark.raycastTarget = false;
    eng::RectTransform::Of(mark.gameObject())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cursor.highlight = mark.gameObject().ref();
    return cursor;
}

}  // namespace grusk
