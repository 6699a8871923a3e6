/*
 * Builds the online windows in code and connects them to the components that run them: the hub,
 * the leaderboards with their score details, the registration, profile and password forms, and two
 * avatar pickers. Each window sits in a dialog layer; the layer carries the component and is what
 * gets shown, hidden and returned. BuildOnlineScreens makes everything while active, in drawing
 * order, and hides the layers only at the end. Callbacks run long after the builders return, so
 * they hold refs or copies of the style, and a reference only to the world, which has to outlive
 * them. A separate function attaches the Discord handler and supplies it with facts about the
 * running game.
 */
#include "screens/online/OnlineScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "items/ItemMakers.h"
#include "online/AvatarStorage.h"
#include "online/DiscordHandler.h"
#include "online/Social.h"
#include "player/Monster.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/online/AccountScreens.h"
#include "screens/online/AvatarPicker.h"
#include "screens/online/LeaderboardScreen.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/menus/DollMaker.h"
#include "shell/menus/ToolTip.h"

namespace grusk {
namespace {

// Rows are light parchment with the art's dark outline colour as text.
constexpr eng::Color kInk{0x22 / 255.0f, 0x1a / 255.0f, 0x2c / 255.0f, 1};

void Place(eng::GameObject& go, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 pos) {
    auto* rt = eng::RectTransform::Of(go);
    rt->SetAnchors(anchor, anchor);
    // Using the anchor as pivot makes `pos` the distance between matching edges: with anchor {0.5,
    // 1} and pos {0, -96} the widget is centred and its top lies 96 below the parent's top.
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
}

eng::GameObject& Dialog(eng::GameObject& canvas, const char* name, const char* title,
                        eng::Vec2 size, const eng::UiStyle& style) {
    // CreateDialog gives the inner window, where widgets go. Components and visibility belong to
    // the layer around it, so callers use DialogLayer(window) for those.
    eng::GameObject& window = CreateDialog(canvas, name, title, size, style);
    eng::GameObject& layer = DialogLayer(window);
    // Escape, B and Cancel close the dialog on top and nothing behind it.
    layer.GetComponent<eng::UiScreen>()->onCancel = [&w = canvas.world(), l = layer.ref()] {
        if (auto* escape = w.TryGet<CloseOnEscape>()) escape->IgnoreInput = true;
        if (auto* go = l.get()) go->SetActive(false);
    };
    // Hidden by BuildOnlineScreens once its content is made: the widgets look up their
    // parts among active objects.
    return window;
}

eng::Button& CloseButton(eng::World& world, eng::GameObject& window, const eng::UiStyle& style,
                         eng::Vec2 size = {360, 64}, eng::Vec2 pos = {0, 24}) {
    // The layer is held as a ref, so a click after it was destroyed does nothing more than play
    // the sound.
    eng::Button& b = CreateLabelledButton(window, "Close", "message_box_close", style,
                                          [&world, l = DialogLayer(window).ref()] {
                                              PlayClick(world);
                                              if (auto* go = l.get()) go->SetActive(false);
                                          });
    Place(b.gameObject(), {0.5f, 0}, size, pos);
    return b;
}

eng::InputField& Field(eng::GameObject& parent, const char* name, const char* placeholderField,
                       float y, const eng::UiStyle& style, bool password = false,
                       float width = 640) {
    // The placeholder text is looked up once, while the field is built, from the text property
    // named by placeholderField.
    eng::InputField& f =
        eng::ui::CreateInputField(parent, name, i18n::GetByProperty(placeholderField), style);
    if (password) f.contentType = eng::InputField::ContentType::Password;
    PlaceFromTop(f.gameObject(), y, {width, 60});
    return f;
}

void Open(eng::World& world, const eng::ObjectRef& layer) {
    // The click sound plays even when the layer no longer exists; the layers behind stay as they
    // are, so the new one opens over them.
    PlayClick(world);
    if (auto* go = layer.get()) go->SetActive(true);
}

void FirstSelected(eng::GameObject& window, eng::GameObject& first) {
    // Needs the UiScreen that CreateDialog put on the layer; `first` has to be a selectable widget
    // of this same window.
    DialogLayer(window).GetComponent<eng::UiScreen>()->firstSelected = first.ref();
}

std::shared_ptr<eng::Sprite> OwnPicture(eng::World& world, const std::string& file) {
    // The storage is looked up on each call instead of being kept; without one the picture is
    // simply null and the frame stays empty.
    auto* storage = SocialControls::GetAvatarStorageObject(world);
    return storage ? storage->GetLocalAvatar(file) : nullptr;
}

// --- the avatar picker ------------------------------------------------------------------------

ProfilePictureSelection& BuildPicker(eng::World& world, eng::GameObject& canvas,
                                     const eng::UiStyle& style, const char* name) {
    eng::GameObject& window = Dialog(canvas, name, "avatar_choose_title", {980, 760}, style);
    auto& grid = eng::ui::CreateRect(window, "Pictures");
    PlaceFromTop(grid, 100, {900, 520});
    auto& layout = grid.AddComponent<eng::GridLayoutGroup>();
    // Six cells of 132 with five gaps of 14 take 862 of the 900 width; a seventh would need 1008.
    layout.cellSize = {132, 132};
    layout.spacing = {14, 14};
    // Sits on the layer, so that the picker's own object is the one to show and hide; both forms
    // rely on this when they open it.
    auto& picker = DialogLayer(window).AddComponent<ProfilePictureSelection>();
    picker.Container = grid.ref();
    picker.loadPicture = [&world](const std::string& file) { return OwnPicture(world, file); };
    // The style is captured by value, because entries are made when the picker starts and again
    // for an extra avatar, long after this builder's `style` reference has ended.
    picker.makeEntry = [&world, style, layer = DialogLayer(window).ref()](
                           eng::GameObject& container) -> AvatarSelectionEntry& {
        eng::Button& b = eng::ui::CreateButton(container, "Avatar", "", style);
        // The button comes with a text label; it has no words here and would only lie in the
        // picture's place.
        if (auto* label = b.gameObject().GetComponentInChildren<eng::Text>())
            label->gameObject().SetActive(false);
        auto& entry = b.gameObject().AddComponent<AvatarSelectionEntry>();
        entry.button = b.gameObject().GetRef<eng::Button>();
        // Three panels are stacked with insets 4, 12 and 16, each drawn over the one before. What
        // remains visible around the face is an accent ring 8 wide and a dark ring 4 wide;
        // SetSelected switches both.
        auto& back = eng::ui::CreatePanel(b.gameObject(), "Highlight", style, style.accent);
        eng::RectTransform::Of(back.gameObject())->Stretch({4, 4}, {4, 4});
        back.raycastTarget = false;
        auto& border = eng::ui::CreatePanel(b.gameObject(), "Border", style, kInk);
        eng::RectTransform::Of(border.gameObject())->Stretch({12, 12}, {12, 12});
        // The panels cover the button, so none of them may take the pointer, or clicks would not
        // reach it.
        border.raycastTarget = false;
        // A default style instead of the shared one, with white as colour, so that the face is not
        // tinted.
        auto& face =
            eng::ui::CreatePanel(b.gameObject(), "Face", eng::UiStyle{}, eng::Color::White());
        eng::RectTransform::Of(face.gameObject())->Stretch({16, 16}, {16, 16});
        face.raycastTarget = false;
        entry.background = back.gameObject().GetRef<eng::UiImage>();
        entry.border = border.gameObject().GetRef<eng::UiImage>();
        entry.face = face.gameObject().GetRef<eng::UiImage>();
        // Choosing a picture closes the picker.
        b.onClick.AddListener([layer] {
            // The picker itself adds a second listener to this button once the entry is returned;
            // that one stores the choice, this one only hides the layer.
            if (auto* go = layer.get()) go->SetActive(false);
        });
        (void)world;
        return entry;
    };
    CloseButton(world, window, style);
    return picker;
}

eng::UiImage& AvatarPreview(eng::GameObject& parent, const eng::UiStyle& style, float y) {
    auto& frame = eng::ui::CreatePanel(parent, "Avatar frame", style, kInk);
    PlaceFromTop(frame.gameObject(), y, {132, 132});
    auto& face =
        eng::ui::CreatePanel(frame.gameObject(), "Avatar", eng::UiStyle{}, eng::Color::White());
    // The inset of 6 leaves the dark frame visible as a border. The face is returned, not the
    // frame, since callers change its sprite.
    eng::RectTransform::Of(face.gameObject())->Stretch({6, 6}, {6, 6});
    face.raycastTarget = false;
    return face;
}

// --- the leaderboards -------------------------------------------------------------------------

/// The item of a summary's slot by its family; none for a family the slot cannot hold.
std::unique_ptr<Item> ItemOfSummary(int slot, int identifier) {
    using I = ItemIdentifier;
    // The number comes from a score summary and may match no family; such a value passes the cast,
    // meets no case and ends in the final null.
    const auto id = static_cast<I>(identifier);
    const auto type = ItemTypeFromInt(slot);
    if (!type || identifier < 0) return nullptr;
    // The class is a fixed filler: the item is made only to ask it for a sprite name and is
    // dropped right after.
    const MonsterClass any = MonsterClass::Newbie;
    switch (id) {
        case I::Ring:
            return ItemManager::CreateJewelry_Ring(any);
        case I::Shield:
            return ItemManager::CreateOffhand_Shield(any);
        case I::Helmet:
            return ItemManager::CreateHead_Metal(any);
        case I::MageHelmet:
            return ItemManager::CreateHead_Mage(any);
        case I::Armor:
            return ItemManager::CreateArmor_Metal(any);
        case I::MageArmor:
            return ItemManager::CreateArmor_Mage(any);
        case I::Shoes:
            return ItemManager::CreateShoes(any);
        case I::Club:
        case I::Sword:
        case I::Axe:
        case I::Polearm:
        case I::Dagger:
        case I::Staffs:
            // Weapons may also sit in the shield slot: a Sword there is made with
            // ItemType::Shield, while in any other slot it is made with ItemType::Weapon.
            return ItemManager::CreateWeapon(
                id, *type == ItemType::Shield ? ItemType::Shield : ItemType::Weapon, any);
    }
    return nullptr;
}

OnlineScoreDetails& BuildDetails(eng::World& world, eng::GameObject& canvas,
                                 const eng::UiStyle& style) {
    eng::GameObject& window =
        Dialog(canvas, "Score details", "online_details_title", {1100, 880}, style);
    // The panel opens and closes as its layer.
    OnlineScoreDetails& d = DialogLayer(window).AddComponent<OnlineScoreDetails>();
    // Places a label by its centre x and its distance from the window's top, so y is positive
    // downwards here and negated for Place. The text stays empty until Show fills it.
    auto text = [&](const char* name, float x, float y, float w, float scale = 1.0f) {
        eng::Text& t = CreateLabel(window, name, nullptr, style, scale);
        Place(t.gameObject(), {0.5f, 1}, {w, 56}, {x, -y});
        return t.gameObject().GetRef<eng::Text>();
    };
    // At x -110 and 760 wide the name ends at 270, clear of the doll, which begins at 300. The
    // cause line uses the same numbers.
    d.Name = text("Name", -110, 96, 760, 1.3f);
    auto& classImage = eng::ui::CreatePanel(window, "Class", eng::UiStyle{}, eng::Color::White());
    Place(classImage.gameObject(), {0.5f, 1}, {72, 72}, {-160, -160});
    d.ClassImage = classImage.gameObject().GetRef<eng::UiImage>();
    d.ClassName = text("Class name", 40, 168, 300);
    d.CauseOfDeath = text("Cause", -110, 240, 760);
    // The Grusk dressed in the run's equipment.
    DollMaker& doll = BuildDollView(window, {200, 230});
    // This doll has to show another run's equipment, so it is set to manual equipping without the
    // savegame before dressPortrait hands it items.
    doll.EquipManually = true;
    doll.loadSavegame = false;
    Place(doll.gameObject(), {0.5f, 1}, {200, 230}, {400, -80});
    // Show calls this first, so the last score's equipment is gone before the new one is put on.
    d.clearPortrait = [ref = doll.gameObject().GetRef<DollMaker>()] {
        if (DollMaker* dm = ref.get()) dm->ClearItems();
    };
    d.dressPortrait = [ref = doll.gameObject().GetRef<DollMaker>()](const Extras& extras) {
        DollMaker* dm = ref.get();
        if (!dm || !extras.items) return;
        std::vector<int> slots;
        std::vector<std::optional<std::string>> looks;
        // Goes through all six slots, not just the filled ones: an empty slot, or an item that
        // cannot be made, passes nullopt. Both vectors stay the same length, and each look belongs
        // to the slot at its index.
        for (int slot = 0; slot < 6; ++slot) {
            const auto& entry = (*extras.items)[static_cast<size_t>(slot)];
            auto item = entry ? ItemOfSummary(slot, entry->identifier) : nullptr;
            slots.push_back(slot);
            looks.push_back(item ? std::optional(item->GetSpriteNameByTextIndex(entry->textIndex))
                                 : std::nullopt);
        }
        dm->AddItems(slots, looks);
    };
    // Each row pairs a text property with the member that receives the value label, so a further
    // counter needs a line here and one in OnlineScoreDetails::Show.
    const std::pair<const char*, eng::Ref<eng::Text> OnlineScoreDetails::*> counters[] = {
        {"online_details_wave", &OnlineScoreDetails::Wave},
        {"online_details_turn", &OnlineScoreDetails::Turn},
        {"online_details_kills", &OnlineScoreDetails::Kills},
        {"online_details_gold", &OnlineScoreDetails::Gold},
        {"online_details_loot", &OnlineScoreDetails::Loot},
        {"online_details_level", &OnlineScoreDetails::Level},
        {"online_details_xp", &OnlineScoreDetails::XP},
        {"online_details_armor", &OnlineScoreDetails::Armor},
        {"online_details_health", &OnlineScoreDetails::Health}};
    for (size_t i = 0; i < std::size(counters); ++i) {
        // Three columns 330 apart, rows 70 apart. Index 4, the loot, falls in column 1 and row 1:
        // x = 0, y = 390. Its label is centred at -70 and its value at 90, so they meet at x = 15
        // without overlapping.
        const float x = -330.0f + 330.0f * static_cast<float>(i % 3);
        const float y = 320.0f + 70.0f * static_cast<float>(i / 3);
        eng::Text& label = CreateLabel(window, counters[i].first, counters[i].first, style);
        label.color = style.accent;
        Place(label.gameObject(), {0.5f, 1}, {170, 56}, {x - 70, -y});
        d.*(counters[i].second) = text("Value", x + 90, y, 150);
    }
    auto& skills = eng::ui::CreateRect(window, "Skills");
    // The last counter row starts at 460 and is 56 high, so it ends at 516, above this strip.
    PlaceFromTop(skills, 540, {900, 110});
    auto& row = skills.AddComponent<eng::GridLayoutGroup>();
    // Eight icons of 96 with seven gaps of 16 take 880 of the 900 width.
    row.cellSize = {96, 96};
    row.spacing = {16, 0};
    d.SkillContainer = skills.ref();
    // Captures nothing: the container is passed in by Show, which destroys the old icons before it
    // asks for new ones.
    d.makeSkillIcon = [](eng::GameObject& container, std::shared_ptr<eng::Sprite> sprite,
                         const std::string& name) {
        auto& icon = eng::ui::CreatePanel(container, "Skill", eng::UiStyle{}, eng::Color::White());
        icon.sprite = std::move(sprite);
        icon.gameObject().AddComponent<ToolTip>().SetFixedText(name);
    };
    d.classSprite = [&world](int monsterClass) -> std::shared_ptr<eng::Sprite> {
        // Looked up at each call, because the sprite manager need not exist yet when the screens
        // are built; without it the class picture has no sprite.
        eng::GameObject* holder = world.FindWithTag("SpriteManager");
        auto* sprites = holder ? holder->GetComponent<SpriteManager>() : nullptr;
        return sprites ? sprites->GetClassSprite(static_cast<MonsterClass>(monsterClass)) : nullptr;
    };
    d.skillSprite = [&world](const std::string& sprite) -> std::shared_ptr<eng::Sprite> {
        auto* cache = world.TryGet<eng::TextureCache>();
        // An empty sprite name never reaches the cache, where it would ask for the bare folder
        // "Skills/".
        return cache && !sprite.empty() ? cache->LoadSprite("Skills/" + sprite) : nullptr;
    };
    eng::Button& close = CloseButton(world, window, style);
    FirstSelected(window, close.gameObject());
    return d;
}

ScoreEntryOnline& MakeRow(eng::World& world, eng::GameObject& list, const eng::UiStyle& style) {
    eng::Button& b = eng::ui::CreateButton(list, "Score", "", style);
    // The button's parent is the scrolled list, which needs a height from each row; the width is
    // not set here.
    b.gameObject().AddComponent<eng::LayoutElement>().preferredHeight = 76;
    if (auto* label = b.gameObject().GetComponentInChildren<eng::Text>())
        label->gameObject().SetActive(false);
    auto& row = b.gameObject().AddComponent<ScoreEntryOnline>();
    row.button = b.gameObject().GetRef<eng::Button>();
    // White at first because UpdateFriend and SetSelf tint this panel. The texts and the avatar
    // are its children, and it lets the pointer through so the whole row stays one button.
    auto& back = eng::ui::CreatePanel(b.gameObject(), "Background", style, eng::Color::White());
    eng::RectTransform::Of(back.gameObject())->Stretch({6, 4}, {6, 4});
    back.raycastTarget = false;
    row.background = back.gameObject().GetRef<eng::UiImage>();
    // Columns are counted from the panel's left edge: rank 16 to 126, avatar 136 to 196, name 214
    // to 614, score 620 to 820, time 830 to 1120. Widening one means moving all that follow.
    auto text = [&](const char* name, float x, float w, eng::TextAnchor anchor) {
        eng::Text& t = eng::ui::CreateText(back.gameObject(), name, "", style, anchor);
        t.color = kInk;
        Place(t.gameObject(), {0, 0.5f}, {w, 60}, {x, 0});
        t.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
        return t.gameObject().GetRef<eng::Text>();
    };
    row.rankText = text("Rank", 16, 110, eng::TextAnchor::MiddleLeft);
    if (auto* t = row.rankText.get()) t->style.fontSize = style.fontSize * 1.15f;
    // Made hidden with the "?" at the same spot, so a row whose picture is late or never comes
    // still shows something; UpdateImage swaps the two.
    auto& face = eng::ui::CreatePanel(back.gameObject(), "Avatar", eng::UiStyle{}, kInk);
    Place(face.gameObject(), {0, 0.5f}, {60, 60}, {136, 0});
    face.raycastTarget = false;
    face.gameObject().SetActive(false);
    row.avatar = face.gameObject().GetRef<eng::UiImage>();
    eng::Text& unknown = eng::ui::CreateText(back.gameObject(), "Unknown", "?", style);
    unknown.color = kInk;
    Place(unknown.gameObject(), {0, 0.5f}, {60, 60}, {136, 0});
    row.unknownText = unknown.gameObject().ref();
    row.nameText = text("Name", 214, 400, eng::TextAnchor::MiddleLeft);
    row.scoreCounter = text("Score", 620, 200, eng::TextAnchor::MiddleRight);
    row.timeText = text("Time", 830, 290, eng::TextAnchor::MiddleRight);
    // The first three ranks in gold, silver and bronze of the art's palette.
    row.placeColors = {eng::Color{0.78f, 0.52f, 0.05f, 1}, eng::Color{0.42f, 0.45f, 0.52f, 1},
                       eng::Color{0.62f, 0.34f, 0.16f, 1}};
    (void)world;
    return row;
}

eng::GameObject& BuildLeaderboards(eng::World& world, eng::GameObject& window,
                                   const eng::UiStyle& style, OnlineScoreDetails& details) {
    auto& screen = DialogLayer(window).AddComponent<HighScoreDisplayOnline>();
    // Button callbacks reach the screen through this ref, since the buttons could outlive the
    // component.
    auto sref = DialogLayer(window).GetRef<HighScoreDisplayOnline>();
    eng::Button& prev =
        CreateLabelledButton(window, "Previous", "online_board_previous", style, [sref] {
            if (auto* s = sref.get()) s->ShowBoard(-1);
        });
    // The buttons take 380 to 580 on either side of the centre, which leaves the 700 wide board
    // title, ending at 350, free of them.
    Place(prev.gameObject(), {0.5f, 1}, {200, 60}, {-480, -96});
    eng::Button& next = CreateLabelledButton(window, "Next", "online_board_next", style, [sref] {
        if (auto* s = sref.get()) s->ShowBoard(1);
    });
    Place(next.gameObject(), {0.5f, 1}, {200, 60}, {480, -96});
    eng::Text& boardTitle = CreateLabel(window, "Board", nullptr, style, 1.2f);
    boardTitle.color = style.accent;
    Place(boardTitle.gameObject(), {0.5f, 1}, {700, 60}, {0, -96});
    screen.boardTitle = boardTitle.gameObject().GetRef<eng::Text>();

    eng::ScrollRect& scroll = eng::ui::CreateScrollView(window, "Scores", style);
    PlaceFromTop(scroll.gameObject(), 176, {1180, 580});
    // Rows go under the scroll view's content object, not the view itself, so that they move with
    // scrolling.
    eng::GameObject& list = eng::ui::ContentOf(scroll);
    screen.entryList = list.ref();
    // Called for every row of every rebuild, so the style is copied into the function; `style`
    // itself is only a reference parameter.
    screen.makeRow = [&world, style](eng::GameObject& l) -> ScoreEntryOnline& {
        return MakeRow(world, l, style);
    };
    screen.makePlaceholder = [style](eng::GameObject& l) -> eng::GameObject& {
        eng::Text& dots = eng::ui::CreateText(l, "Placeholder", "...", style);
        // Lower than a score row's 76, so skipped ranks read as a gap and not as another player.
        dots.gameObject().AddComponent<eng::LayoutElement>().preferredHeight = 40;
        return dots.gameObject();
    };
    // The states of the list, each a line over it.
    auto line = [&](const char* name, const char* field) -> eng::GameObject& {
        // Made after the scroll view, so it is drawn over the rows. It starts hidden;
        // HighScoreDisplayOnline decides which line shows.
        eng::Text& t = CreateLabel(window, name, field, style, 1.1f);
        t.style.wrap = true;
        PlaceFromTop(t.gameObject(), 400, {1000, 120});
        t.gameObject().SetActive(false);
        return t.gameObject();
    };
    screen.loadingIndicator = line("Loading", "online_leaderboards_loading").ref();
    screen.noConnectionIndicator = line("No connection", "online_leaderboards_failed").ref();
    if (auto* t = screen.noConnectionIndicator.get()->GetComponent<eng::Text>()) {
        t->color = style.accent;
        // Placed a second time, higher and flatter than the shared 400: after a failed fetch the
        // old rows stay, and this line should cover no more than the top of them.
        PlaceFromTop(t->gameObject(), 170, {1000, 60});
    }
    eng::Button& retry =
        CreateLabelledButton(window, "Retry", "online_leaderboards_retry", style, [sref] {
            if (auto* s = sref.get()) s->RetryLoadingLeaderboard();
        });
    // Retry and Close share the bottom edge: 300 wide at -340 and +340, they leave 380 free
    // between them.
    Place(retry.gameObject(), {0.5f, 0}, {300, 64}, {-340, 24});
    retry.gameObject().SetActive(false);
    screen.RetryButton = retry.gameObject().ref();
    // An empty rect holds the text and its button, so that the screen shows or hides both through
    // reloadPanel.
    auto& reload = eng::ui::CreateRect(window, "Reload");
    PlaceFromTop(reload, 360, {900, 220});
    eng::Text& empty = CreateLabel(reload, "Empty", "online_leaderboards_empty", style);
    PlaceFromTop(empty.gameObject(), 0, {900, 80});
    eng::Button& reloadButton =
        CreateLabelledButton(reload, "Reload", "online_leaderboards_reload", style, [sref, &world] {
            PlayClick(world);
            if (auto* s = sref.get()) s->ForceReload();
        });
    PlaceFromTop(reloadButton.gameObject(), 100, {320, 64});
    reload.SetActive(false);
    screen.reloadPanel = reload.ref();
    // Only a ref is stored; each row receives it from CreateEntry and opens the one shared details
    // window.
    screen.scoreDetails = details.gameObject().GetRef<OnlineScoreDetails>();
    eng::Button& close = CloseButton(world, window, style, {300, 64}, {340, 24});
    // The same button is given twice: OnEnable focuses it a frame after each opening, and the
    // dialog's UiScreen has it as its first selection.
    screen.selectOnEnable = next.gameObject().ref();
    FirstSelected(window, next.gameObject());
    (void)close;
    return DialogLayer(window);
}

// --- the account screens ----------------------------------------------------------------------

eng::GameObject& BuildRegistration(eng::World& world, eng::GameObject& canvas,
                                   const eng::UiStyle& style) {
    eng::GameObject& window = Dialog(canvas, "Register", "register_title", {1040, 960}, style);
    // The picker opens over the form.
    ProfilePictureSelection& picker = BuildPicker(world, canvas, style, "Register avatar");
    // The form component sits on the layer, so its Update belongs to the object that opens and
    // closes as the screen.
    auto& form = DialogLayer(window).AddComponent<RegisterProfile>();
    auto ref = DialogLayer(window).GetRef<RegisterProfile>();
    // The five fields are 60 high and 74 apart, which leaves gaps of 14; the preview at 478
    // follows the last one, which ends at 452.
    eng::InputField& name = Field(window, "Name", "register_name", 96, style);
    eng::InputField& email = Field(window, "E-mail", "register_email", 170, style);
    eng::InputField& confirm = Field(window, "E-mail again", "register_email_confirm", 244, style);
    eng::InputField& password = Field(window, "Password", "register_password", 318, style, true);
    eng::InputField& password2 =
        Field(window, "Password again", "register_password_confirm", 392, style, true);
    form.Name = name.gameObject().GetRef<eng::InputField>();
    form.Email = email.gameObject().GetRef<eng::InputField>();
    form.EmailConfirm = confirm.gameObject().GetRef<eng::InputField>();
    form.Password = password.gameObject().GetRef<eng::InputField>();
    form.PasswordConfirm = password2.gameObject().GetRef<eng::InputField>();
    eng::UiImage& preview = AvatarPreview(window, style, 478);
    // Shows "grusk", the same file that ProfilePictureSelection has as its default choice, so the
    // preview and the untouched picker agree.
    preview.sprite = OwnPicture(world, "grusk");
    form.SelectedImage = preview.gameObject().GetRef<eng::UiImage>();
    form.AvatarSelection = picker.gameObject().GetRef<ProfilePictureSelection>();
    // The picker's own object is its dialog layer. BuildOnlineScreens later reads this field to
    // hide it, so it must be set on every build.
    form.AvatarSelectionPanel = picker.gameObject().ref();
    eng::Button& choose =
        CreateLabelledButton(window, "Choose avatar", "avatar_choose", style, [ref] {
            if (auto* f = ref.get()) f->StartAvatarSelection();
        });
    PlaceFromTop(choose.gameObject(), 626, {420, 64});
    eng::Button& send = CreateLabelledButton(window, "Register", "register_button", style, [ref] {
        if (auto* f = ref.get()) f->RegisterClicked();
    });
    PlaceFromTop(send.gameObject(), 716, {420, 70});
    // Handed to the form so that it can reach its own button; the click above goes through the
    // form's ref and not through this field.
    form.RegisterButton = send.gameObject().GetRef<eng::Button>();
    CloseButton(world, window, style);
    FirstSelected(window, name.gameObject());
    return DialogLayer(window);
}

eng::GameObject& BuildProfile(eng::World& world, eng::GameObject& canvas,
                              const eng::UiStyle& style) {
    eng::GameObject& window = Dialog(canvas, "Profile", "profile_title", {1040, 960}, style);
    ProfilePictureSelection& picker = BuildPicker(world, canvas, style, "Profile avatar");
    auto& profile = DialogLayer(window).AddComponent<EditProfile>();
    auto ref = DialogLayer(window).GetRef<EditProfile>();
    eng::Text& email = CreateLabel(window, "Account", nullptr, style);
    PlaceFromTop(email.gameObject(), 96, {960, 56});
    profile.Email = email.gameObject().GetRef<eng::Text>();
    eng::InputField& name = Field(window, "Name", "register_name", 166, style);
    profile.Name = name.gameObject().GetRef<eng::InputField>();
    eng::UiImage& avatar = AvatarPreview(window, style, 246);
    profile.Avatar = avatar.gameObject().GetRef<eng::UiImage>();
    profile.SelectionPanel = picker.gameObject().GetRef<ProfilePictureSelection>();
    // The picker is opened directly, without going through EditProfile; the ref points to the
    // picker's layer, the object that has to become active.
    eng::Button& choose =
        CreateLabelledButton(window, "Choose avatar", "avatar_choose", style,
                             [&world, p = picker.gameObject().ref()] { Open(world, p); });
    PlaceFromTop(choose.gameObject(), 392, {420, 64});
    eng::Button& save = CreateLabelledButton(window, "Save", "profile_save", style, [ref, &world] {
        PlayClick(world);
        if (auto* p = ref.get()) p->Save();
    });
    PlaceFromTop(save.gameObject(), 470, {420, 64});
    // The steam link: its own small panel over the profile.
    auto& link = eng::ui::CreatePanel(window, "Link", style, style.panel);
    // A child of the profile's window and not a dialog of its own: it has no layer and no
    // UiScreen, so it needs its own close button.
    PlaceFromTop(link.gameObject(), 96, {960, 560});
    eng::Text& linkTitle = CreateLabel(link.gameObject(), "Link title", nullptr, style, 1.2f);
    linkTitle.color = style.accent;
    PlaceFromTop(linkTitle.gameObject(), 20, {900, 60});
    profile.LinkTitle = linkTitle.gameObject().GetRef<eng::Text>();
    eng::InputField& linkEmail =
        Field(link.gameObject(), "Link e-mail", "register_email", 110, style);
    eng::InputField& linkPassword =
        Field(link.gameObject(), "Link password", "register_password", 190, style, true);
    // Separate from the profile's Name and Email, because these belong to the account to be
    // linked, which may differ from the one shown.
    profile.LinkAccountName = linkEmail.gameObject().GetRef<eng::InputField>();
    profile.LinkAccountPassword = linkPassword.gameObject().GetRef<eng::InputField>();
    eng::Button& linkButton =
        CreateLabelledButton(link.gameObject(), "Link", "steam_link_button", style, [ref, &world] {
            PlayClick(world);
            if (auto* p = ref.get()) p->LinkAccounts();
        });
    PlaceFromTop(linkButton.gameObject(), 290, {420, 64});
    profile.LinkButton = linkButton.gameObject().GetRef<eng::Button>();
    eng::Button& linkClose =
        CreateLabelledButton(link.gameObject(), "Close link", "message_box_close", style,
                             [&world, l = link.gameObject().ref()] {
                                 PlayClick(world);
                                 if (auto* go = l.get()) go->SetActive(false);
                             });
    PlaceFromTop(linkClose.gameObject(), 370, {420, 64});
    eng::Text& busy = CreateLabel(link.gameObject(), "Busy", "online_leaderboards_loading", style);
    PlaceFromTop(busy.gameObject(), 460, {900, 56});
    // Starts hidden and is handed over as GlobalLoading. As a child of the link panel it can be
    // seen only while that panel is open.
    busy.gameObject().SetActive(false);
    profile.GlobalLoading = busy.gameObject().ref();
    profile.LinkContainer = link.gameObject().ref();
    // Built on the window under the link panel, so it is covered once its click has opened the
    // panel.
    eng::Button& openLink = CreateLabelledButton(window, "Steam", "steam_link_open", style,
                                                 [&world, l = link.gameObject().ref()] {
                                                     PlayClick(world);
                                                     if (auto* go = l.get()) go->SetActive(true);
                                                 });
    PlaceFromTop(openLink.gameObject(), 548, {420, 64});
    // This click goes straight to DeleteAccount; nothing is asked in between here.
    eng::Button& erase = CreateLabelledButton(window, "Delete account", "profile_delete_account",
                                              style, [ref, &world] {
                                                  PlayClick(world);
                                                  if (auto* p = ref.get()) p->DeleteAccount();
                                              });
    PlaceFromTop(erase.gameObject(), 626, {420, 64});
    CloseButton(world, window, style);
    FirstSelected(window, name.gameObject());
    // The panel over the profile comes last, so it is drawn over the profile's controls.
    link.gameObject().transform().SetSiblingIndex(
        static_cast<int>(window.transform().childCount()) - 1);
    // Hidden here because BuildOnlineScreens hides only the dialog layers; left active, the panel
    // would cover the profile at its first opening.
    link.gameObject().SetActive(false);
    return DialogLayer(window);
}

eng::GameObject& BuildPassword(eng::World& world, eng::GameObject& canvas,
                               const eng::UiStyle& style) {
    eng::GameObject& window = Dialog(canvas, "Password", "password_title", {960, 640}, style);
    auto& form = DialogLayer(window).AddComponent<PasswordChange>();
    auto ref = DialogLayer(window).GetRef<PasswordChange>();
    // All three fields are of the password type, and none is filled in advance.
    eng::InputField& old = Field(window, "Old", "password_old", 96, style, true);
    eng::InputField& fresh = Field(window, "New", "password_new", 176, style, true);
    eng::InputField& again = Field(window, "Again", "password_new_confirm", 256, style, true);
    form.OldPassword = old.gameObject().GetRef<eng::InputField>();
    form.NewPassword = fresh.gameObject().GetRef<eng::InputField>();
    form.NewPasswordConfirm = again.gameObject().GetRef<eng::InputField>();
    eng::Button& change =
        CreateLabelledButton(window, "Change", "password_change_button", style, [ref] {
            if (auto* f = ref.get()) f->ChangePasswordClicked();
        });
    PlaceFromTop(change.gameObject(), 356, {420, 70});
    CloseButton(world, window, style);
    // Focus starts on the old password, the first field from the top.
    FirstSelected(window, old.gameObject());
    return DialogLayer(window);
}

}  // namespace

// Call once per canvas: each call builds a whole new set of windows. The refs returned are the
// dialog layers, all hidden, so activating one opens that screen.
OnlineScreenRefs BuildOnlineScreens(eng::World& world, eng::GameObject& canvas,
                                    const eng::UiStyle& style) {
    // Comes first, because the builders below ask for the avatar storage and the board screen
    // looks for the social object by its tag.
    SocialControls::Ensure(world);
    OnlineScreenRefs refs;
    // Made in the order they open over each other: the hub first, a score's details over
    // the boards, each picker over its form.
    eng::GameObject& hub = Dialog(canvas, "Online hub", "online_title", {760, 620}, style);
    eng::GameObject& boards =
        Dialog(canvas, "Leaderboards", "online_leaderboards_title", {1280, 940}, style);
    // Made between the two steps of the leaderboards: after their window, so the details are drawn
    // over it, but before their content, which needs a reference to the details.
    OnlineScoreDetails& details = BuildDetails(world, canvas, style);
    refs.details = details.gameObject().ref();
    refs.leaderboards = BuildLeaderboards(world, boards, style, details).ref();
    refs.registration = BuildRegistration(world, canvas, style).ref();
    refs.profile = BuildProfile(world, canvas, style).ref();
    refs.password = BuildPassword(world, canvas, style).ref();

    struct Entry {
        const char* name;
        const char* field;
        eng::ObjectRef target;
        bool signedInOnly;
    };
    // The targets are copied out of refs here, so all the screens have to be built before this
    // table.
    const Entry entries[] = {
        {"Leaderboards", "online_leaderboards_title", refs.leaderboards, false},
        {"Register", "register_title", refs.registration, false},
        {"Profile", "profile_title", refs.profile, true},
        {"Password", "password_title", refs.password, true},
    };
    std::vector<eng::Button*> buttons;
    for (const Entry& e : entries) {
        eng::Button& b = CreateLabelledButton(hub, e.name, e.field, style,
                                              [&world, t = e.target] { Open(world, t); });
        // The disabler goes on the button's own object and points at that button, so Profile and
        // Password follow the sign-in state while the hub stays open.
        if (e.signedInOnly)
            b.gameObject().AddComponent<ButtonDisablerWhenLoggedOut>().button =
                b.gameObject().GetRef<eng::Button>();
        buttons.push_back(&b);
    }
    buttons.push_back(&CreateLabelledButton(hub, "Close", "message_box_close", style,
                                            [&world, l = DialogLayer(hub).ref()] {
                                                PlayClick(world);
                                                if (auto* go = l.get()) go->SetActive(false);
                                            }));
    // Five buttons of 70 with four gaps of 14 take 406, so from 100 the stack ends at 506 in a
    // window 620 high. One more entry would still fit, at 590.
    StackButtons(buttons, 100, {480, 70}, 14);
    FirstSelected(hub, buttons.front()->gameObject());
    refs.hub = DialogLayer(hub).ref();
    std::vector<eng::ObjectRef> layers{refs.hub,          refs.leaderboards, refs.details,
                                       refs.registration, refs.profile,      refs.password};
    // The two pickers are not in OnlineScreenRefs, so their layers are fetched from the forms. A
    // new dialog has to be added to this list as well, or it stays open from the start.
    if (auto* form = refs.registration.get()->GetComponent<RegisterProfile>())
        layers.push_back(form->AvatarSelectionPanel);
    if (auto* profile = refs.profile.get()->GetComponent<EditProfile>())
        layers.push_back(profile->SelectionPanel.get()->gameObject().ref());
    // Hidden only now, after every builder has finished with its active widgets.
    for (const eng::ObjectRef& layer : layers)
        if (eng::GameObject* go = layer.get()) go->SetActive(false);
    return refs;
}

// May be called repeatedly: the handler sits on the social object, which is made if absent, and an
// existing handler is left untouched.
void EnsureDiscordPresence(eng::World& world) {
    eng::GameObject& social = SocialControls::Ensure(world).gameObject();
    if (social.GetComponent<DiscordHandler>()) return;
    auto& handler = social.AddComponent<DiscordHandler>();
    handler.grusk = [&world]() -> std::optional<DiscordHandler::GruskFacts> {
        // Searches the world each time the handler asks, so a game that starts or ends later is
        // noticed. Without a shapes manager, game manager or monster there are no facts at all.
        ShapesManager* sm = world.FindObjectOfType<ShapesManager>();
        if (!sm || !sm->gameManager || !sm->monster) return std::nullopt;
        auto* prefs = world.TryGet<eng::Prefs>();
        // A missing preference store and a missing "NAME" both give an empty name, while level and
        // class are still reported.
        return DiscordHandler::GruskFacts{prefs ? prefs->GetString("NAME", "") : std::string(),
                                          sm->monster->Level, sm->monster->MonsterClassID};
    };
}

}  // namespace grusk
