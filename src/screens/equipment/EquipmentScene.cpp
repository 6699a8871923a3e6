// The equipment scene's objects: three columns (the class; the weapon, armour and off-hand;
// the name, the extras and Start), the slot machine, power-up, haul and fortune dialogs,
// and the message box, in the menus' panel look.
#include <chrono>

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "progression/Unlockables.h"
#include "scene/SpriteManager.h"
#include "screens/WaveBreakDialogs.h"
#include "screens/equipment/EquipmentParts.h"
#include "screens/equipment/EquipmentScreen.h"
#include "screens/equipment/SlotMachineView.h"
#include "screens/equipment/UnlockablesScreen.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/MainMenu.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/ManagerCreation.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/MessageBoxView.h"

namespace grusk {

using Equipment::Group;

namespace {

// The channels are written as byte values over 255 because the colour takes fractions from 0 to 1:
// 0x1c is 28, and 28 / 255 is about 0.11. BuildMenuSceneBase gives this colour to the camera, so
// scenes built on that base share it.
constexpr eng::Color kEquipmentBackdrop{0x1c / 255.0f, 0x17 / 255.0f, 0x22 / 255.0f, 1};

// Hangs an object from the middle of its parent's top edge: x runs from the centre line and y goes
// negative downwards. A label at {0, -16} sized {560, 50} covers x from -280 to 280 and y from -16
// to -66, so the next item below should start at -66 or lower.
void Place(eng::GameObject& o, eng::Vec2 pos, eng::Vec2 size) {
    auto* rt = eng::RectTransform::Of(o);
    // Both anchors sit on one point, so the size delta set below is the object's full size and
    // does not change with the parent's.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
}

// Makes a text placed by `Place`. With a `field` the words are looked up once, here; a null
// `field` leaves the text empty for a component that fills it later. The text is returned so that
// the caller can colour it or keep a Ref to it.
eng::Text& Label(eng::GameObject& parent, const char* name, const char* field,
                 const eng::UiStyle& style, eng::Vec2 pos, eng::Vec2 size, float fontSize,
                 eng::TextAnchor anchor = eng::TextAnchor::UpperLeft) {
    eng::Text& t =
        eng::ui::CreateText(parent, name, field ? i18n::GetByProperty(field) : "", style, anchor);
    t.style.fontSize = fontSize;
    // Some labels lie on buttons, such as the chest's countdown and the quest's title; they must
    // let the press through to the button beneath.
    t.raycastTarget = false;
    Place(t.gameObject(), pos, size);
    return t;
}

/// A choice button with its picture, its lock mark and the overlay that explains a disabled
/// one.
EquipmentSelection::ChoiceButton ChoiceButton(eng::GameObject& parent, const std::string& name,
                                              const std::string& label, const eng::UiStyle& style,
                                              eng::Vec2 pos, eng::Vec2 size) {
    EquipmentSelection::ChoiceButton view;
    eng::Button& b = eng::ui::CreateButton(parent, name, "", style);
    Place(b.gameObject(), pos, size);
    // The label is fetched before the lock's "?" is created below, while the button holds no other
    // text made here.
    if (auto* text = b.gameObject().GetComponentInChildren<eng::Text>()) {
        text->text = label;
        text->style.fontSize = 22;
        auto* rt = eng::RectTransform::Of(text->gameObject());
        // The left inset equals the button's height, which leaves a square for the picture. On a
        // button 110 high the picture covers 6 to 104 and the words start at 110.
        rt->Stretch({size.y, 0}, {0, 0});
        text->style.alignment = eng::TextAnchor::MiddleLeft;
    }
    auto& icon = eng::ui::CreatePanel(b.gameObject(), "Picture", eng::UiStyle{}, {1, 1, 1, 1});
    auto* ir = eng::RectTransform::Of(icon.gameObject());
    ir->SetAnchors({0, 0.5f}, {0, 0.5f});
    ir->SetPivot({0, 0.5f});
    // Six units of margin above and below: a button 76 high gets a picture of 64 by 64.
    ir->SetSizeDelta({size.y - 12, size.y - 12});
    ir->SetAnchoredPosition({6, 0});
    icon.raycastTarget = false;
    // The picture starts hidden and without a sprite; `view.icon` lets the holder of the view fill
    // and show it.
    icon.gameObject().SetActive(false);
    view.icon = icon.gameObject().GetRef<eng::UiImage>();
    // The lock mark: a small dark tag in the corner.
    auto& lock = eng::ui::CreatePanel(b.gameObject(), "Lock", style, {0.1f, 0.08f, 0.1f, 0.9f});
    auto* lr = eng::RectTransform::Of(lock.gameObject());
    lr->SetAnchors({1, 1}, {1, 1});
    // The pivot is the same corner as the anchor, so the offset below is simply a gap of 4 from
    // the button's top and right edges.
    lr->SetPivot({1, 1});
    lr->SetSizeDelta({44, 44});
    lr->SetAnchoredPosition({-4, -4});
    // A press on the tag has to reach what lies under it, not stop at the mark.
    lock.raycastTarget = false;
    eng::Text& mark = eng::ui::CreateText(lock.gameObject(), "Mark", "?", style);
    mark.color = style.accent;
    mark.raycastTarget = false;
    eng::RectTransform::Of(mark.gameObject())->Stretch();
    view.lockMark = lock.gameObject().ref();
    // A disabled button takes no press; the overlay on top of it explains why.
    auto& overlay =
        eng::ui::CreatePanel(b.gameObject(), "Why not", eng::UiStyle{}, {0, 0, 0, 0.35f});
    // The overlay is created after the label, the picture and the lock and covers the whole
    // button, so while it is active it takes the press in the button's place.
    eng::RectTransform::Of(overlay.gameObject())->Stretch();
    auto& why = overlay.gameObject().AddComponent<eng::Button>();
    // Keys and pads skip the overlay, and it does not change its look when pointed at; it serves
    // only as a surface to press for the explanation.
    why.navigation.mode = eng::Navigation::Mode::None;
    why.transition = eng::Selectable::Transition::None;
    // A choice starts out enabled; activating the overlay through `view.overlay` is what puts the
    // explanation in reach.
    overlay.gameObject().SetActive(false);
    view.overlay = overlay.gameObject().ref();
    view.button = b.gameObject().GetRef<eng::Button>();
    return view;
}

// A translated button placed by `Place`. An empty `onClick` is passed where the handler needs a
// component that sits on the button itself, as with the chest, the cookie and the quest; those add
// their listener once the component exists.
eng::Button& Action(eng::GameObject& parent, const char* name, const char* field,
                    const eng::UiStyle& style, eng::Vec2 pos, eng::Vec2 size,
                    std::function<void()> onClick) {
    eng::Button& b = CreateLabelledButton(parent, name, field, style, std::move(onClick));
    Place(b.gameObject(), pos, size);
    return b;
}

// Only the size is set: the position comes from EquipmentFitting, which must be given the same
// column size.
eng::GameObject& Column(eng::GameObject& parent, const char* name, const eng::UiStyle& style,
                        eng::Vec2 size) {
    auto& c = eng::ui::CreatePanel(parent, name, style, style.panel);
    auto* rt = eng::RectTransform::Of(c.gameObject());
    rt->SetSizeDelta(size);
    return c.gameObject();
}

// Builds the slot machine's dialog and leaves it hidden. The buttons drive SlotMachineView, the
// view gets Refs to the parts it has to change, and the screen learns of the window through
// `slotMachineDialog`. The handlers hold Refs and test them on use, so one that outlives its
// target does nothing.
void BuildSlotMachine(eng::GameObject& canvas, EquipmentSelection& screen,
                      const eng::UiStyle& style, eng::World& world, const MenuSounds& sounds) {
    auto screenRef = screen.gameObject().GetRef<EquipmentSelection>();
    eng::GameObject& window =
        CreateDialog(canvas, "Slot machine", "equipment_buff_machine", {900, 500}, style, {});
    auto& view = window.AddComponent<SlotMachineView>();
    view.sounds = sounds;
    view.prefs = world.TryGet<eng::Prefs>();
    view.floatParent = window.ref();
    // The view closes itself through the screen, by the same call as the Close button, so both
    // ways out run the same HideBuffMachine.
    view.close = [screenRef] {
        if (auto* s = screenRef.get()) s->HideBuffMachine();
    };
    auto viewRef = window.GetRef<SlotMachineView>();
    // The cancel handler belongs to the dialog's layer, not to the window. It goes to the view's
    // Cancel and does not hide the dialog directly, so the view decides what a cancel does.
    if (auto* ui = DialogLayer(window).GetComponent<eng::UiScreen>())
        ui->onCancel = [viewRef] {
            if (auto* v = viewRef.get()) v->Cancel();
        };
    auto* sprites = world.TryGet<SpriteManager>();
    // The index is the machine's symbol number, so the order must follow the machine's symbols,
    // and there must be at least `kSymbols` entries or the lookup below reads past the end.
    static constexpr const char* kSymbolPictures[] = {"Skills/levelup_bonus_fez_add_5",
                                                      "Tiles/Legacy/chest",
                                                      "Tiles/Legacy/shield",
                                                      "Tiles/Legacy/coin",
                                                      "Tiles/Legacy/potion",
                                                      "Tiles/Legacy/sword",
                                                      "Tiles/Legacy/diamond"};
    const float entry = 150;
    for (int r = 0; r < Machine::kReels; ++r) {
        auto& slot = view.slots[static_cast<size_t>(r)];
        // Each reel gets 0.35 more than the one to its left: 0.8, 1.15 and 1.5 for reels 0, 1 and
        // 2.
        slot.FullSpeedTime = 0.8f + 0.35f * static_cast<float>(r);
        // Converts the reel's own units into layout units, so that one ElementHeight comes out as
        // exactly one 150-high entry. The frame's height below uses the same scale and has to stay
        // in step with it.
        slot.scale = entry / slot.reel.ElementHeight;
        auto& frame = eng::ui::CreatePanel(window, "Reel " + std::to_string(r), style,
                                           {0.95f, 0.9f, 0.8f, 1});
        // Reel 1 is the middle one: reels 0, 1 and 2 stand at x -240, 0 and 240, and a width of
        // 210 leaves 30 between them.
        Place(frame.gameObject(), {(static_cast<float>(r) - 1) * 240, -110},
              {210, slot.reel.reelHeight * slot.scale});
        // The strip is much taller than the frame; the mask cuts off what lies outside it.
        frame.gameObject().AddComponent<eng::RectMask2D>();
        auto& strip = eng::ui::CreateRect(frame.gameObject(), "Strip");
        auto* sr = eng::RectTransform::Of(strip);
        // The strip hangs from the frame's top edge, so moving it up or down brings other entries
        // into the frame.
        sr->SetAnchors({0.5f, 1}, {0.5f, 1});
        sr->SetPivot({0.5f, 1});
        // Two entries more than there are symbols: the last symbol is repeated above the first,
        // and the first below the last, so the strip can wrap round without showing a gap.
        sr->SetSizeDelta({200, entry * (Machine::kSymbols + 2)});
        for (int e = 0; e < Machine::kSymbols + 2; ++e) {
            // Shifts the entries by one and wraps. With 7 symbols, entry 0 shows symbol 6, entry 1
            // shows 0, entry 7 shows 6 and entry 8 shows 0 again. Adding `kSymbols` first keeps
            // entry 0 from giving a negative index.
            const int symbol = (e + Machine::kSymbols - 1) % Machine::kSymbols;
            auto& pic = eng::ui::CreatePanel(strip, "Slot", eng::UiStyle{}, {1, 1, 1, 1});
            // A picture of 130 centred in its 150-high entry, with 10 above and 10 below: entry 1
            // starts at -160 and ends at -290, inside -150 to -300.
            Place(pic.gameObject(), {0, -entry * static_cast<float>(e) - 10},
                  {entry - 20, entry - 20});
            pic.raycastTarget = false;
            // Without a sprite manager or its loader the entries stay plain white panels and the
            // machine is still built.
            if (sprites && sprites->load) pic.sprite = sprites->load(kSymbolPictures[symbol]);
        }
        slot.window = frame.gameObject().ref();
        slot.strip = strip.ref();
    }
    view.spinsLeftLabel = Label(window, "Spins left", nullptr, style, {0, -330}, {600, 40}, 26,
                                eng::TextAnchor::MiddleCenter)
                              .gameObject()
                              .GetRef<eng::Text>();
    auto vr = window.GetRef<SlotMachineView>();
    eng::Button& spin =
        Action(window, "Spin", "equipment_spin", style, {-300, -400}, {260, 70}, [vr] {
            if (auto* v = vr.get()) v->StartMachine();
        });
    // Skip takes exactly Spin's place, so only one of the two should be visible at a time. It
    // starts hidden, and the view holds Refs to both.
    eng::Button& skip =
        Action(window, "Skip", "equipment_skip", style, {-300, -400}, {260, 70}, [vr] {
            if (auto* v = vr.get()) v->SkipRotation();
        });
    skip.gameObject().SetActive(false);
    // Its label counts the spins: the machine words it, so it is no translated label.
    eng::Button& all = eng::ui::CreateButton(window, "Spin all", "", style);
    Place(all.gameObject(), {0, -400}, {260, 70});
    all.onClick.AddListener([vr] {
        if (auto* v = vr.get()) v->FastStartMachine();
    });
    eng::Button& close = Action(window, "Close", "equipment_close", style, {300, -400}, {260, 70},
                                [screenRef, sounds] {
                                    sounds.Click();
                                    if (auto* s = screenRef.get()) s->HideBuffMachine();
                                });
    view.startButton = spin.gameObject().GetRef<eng::Button>();
    view.skipButton = skip.gameObject().GetRef<eng::Button>();
    view.spinAllButton = all.gameObject().GetRef<eng::Button>();
    view.closeButton = close.gameObject().GetRef<eng::Button>();
    if (auto* t = all.gameObject().GetComponentInChildren<eng::Text>())
        view.spinAllLabel = t->gameObject().GetRef<eng::Text>();
    view.bonusList = Label(window, "Bonuses", nullptr, style, {0, -490}, {820, 300}, 24)
                         .gameObject()
                         .GetRef<eng::Text>();
    screen.slotMachineDialog = window.ref();
    // It is the layer that is switched off, not the window, so code that opens the dialog has to
    // activate the layer.
    DialogLayer(window).SetActive(false);
}

}  // namespace

// The sounds of a menu scene. The audio manager is looked up at each call, so the set can be made
// before one exists, and without one the calls are silent. The callbacks hold the world by
// reference and must not outlive it. `startMusic` is left unset for the scene to fill.
MenuSounds GameMenuSounds(eng::World& w) {
    MenuSounds sounds;
    sounds.click = [&w] {
        if (auto* audio = w.TryGet<AudioManager>()) audio->PlayRandomClickSound();
    };
    sounds.ui = [&w](SoundEffects effect) {
        if (auto* audio = w.TryGet<AudioManager>()) audio->PlayRandomUISound(effect, 1.0f);
    };
    return sounds;
}

// The ground a menu scene stands on: managers, camera, UI and a canvas with its focus frame. The
// caller fills the returned canvas and then calls BuildMenuSceneTop, which needs the scene's first
// button to exist.
eng::GameObject& BuildMenuSceneBase(eng::World& world, const char* canvasName) {
    // The world may already hold one, for instance from an earlier menu scene, so it is added only
    // when missing.
    if (!world.TryGet<CloseOnEscape>()) world.Emplace<CloseOnEscape>();
    // The two lists are parallel: a manager's name in the first goes with the tag at the same
    // position in the second. Adding a manager means adding to both, in the same place.
    world.CreateObject("ManagerCreation")
        .AddComponent<ManagerCreation>(
            std::vector<std::string>{"i18n", "SpriteManager", "AudioManager"},
            std::vector<std::string>{i18n::kTag, "SpriteManager", AudioManager::kTag});
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>().backgroundColor = kEquipmentBackdrop;
    cam.transform().SetPosition({0, 0, -10});
    eng::ui::Install(world);
    eng::GameObject& canvas =
        eng::ui::CreateCanvas(world, canvasName, {1920, 1080}, 0.5f).gameObject();
    AddFocusFrame(canvas);
    return canvas;
}

// Finishes a menu scene with the message box and pad support. Call it last: `firstFocus` has to
// point to something already built.
void BuildMenuSceneTop(eng::World& world, eng::ObjectRef firstFocus) {
    // The message box gets a canvas of its own, apart from the scene's canvas and dialogs, and so
    // needs its own focus frame too.
    eng::GameObject& boxCanvas =
        eng::ui::CreateCanvas(world, "Message Canvas", {1920, 1080}, 0.5f, 30).gameObject();
    BuildMessageBox(boxCanvas, GameStyle());
    AddFocusFrame(boxCanvas);
    auto& pads = world.CreateObject("Controller support");
    pads.AddComponent<DPad>().prefs = world.TryGet<eng::Prefs>();
    // `firstFocus` is where a pad starts when nothing is selected.
    pads.AddComponent<MainMenuControllerSupport>().objectToSelectIfNoneSelected = firstFocus;
}

// Builds the whole scene in one pass: the base, the screen component, the three columns, the
// dialogs, then the top. The order matters, because the dialogs are wired to components made with
// the columns, and the chest's and cookie's dialog fields stay unset until their dialogs are built
// near the end.
void BuildEquipmentScene(eng::World& world, MenuSounds sounds) {
    eng::GameObject& canvas = BuildMenuSceneBase(world, "Equipment Canvas");
    const eng::UiStyle style = GameStyle();
    eng::Prefs* prefs = world.TryGet<eng::Prefs>();
    const eng::FileSystem* files = world.TryGet<eng::FileSystem>();

    auto& screenObject = world.CreateObject("Equipment");
    auto& screen = screenObject.AddComponent<EquipmentSelection>();
    screen.sounds = sounds;
    screen.prefs = prefs;
    screen.ownedUnlockables = std::make_shared<Unlockables>(prefs);
    // The unlockables must be loaded before the chest asks further down which blueprints are
    // bought.
    screen.ownedUnlockables->loadAllUnlockables();
    // A plain pointer into the object that `ownedUnlockables` keeps alive. The quest offer is
    // given the same pointer, so the owner must not be replaced while either is in use.
    screen.unlockables = screen.ownedUnlockables.get();
    screen.selectedColor = style.accent;
    // The message box itself is only built at the end, by BuildMenuSceneTop, so this must not be
    // called while the scene is still being built.
    screen.showMessage = [](const std::string& title, const std::string& text,
                            std::shared_ptr<eng::Sprite> picture) {
        MessageBox::ShowText(title, text, std::move(picture));
    };
    auto ref = screenObject.GetRef<EquipmentSelection>();
    // Turns a function on the screen into a click handler that does nothing once the screen is
    // gone. It plays no click sound; a handler that wants one calls it itself.
    auto act = [ref](auto fn) {
        return [ref, fn] {
            if (EquipmentSelection* s = ref.get()) fn(*s);
        };
    };

    auto& layout = eng::ui::CreateRect(canvas, "Layout");
    auto& fitting = layout.AddComponent<EquipmentFitting>();
    const eng::Vec2 col{600, 980};
    // Must equal the size the columns are built with, since the fitting works out scale and
    // positions from it.
    fitting.columnSize = col;

    // The class.
    eng::GameObject& classes = Column(layout, "Class column", style, col);
    Label(classes, "Class header", "equipment_class", style, {0, -16}, {560, 50}, 34,
          eng::TextAnchor::MiddleCenter)
        .color = style.accent;
    // A view's position in this list is its option's index, the number ExplainDisabled receives,
    // so views must be added in the order of the options.
    auto& classViews = screen.groups[static_cast<size_t>(Group::Class)];
    const auto classOptions = Equipment::Options(Group::Class);
    for (size_t i = 0; i < classOptions.size(); ++i) {
        // Even indexes go left and odd ones right, and i / 2 is the row: index 3 lands at x 140, y
        // -200. Six classes fill three rows ending at -430, just above the class name at -460.
        const float x = (i % 2 == 0) ? -140 : 140;
        const float y = -80 - 120 * static_cast<float>(i / 2);
        // A string of its own, which the click handler copies, so the handler does not depend on
        // the option list made here.
        const std::string key(classOptions[i].value);
        auto view = ChoiceButton(classes, key, ClassName(key), style, {x, y}, {270, 110});
        if (auto* b = view.button.get())
            b->onClick.AddListener([ref, key] {
                if (EquipmentSelection* s = ref.get()) {
                    s->sounds.Click();
                    s->SetClassTo(key);
                }
            });
        // The overlay has its own listener, because the button beneath receives no press while the
        // overlay is shown.
        if (auto* o = view.overlay.get())
            o->GetComponent<eng::Button>()->onClick.AddListener(
                act([i](EquipmentSelection& s) { s.ExplainDisabled(Group::Class, i); }));
        classViews.push_back(view);
    }
    screen.classTitle = Label(classes, "Class name", nullptr, style, {0, -460}, {560, 50}, 32)
                            .gameObject()
                            .GetRef<eng::Text>();
    screen.classDescription =
        Label(classes, "Class description", nullptr, style, {0, -515}, {560, 260}, 24)
            .gameObject()
            .GetRef<eng::Text>();
    eng::Button& powerups =
        Action(classes, "Power-ups", "equipment_show_powerups", style, {0, -880}, {520, 70},
               act([](EquipmentSelection& s) { s.ShowPossiblePowerups(); }));

    // The weapon, the armour and the off-hand.
    eng::GameObject& gear = Column(layout, "Equipment column", style, col);
    Label(gear, "Gear header", "equipment_start_equipment", style, {0, -16}, {560, 50}, 34,
          eng::TextAnchor::MiddleCenter)
        .color = style.accent;
    // One row per group: where its block starts and which of the screen's fields receive its title
    // and description. The pointers into `screen` are used only by the loop below.
    struct GroupPlace {
        Group group;
        const char* header;
        float top;
        eng::Ref<eng::Text>* title;
        // The tops are fixed by hand to fit the number of rows. Six weapons take three rows: -70 -
        // 40 - 252 puts the title at -362, and the description ends at -466, just above the armour
        // at -470. Another row means moving the blocks below.
        eng::Ref<eng::Text>* description;
    } places[] = {
        {Group::Weapon, "equipment_weapon", -70, &screen.weaponTitle, &screen.weaponDescription},
        {Group::Armor, "equipment_armor", -470, &screen.armorTitle, &screen.armorDescription},
        {Group::Offhand, "equipment_offhand", -710, &screen.offhandTitle,
         &screen.offhandDescription},
    };
    for (const GroupPlace& p : places) {
        Label(gear, p.header, p.header, style, {0, p.top}, {560, 36}, 26).color = style.accent;
        const auto options = Equipment::Options(p.group);
        auto& views = screen.groups[static_cast<size_t>(p.group)];
        for (size_t i = 0; i < options.size(); ++i) {
            const float x = (i % 2 == 0) ? -140 : 140;
            // The header takes the first 40 units and each row 84, for buttons 76 high: weapon
            // index 3 sits in the second row at -70 - 40 - 84 = -194.
            const float y = p.top - 40 - 84 * static_cast<float>(i / 2);
            const std::string value(options[i].value);
            // The label stays empty here; the loop over the family names fills it after the groups
            // are built.
            auto view = ChoiceButton(gear, value, "", style, {x, y}, {270, 76});
            // Copies for the handlers, which run long after `p` and `i` are gone.
            const Group g = p.group;
            const int index = static_cast<int>(i);
            if (auto* b = view.button.get())
                b->onClick.AddListener([ref, g, index] {
                    EquipmentSelection* s = ref.get();
                    if (!s) return;
                    s->sounds.Click();
                    // Gear is set by its index in the option list, unlike the class, which is set
                    // by its key.
                    if (g == Group::Weapon) s->SetWeaponTo(index);
                    if (g == Group::Armor) s->SetArmorTo(index);
                    if (g == Group::Offhand) s->SetOffhandTo(index);
                });
            if (auto* o = view.overlay.get())
                o->GetComponent<eng::Button>()->onClick.AddListener(
                    act([g, i](EquipmentSelection& s) { s.ExplainDisabled(g, i); }));
            views.push_back(view);
        }
        // Adding 1 before halving rounds up, so a half-filled last row counts as a row: five
        // options take three rows, not two.
        const float below = p.top - 40 - 84 * static_cast<float>((options.size() + 1) / 2);
        *p.title = Label(gear, "Title", nullptr, style, {0, below}, {560, 34}, 24)
                       .gameObject()
                       .GetRef<eng::Text>();
        *p.description = Label(gear, "Description", nullptr, style, {0, below - 34}, {560, 70}, 20)
                             .gameObject()
                             .GetRef<eng::Text>();
    }
    // The family names on the buttons.
    for (Group g : {Group::Weapon, Group::Armor, Group::Offhand}) {
        const auto options = Equipment::Options(g);
        auto& views = screen.groups[static_cast<size_t>(g)];
        // Keyed by the option's value, not its position, so reordering the options does no harm. A
        // value missing from this table leaves its button without words.
        static constexpr std::pair<std::string_view, const char*> kNames[] = {
            {"CLUBS", "unlockable_clubs_title"},     {"AXES", "unlockable_axes_title"},
            {"SPEARS", "unlockable_polearms_title"}, {"DAGGERS", "unlockable_daggers_title"},
            {"SWORDS", "unlockable_swords_title"},   {"STAFFS", "unlockable_staffs_title"},
            {"METAL", "armor_metal_title"},          {"MAGICIAN", "unlockable_mage_clothes_title"},
            {"SHIELD", "tile_name_shield"},          {"WEAPON", "unlockable_ambidextrous_title"}};
        // `views` and `options` run in parallel. By now the buttons also hold the lock's "?", so
        // this relies on the label, which was created first, being the text that is found.
        for (size_t i = 0; i < views.size(); ++i)
            if (auto* b = views[i].button.get())
                if (auto* t = b->gameObject().GetComponentInChildren<eng::Text>())
                    for (const auto& [v, field] : kNames)
                        if (v == options[i].value) t->text = i18n::GetByProperty(field);
    }

    // The name, the extras and Start.
    eng::GameObject& start = Column(layout, "Start column", style, col);
    Label(start, "Name header", "equipment_name_label", style, {0, -16}, {560, 40}, 26).color =
        style.accent;
    screen.nameText =
        Label(start, "Name", nullptr, style, {0, -56}, {560, 50}, 34, eng::TextAnchor::MiddleCenter)
            .gameObject()
            .GetRef<eng::Text>();
    eng::Button& newName = Action(start, "New name", "equipment_new_name", style, {-140, -116},
                                  {260, 64}, act([](EquipmentSelection& s) {
                                      s.sounds.Click();
                                      s.NewName();
                                  }));
    eng::Button& randomize = Action(start, "Randomize", "equipment_randomize", style, {140, -116},
                                    {260, 64}, act([](EquipmentSelection& s) { s.Randomize(); }));
    screen.fezText =
        Label(start, "Fez", nullptr, style, {0, -200}, {560, 40}, 26, eng::TextAnchor::MiddleCenter)
            .gameObject()
            .GetRef<eng::Text>();
    eng::Button& machine =
        Action(start, "Slot machine", "equipment_try_your_luck", style, {0, -244}, {520, 70},
               act([](EquipmentSelection& s) { s.ShowBuffMachine(); }));
    screen.slotMachineButton = machine.gameObject().GetRef<eng::Button>();

    // The scavengers' chest: every Vigrun starts from this screen, so a player between runs
    // meets it here.
    eng::Button& chestButton =
        Action(start, "Scavenger chest", "scavenger_chest", style, {-140, -340}, {260, 150}, {});
    auto& chest = chestButton.gameObject().AddComponent<ScavengerChest>();
    chest.sounds = sounds;
    chest.prefs = prefs;
    chest.files = files;
    // Read once, while the scene is built: a blueprint bought later counts for the chest when the
    // scene is built again.
    chest.moreFezes = screen.unlockables->hasUnlocked(CaveUpgrades::BonusType::SCAVENGE_MORE_FEZES);
    chest.higherFrequency =
        screen.unlockables->hasUnlocked(CaveUpgrades::BonusType::SCAVENGE_HIGHER_FREQUENCY);
    chest.button = chestButton.gameObject().GetRef<eng::Button>();
    auto& chestPicture =
        eng::ui::CreatePanel(chestButton.gameObject(), "Chest", eng::UiStyle{}, {1, 1, 1, 1});
    Place(chestPicture.gameObject(), {0, -8}, {84, 84});
    chestPicture.raycastTarget = false;
    if (auto* sprites = world.TryGet<SpriteManager>(); sprites && sprites->load)
        chestPicture.sprite = sprites->load("Tiles/Legacy/chest");
    chest.chestImage = chestPicture.gameObject().GetRef<eng::UiImage>();
    auto chestRef = chestButton.gameObject().GetRef<ScavengerChest>();
    chestButton.onClick.AddListener([chestRef] {
        if (auto* c = chestRef.get()) c->Collect();
    });
    // Keeps the button's own words in a band at the bottom, below the picture, which ends at 92 of
    // the button's 150. It has to run before the countdown is added, while the label is still the
    // button's only text.
    if (auto* label = chestButton.gameObject().GetComponentInChildren<eng::Text>())
        eng::RectTransform::Of(label->gameObject())->Stretch({0, 6}, {0, 100});
    // The countdown lies across the middle of the picture: 28 + 22 and 8 + 42 both give a centre
    // 50 below the top edge.
    chest.timer = Label(chestButton.gameObject(), "Countdown", nullptr, style, {0, -28}, {250, 44},
                        26, eng::TextAnchor::MiddleCenter)
                      .gameObject()
                      .GetRef<eng::Text>();

    eng::Button& cookie = Action(start, "Fortune cookie", "fortune_cookie_button", style,
                                 {140, -340}, {260, 150}, {});
    auto& cookies = cookie.gameObject().AddComponent<FortuneCookieButton>();
    cookies.sounds = sounds;
    cookies.files = files;
    auto cookieRef = cookie.gameObject().GetRef<FortuneCookieButton>();
    cookie.onClick.AddListener([cookieRef] {
        if (auto* c = cookieRef.get()) c->ShowCookie();
    });

    // Kept until the end of the build, when the slot machine's view is given this text to write
    // to.
    eng::Text& bonusList = Label(start, "Start bonuses", nullptr, style, {0, -510}, {560, 110}, 22);
    // The quest for the Vigrun: its title and description, or the call to choose one; a
    // press opens the offer either way.
    eng::Button& questButton =
        Action(start, "Quest", "equipment_quest_choose", style, {0, -630}, {520, 136}, {});
    auto& quest = questButton.gameObject().AddComponent<StoredQuestPanel>();
    quest.prefs = prefs;
    // The button's own label serves as the call to choose a quest, so the panel can swap it with
    // the stored quest's texts.
    if (auto* label = questButton.gameObject().GetComponentInChildren<eng::Text>())
        quest.panelNewVigrun = label->gameObject().ref();
    // Covers the whole button and groups the title and description, so the two can be shown or
    // hidden together.
    eng::GameObject& stored = eng::ui::CreateRect(questButton.gameObject(), "Stored quest");
    eng::RectTransform::Of(stored)->Stretch();
    quest.panelDescription = stored.ref();
    eng::Text& questTitle = Label(stored, "Title", nullptr, style, {0, -6}, {500, 36}, 26,
                                  eng::TextAnchor::MiddleCenter);
    questTitle.color = style.accent;
    quest.title = questTitle.gameObject().GetRef<eng::Text>();
    eng::Text& questText = Label(stored, "Description", nullptr, style, {0, -44}, {500, 88}, 19,
                                 eng::TextAnchor::UpperCenter);
    questText.style.wrap = true;
    quest.description = questText.gameObject().GetRef<eng::Text>();
    auto questRef = questButton.gameObject().GetRef<StoredQuestPanel>();
    // Lets the screen ask whether a quest is stored without knowing the panel. The answer is no
    // when the panel is gone or holds no quest.
    screen.questSelected = [questRef] {
        const StoredQuestPanel* q = questRef.get();
        return q && q->SelectedQuest;
    };
    eng::Button& startGame = Action(start, "Start", "equipment_start", style, {0, -780}, {520, 90},
                                    act([](EquipmentSelection& s) { s.StartGame(); }));
    if (auto* t = startGame.gameObject().GetComponentInChildren<eng::Text>())
        t->style.fontSize = 38;
    screen.startButton = startGame.gameObject().GetRef<eng::Button>();
    screen.questButton = questButton.gameObject().GetRef<eng::Button>();
    eng::Button& back = Action(start, "Back", "equipment_back", style, {0, -885}, {520, 64},
                               act([](EquipmentSelection& s) {
                                   s.sounds.Click();
                                   s.Back();
                               }));
    // The fitting moves the columns through these Refs; until it has run they have a size but no
    // place of their own.
    fitting.columns = {classes.ref(), gear.ref(), start.ref()};
    // The pad walks the six classes and the six weapon families as a grid.
    ItemSelection::Link(classViews, {}, powerups.gameObject().ref());
    ItemSelection::Link(screen.groups[static_cast<size_t>(Group::Weapon)], {}, {});

    // The dialogs.
    BuildSlotMachine(canvas, screen, style, world, sounds);
    // Makes a handler that hides a dialog's whole layer. Close and cancel share it, so both leave
    // the dialog in the same state.
    auto hideLayer = [](eng::ObjectRef window) {
        return [window] {
            if (auto* w = window.get()) DialogLayer(*w).SetActive(false);
        };
    };
    {
        eng::GameObject& w =
            CreateDialog(canvas, "Power-ups", "available_powerups_title", {900, 900}, style, {});
        eng::ScrollRect& list = eng::ui::CreateScrollView(w, "List", style);
        Place(list.gameObject(), {0, -90}, {840, 700});
        eng::Text& lines = eng::ui::CreateText(eng::ui::ContentOf(list), "Lines", "", style,
                                               eng::TextAnchor::UpperLeft);
        lines.style.fontSize = 22;
        // The text is 2400 high in a view of 700, and the rest is reached by scrolling. Its width
        // of 800 stays inside the list's 840.
        eng::RectTransform::Of(lines.gameObject())->SetSizeDelta({800, 2400});
        // The component sits on the window itself, the same object that `powerupsPanel` refers to.
        auto& display = w.AddComponent<AvailablePowerupsDisplay>();
        display.text = lines.gameObject().GetRef<eng::Text>();
        Action(w, "Close", "equipment_close", style, {0, -810}, {300, 64}, hideLayer(w.ref()));
        if (auto* ui = DialogLayer(w).GetComponent<eng::UiScreen>())
            ui->onCancel = hideLayer(w.ref());
        screen.powerupsPanel = w.ref();
        DialogLayer(w).SetActive(false);
    }
    {
        eng::GameObject& w = CreateDialog(canvas, "Haul", "scavenger_title", {700, 420}, style, {});
        chest.resultText = Label(w, "Haul", nullptr, style, {0, -110}, {600, 140}, 32,
                                 eng::TextAnchor::MiddleCenter)
                               .gameObject()
                               .GetRef<eng::Text>();
        // Collect and cancel both end in CollectResult; neither merely hides the layer, because
        // that would leave the taken haul out of the currencies.
        Action(w, "Collect", "scavenger_collect", style, {0, -300}, {300, 70}, [chestRef] {
            if (auto* c = chestRef.get()) c->CollectResult();
        });
        // Closing the dialog takes the haul all the same: it was taken when it opened.
        if (auto* ui = DialogLayer(w).GetComponent<eng::UiScreen>())
            ui->onCancel = [chestRef] {
                if (auto* c = chestRef.get()) c->CollectResult();
            };
        // From here on the chest has both its dialog and its text, which it needs to show a haul.
        chest.resultDialog = w.ref();
        DialogLayer(w).SetActive(false);
    }
    {
        eng::GameObject& w =
            CreateDialog(canvas, "Fortune", "fortune_cookie_button", {760, 420}, style, {});
        cookies.cookieText = Label(w, "Fortune", nullptr, style, {0, -100}, {680, 180}, 30,
                                   eng::TextAnchor::MiddleCenter)
                                 .gameObject()
                                 .GetRef<eng::Text>();
        Action(w, "Close", "equipment_close", style, {0, -310}, {300, 64}, hideLayer(w.ref()));
        if (auto* ui = DialogLayer(w).GetComponent<eng::UiScreen>())
            ui->onCancel = hideLayer(w.ref());
        // The cookie's button shows its saying through this window and `cookieText`, so both must
        // be set before it can be pressed.
        cookies.objectToShow = w.ref();
        DialogLayer(w).SetActive(false);
    }
    {
        QuestOfferDialog& offer = BuildQuestOfferDialog(canvas, style);
        offer.unlockables = screen.unlockables;
        offer.prefs = prefs;
        auto offerRef = offer.gameObject().ref();
        // The chosen quest's number is ignored: the panel reads the store again, so what it shows
        // is what is really stored.
        offer.onChosen = [questRef](int) {
            if (StoredQuestPanel* q = questRef.get()) q->GetStoredQuest();
        };
        // Here the UiScreen sits on the offer's own object, so the offer is shown and hidden
        // directly and not through DialogLayer.
        if (auto* ui = offer.gameObject().GetComponent<eng::UiScreen>())
            ui->onCancel = [offerRef] {
                if (eng::GameObject* o = offerRef.get()) o->SetActive(false);
            };
        questButton.onClick.AddListener([offerRef, sounds] {
            sounds.Click();
            if (eng::GameObject* o = offerRef.get()) o->SetActive(true);
        });
    }
    // This must come after BuildSlotMachine, which sets `slotMachineDialog` and gives the view a
    // list of its own that is replaced here.
    if (auto* d = screen.slotMachineDialog.get())
        if (auto* v = d->GetComponent<SlotMachineView>()) {
            // The list beside Start shows what the machine has won so far.
            v->bonusList = bonusList.gameObject().GetRef<eng::Text>();
        }

    // Last of all, with Start as the place where a pad begins.
    BuildMenuSceneTop(world, startGame.gameObject().ref());
    (void)newName;
    (void)randomize;
    (void)back;
}

// Registers the equipment scene and, with it, the unlockables scene, so one call covers both. The
// builder runs when the scene is loaded and makes a fresh set of sounds for that world.
void RegisterEquipmentScene(eng::World& world) {
    RegisterUnlockablesScene(world);
    world.scenes().Register("equipment", [](eng::World& w) {
        MenuSounds sounds = GameMenuSounds(w);
        // GameMenuSounds leaves the music unset because it differs between scenes. It has to be
        // set before the build, which hands copies of the sounds to the screen and its parts.
        sounds.startMusic = [&w] {
            if (auto* audio = w.TryGet<AudioManager>())
                audio->SetScene(MusicScene::Equipment, true);
        };
        BuildEquipmentScene(w, std::move(sounds));
    });
}

}  // namespace grusk
