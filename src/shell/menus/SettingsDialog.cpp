/*
 * Builds the settings panel, shows the stored preferences in its controls, and turns changes into
 * saved values and effects. BuildSettingsDialog creates the controls and stores handles to them in
 * the dialog; Start later fills them and attaches the handlers. Effects reach the engine and the
 * game through the functions in hooks, some of which ConnectEngineSettings supplies, or through
 * the registered listeners. Start reads prefs and hooks for the first display, so both must be set
 * before it runs. A hook may be empty, and without prefs the controls show defaults and save
 * nothing.
 */
#include "shell/menus/SettingsDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/Translatable.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"
#include "shell/input/GamepadHelpers.h"
#include "shell/menus/LanguageDialog.h"
#include "shell/menus/MenuPanel.h"
#include "shell/menus/RemapButtons.h"
#include "shell/menus/ScreenResolution.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

// Turns a device reading into the value stored as SCREEN_ROTATION. The two scales differ at 5,
// which is face up on the device but automatic rotation for the screen. A reading of 3 stays 3, a
// device lying flat (5 or 6) gives 1, and 0 gives 5.
int QualitySettingsDialog::deviceOrientationToScreenOrientation(int orientation) {
    switch (orientation) {
        case 1:
        case 2:
        case 3:
        case 4:
            return orientation;
        case 5:  // face up
        case 6:  // face down
            return 1;
        default:
            return 5;  // undetermined: automatic rotation
    }
}

// Needs no dialog, so it can run before a panel exists. The default -1 marks a missing value and
// leaves the engine's own level in place, while a stored 0 is a real level and is set.
void ApplyStoredGraphicsQuality(eng::World& world, const eng::Prefs* prefs) {
    const int stored = prefs ? prefs->GetInt("QualitySettings", -1) : -1;
    if (stored >= 0) eng::GraphicsQuality::Of(world).SetLevel(stored);
}

// Fills the hooks that the engine can serve; the sound, game and device hooks are not touched
// here. Without a RenderSystem just the quality hooks are set. The lambdas hold the world by
// reference and the window by raw pointer, so both must outlive their use. Call it before
// ScreenResolution::Start, which asks for the resolutions once.
void ConnectEngineSettings(eng::World& world, QualitySettingsDialog& dialog) {
    SettingsHooks& hooks = dialog.hooks;
    hooks.qualityLevel = [&world] { return eng::GraphicsQuality::Of(world).level; };
    hooks.setQualityLevel = [&world](int level) {
        eng::GraphicsQuality::Of(world).SetLevel(level);
    };
    auto* rs = world.TryGet<eng::RenderSystem>();
    if (!rs) return;
    eng::Window* window = &rs->window();
    hooks.fullscreen = [window] { return window->fullscreen(); };
    hooks.setFullscreen = [window](bool on) { window->SetFullscreen(on); };
    hooks.setFrameRateCap = [window](int fps) { window->SetFrameRateCap(fps); };
    auto* res = dialog.gameObject().GetComponent<ScreenResolution>();
    if (!res) return;
    // ScreenResolution::Start keeps the last 20 entries, so with the smallest first the cut falls
    // on the small sizes. Unreversed, it would drop the largest.
    res->resolutions = [window] {
        std::vector<ScreenResolution::Mode> modes;
        for (const eng::DisplayMode& m : window->DisplayResolutions())
            modes.push_back({m.width, m.height, m.refreshRate});
        // The display lists the largest first; the choice reads smallest first.
        std::reverse(modes.begin(), modes.end());
        return modes;
    };
    res->current = [window] {
        return ScreenResolution::Mode{window->width(), window->height(), 0};
    };
    // Passes on the full screen state of this moment, so neither a choice nor its withdrawal after
    // the countdown switches between window and full screen. The mode's refresh rate is not used.
    res->setResolution = [window](const ScreenResolution::Mode& m) {
        window->SetResolution(m.width, m.height, window->fullscreen());
    };
}

// Removes one entry and ignores a listener that is not in the list. The list holds raw pointers,
// so a listener must be removed before it is destroyed.
void QualitySettingsDialog::RemoveListener(SettingsChangedListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

// Replaces the texts and leaves the selection to the caller. The position in this list is the
// level number given to setQualityLevel, so the translated lists must keep one order.
void QualitySettingsDialog::FillQualityList() {
    eng::Dropdown* d = dropdown.get();
    if (!d) return;
    d->options = i18n::GetList("graphics_quality");
}

// Saves at once, without waiting for the panel to close. Pass false for click when the control
// should stay silent.
void QualitySettingsDialog::Changed(const char* key, int value, bool click) {
    if (click && hooks.clickSound) hooks.clickSound();
    if (prefs) {
        prefs->SetInt(key, value);
        prefs->Save();
    }
}

void QualitySettingsDialog::Start() {
    auto get = [this](const char* key, int def) { return prefs ? prefs->GetInt(key, def) : def; };
    auto getF = [this](const char* key, float def) {
        return prefs ? prefs->GetFloat(key, def) : def;
    };
    // Captures nothing but this, so handlers can keep a copy after Start has returned; bind and
    // bindSlider capture locals by reference and must not outlive it.
    auto apply = [this] {
        if (hooks.applyGameConfig) hooks.applyGameConfig();
    };
    // The cap is set here because showing the toggle below does not run its handler. Nothing
    // stored means 30 frames.
    if (hooks.setFrameRateCap) hooks.setFrameRateCap(get("HighFrameRate", 0) == 1 ? 60 : 30);
    if (i18n* tr = i18n::instance()) {
        tr->RegisterTranslator(this);
        registered_ = true;
    }
    if (eng::Dropdown* d = dropdown.get()) {
        FillQualityList();
        d->SetValueWithoutNotify(hooks.qualityLevel ? hooks.qualityLevel() : 0);
        d->onValueChanged.AddListener([this](int index) {
            // The list plays no click of its own.
            if (hooks.setQualityLevel) hooks.setQualityLevel(index);
            Changed("QualitySettings", index, false);
        });
        d->RefreshShownValue();
    }
    // Each control shows its stored value first and gets its handler after, so that
    // showing writes nothing.
    auto bind = [&](eng::Ref<eng::Toggle>& ref, bool shown, std::function<void(bool)> onChange) {
        eng::Toggle* t = ref.get();
        if (!t) return;
        t->SetIsOnWithoutNotify(shown);
        t->onValueChanged.AddListener(std::move(onChange));
    };
    bind(postProcessingToggle, get("PostProcessing", 0) == 1, [this](bool on) {
        // The value is stored before the hook runs, so a hook that reads the preferences finds the
        // new one.
        Changed("PostProcessing", on ? 1 : 0);
        if (hooks.setPostProcessing) hooks.setPostProcessing(on);
    });
    bind(highFrameRateToggle, get("HighFrameRate", 0) == 1, [this](bool on) {
        Changed("HighFrameRate", on ? 1 : 0);
        if (hooks.setFrameRateCap) hooks.setFrameRateCap(on ? 60 : 30);
    });
    bind(bigNumbersToggle, get(USE_BIG_NUMBERS, 0) == 1, [this](bool on) {
        Changed(USE_BIG_NUMBERS, on ? 1 : 0);
        if (hooks.refreshEnemyNumbers) hooks.refreshEnemyNumbers();
    });
    bind(notchToggle, get(RESPECT_NOTCH, 1) == 1,
         [this](bool on) { Changed(RESPECT_NOTCH, on ? 1 : 0); });
    bind(fairyToggle, get(USE_FAIRY, 1) == 1, [this](bool on) { Changed(USE_FAIRY, on ? 1 : 0); });
    // Stored the other way round: InputMode 0 is the toggle switched on, so with nothing stored it
    // shows on.
    bind(selectByDraggingToggle, get("InputMode", 0) == 0, [this, apply](bool on) {
        Changed("InputMode", on ? 0 : 1);
        apply();
    });
    bind(particlesToggle, get("ExtraParticles", 1) == 1, [this, apply](bool on) {
        Changed("ExtraParticles", on ? 1 : 0);
        apply();
    });
    bind(deathAndDamageSoundsToggle, get(DEATH_AND_DAMAGE_SFX, 1) == 1, [this, apply](bool on) {
        Changed(DEATH_AND_DAMAGE_SFX, on ? 1 : 0);
        if (hooks.setDeathAndDamageSounds) hooks.setDeathAndDamageSounds(on);
        apply();
    });
    auto bindSlider = [&](eng::Ref<eng::Slider>& ref, float shown, const char* key, bool click) {
        eng::Slider* s = ref.get();
        if (!s) return;
        s->SetValueWithoutNotify(shown);
        // Does not use Changed, which stores an int; a value such as 0.5 has to be saved as a
        // float.
        s->onValueChanged.AddListener([this, key, click, apply](float v) {
            if (click && hooks.clickSound) hooks.clickSound();
            if (prefs) {
                prefs->SetFloat(key, v);
                prefs->Save();
            }
            apply();
        });
    };
    // The default 1 is the right end, because AddSlider limits the range to 0 to 1.
    bindSlider(gameSpeedSlider, getF(KEY_GAME_SPEED, 1.0f), KEY_GAME_SPEED, true);
    // Dragging the board size would click on every step.
    bindSlider(boardScaleSlider, getF(KEY_BOARD_SCALE, 1.0f), KEY_BOARD_SCALE, false);
    bind(bloodAndGoreToggle, get("BloodAndGore", 1) == 1, [this, apply](bool on) {
        Changed("BloodAndGore", on ? 1 : 0);
        apply();
    });
    bind(leftHandedToggle, get("LEFTHANDED_MODE", 0) == 1, [this](bool on) {
        Changed("LEFTHANDED_MODE", on ? 1 : 0);
        // Walks a copy, so a listener may add or remove itself during the call without breaking
        // the loop.
        for (auto* l : std::vector<SettingsChangedListener*>(listeners_)) l->HandSettingChanged();
    });
    // Any stored value other than 5 counts as locked. With the device at 3, switching on requests
    // and stores 3, and switching off goes back to 5.
    bind(lockScreenRotation, get("SCREEN_ROTATION", 5) != 5, [this](bool on) {
        int wanted = 5;
        if (on)
            wanted = deviceOrientationToScreenOrientation(
                hooks.deviceOrientation ? hooks.deviceOrientation() : 0);
        if (hooks.requestOrientation) hooks.requestOrientation(wanted);
        Changed("SCREEN_ROTATION", wanted);
    });
    bind(gyroscopeToggle, get(KEY_GYROSCOPE, 1) == 1, [this](bool on) {
        Changed(KEY_GYROSCOPE, on ? 1 : 0);
        // The hook is called for switching off alone; switching on is left to the listeners, which
        // are told in both cases.
        if (!on && hooks.setGyroscope) hooks.setGyroscope(false);
        for (auto* l : std::vector<SettingsChangedListener*>(listeners_)) l->GyroChanged();
    });
    bind(alwaysContinueToggle, get(KEY_ALWAYS_CONTINUE, 0) == 1,
         [this](bool on) { Changed(KEY_ALWAYS_CONTINUE, on ? 1 : 0); });
    bind(useEventsToggle, get(KEY_USE_EVENTS, 1) == 1, [this, apply](bool on) {
        Changed(KEY_USE_EVENTS, on ? 1 : 0);
        apply();
    });
    // The closer portrait board is offered here; the board camera follows it on its next fit.
    bind(zoomPlayfieldToggle, get("ZOOM_PLAYFIELD", 0) == 1, [this](bool on) {
        Changed("ZOOM_PLAYFIELD", on ? 1 : 0);
        // Shares its notification with the left-handed toggle, so a listener cannot tell from the
        // call which of the two settings changed.
        for (auto* l : std::vector<SettingsChangedListener*>(listeners_)) l->HandSettingChanged();
    });
    // Full screen is the window's own state, not a stored setting.
    bind(fullscreenToggle, hooks.fullscreen && hooks.fullscreen(), [this](bool on) {
        // Plays the click itself, because Changed is not called and nothing is stored.
        if (hooks.clickSound) hooks.clickSound();
        if (hooks.setFullscreen) hooks.setFullscreen(on);
    });
    // Brings the effect in line with the stored value, since SetIsOnWithoutNotify did not run the
    // toggle's handler.
    if (hooks.setPostProcessing) hooks.setPostProcessing(get("PostProcessing", 0) == 1);
}

void QualitySettingsDialog::Retranslate() {
    if (eng::Dropdown* d = dropdown.get()) {
        // The index is read before the texts are replaced and set again without notifying, so new
        // texts neither change the level nor write a preference.
        const int keep = d->value();
        FillQualityList();
        d->SetValueWithoutNotify(keep);
        d->RefreshShownValue();
        for (auto* l : std::vector<SettingsChangedListener*>(listeners_)) l->LanguageChanged();
    }
}

void QualitySettingsDialog::OnDestroy() {
    if (registered_)
        if (i18n* tr = i18n::instance()) tr->DeregisterTranslator(this);
    registered_ = false;
}

// --- the panel ------------------------------------------------------------------------------

namespace {

eng::Ref<eng::Toggle> AddToggle(eng::GameObject& grid, eng::GameObject& owner, const char* name,
                                const char* field, const eng::UiStyle& style) {
    eng::Toggle& t = eng::ui::CreateToggle(grid, name, "", style);
    if (auto* label = t.gameObject().GetComponentInChildren<eng::Text>())
        TranslateMenuText(owner, *label, field);
    return t.gameObject().GetRef<eng::Toggle>();
}

// A labelled row: the label on the left half, the control on the right.
eng::GameObject& LabelledRow(eng::GameObject& grid, eng::GameObject& owner, const char* name,
                             const char* field, const eng::UiStyle& style) {
    eng::GameObject& row = eng::ui::CreateRect(grid, name);
    eng::Text& label = eng::ui::CreateText(row, "Label", "", style, eng::TextAnchor::MiddleLeft);
    auto* lr = eng::RectTransform::Of(label.gameObject());
    lr->SetAnchors({0, 0}, {0.5f, 1});
    lr->SetOffsetMin({6, 0});
    lr->SetOffsetMax({0, 0});
    TranslateMenuText(owner, label, field);
    return row;
}

// Fills the right half less a margin. In a grid cell of 464 by 56 the control runs from 232 + 6 =
// 238 to 464 - 8 = 456, so it is 218 wide and 56 - 16 = 40 high.
void PlaceRight(eng::GameObject& control) {
    auto* rt = eng::RectTransform::Of(control);
    rt->SetAnchors({0.5f, 0}, {1, 1});
    rt->SetOffsetMin({6, 8});
    rt->SetOffsetMax({-8, -8});
}

eng::Ref<eng::Slider> AddSlider(eng::GameObject& grid, eng::GameObject& owner, const char* name,
                                const char* field, const eng::UiStyle& style) {
    eng::GameObject& row = LabelledRow(grid, owner, name, field, style);
    eng::Slider& s = eng::ui::CreateSlider(row, "Slider", style);
    s.SetRange(0, 1);
    PlaceRight(s.gameObject());
    return s.gameObject().GetRef<eng::Slider>();
}

}  // namespace

// Returns the dialog with its controls linked but sets neither prefs nor hooks, which the caller
// supplies before Start. The dialog, RemapButtons and ScreenResolution all sit on the menu layer's
// root, so they can find one another through it.
QualitySettingsDialog& BuildSettingsDialog(eng::GameObject& canvasObject,
                                           const eng::UiStyle& style) {
    eng::UiScreen& screen = BuildMenuLayer(canvasObject, style, "Settings");
    eng::GameObject& root = screen.gameObject();
    auto& dialog = root.AddComponent<QualitySettingsDialog>();

    const MenuWindow frame =
        BuildMenuWindow(root, style, {1000, 800}, "settings_title", "Rows", 96, 88);
    eng::GameObject& window = frame.window;
    eng::GameObject& grid = frame.grid.gameObject();
    frame.title.gameObject().GetComponent<FontSelector>()->assetType =
        i18n::FontAssetType::Decorated;
    // Two columns need 464 + 16 + 464 = 944 of the window's 1000, and a third would need 1424. The
    // 22 cells added below then make 11 rows, 11 * 56 + 10 * 6 = 676 high.
    frame.grid.cellSize = {464, 56};
    frame.grid.spacing = {16, 6};

    {
        eng::GameObject& row =
            LabelledRow(grid, root, "Quality", "settings_quality_of_graphics_label", style);
        eng::Dropdown& d = eng::ui::CreateDropdown(row, "Dropdown", {}, style);
        PlaceRight(d.gameObject());
        dialog.dropdown = d.gameObject().GetRef<eng::Dropdown>();
    }
    dialog.gameSpeedSlider = AddSlider(grid, root, "GameSpeed", "settings_game_speed", style);
    dialog.boardScaleSlider = AddSlider(grid, root, "BoardScale", "settings_board_scale", style);
    dialog.fullscreenToggle = AddToggle(grid, root, "Fullscreen", "settings_fullscreen", style);
    dialog.highFrameRateToggle =
        AddToggle(grid, root, "HighFrameRate", "settings_high_frame_rate", style);
    dialog.postProcessingToggle =
        AddToggle(grid, root, "PostProcessing", "settings_post_processing_label", style);
    dialog.particlesToggle =
        AddToggle(grid, root, "Particles", "settings_max_particles_label", style);
    dialog.bloodAndGoreToggle =
        AddToggle(grid, root, "BloodAndGore", "settings_blood_and_gore_label", style);
    dialog.deathAndDamageSoundsToggle =
        AddToggle(grid, root, "DeathAndDamageSounds", "settings_death_and_damage_sounds", style);
    dialog.selectByDraggingToggle =
        AddToggle(grid, root, "SelectByDragging", "settings_select_by_dragging", style);
    dialog.bigNumbersToggle = AddToggle(grid, root, "BigNumbers", "settings_big_numbers", style);
    dialog.useEventsToggle = AddToggle(grid, root, "UseEvents", "settings_use_events", style);
    dialog.leftHandedToggle =
        AddToggle(grid, root, "LeftHanded", "settings_lefthanded_label", style);
    dialog.zoomPlayfieldToggle =
        AddToggle(grid, root, "ZoomPlayfield", "settings_zoom_playfield", style);
    dialog.lockScreenRotation =
        AddToggle(grid, root, "LockRotation", "settings_lock_screen_rotation", style);
    dialog.gyroscopeToggle = AddToggle(grid, root, "Gyroscope", "settings_gyroscope", style);
    dialog.notchToggle = AddToggle(grid, root, "Notch", "settings_respect_notch", style);
    dialog.fairyToggle = AddToggle(grid, root, "Fairy", "settings_fairy", style);
    dialog.alwaysContinueToggle =
        AddToggle(grid, root, "AlwaysContinue", "settings_always_continue", style);
    {
        // The language screen and the pad's remapping open from here.
        LanguageDialog& languages = BuildLanguageDialog(canvasObject, style);
        eng::Button& language = eng::ui::CreateButton(grid, "Language button", "", style);
        if (auto* label = language.gameObject().GetComponentInChildren<eng::Text>())
            TranslateMenuText(root, *label, "settings_language");
        language.onClick.AddListener([ref = languages.gameObject().ref()] {
            if (auto* go = ref.get()) go->SetActive(true);
        });
        root.AddComponent<RemapButtons>();
        eng::Button& remapButton = eng::ui::CreateButton(grid, "RemapButtons", "", style);
        if (auto* label = remapButton.gameObject().GetComponentInChildren<eng::Text>())
            TranslateMenuText(root, *label, "settings_remap_buttons");
        remapButton.onClick.AddListener(
            [r = root.GetRef<RemapButtons>(), d = root.GetRef<QualitySettingsDialog>()] {
                auto* rb = r.get();
                auto* qd = d.get();
                if (!rb) return;
                // Passed on at the click, because this function has no prefs to give while it
                // builds the panel.
                rb->prefs = qd ? qd->prefs : nullptr;
                rb->StartRemapping();
            });
    }
    // The desktop's resolution, kept only when confirmed.
    auto& resolution = root.AddComponent<ScreenResolution>();
    {
        eng::GameObject& row = LabelledRow(grid, root, "Resolution", "settings_resolution", style);
        eng::Dropdown& d = eng::ui::CreateDropdown(row, "Dropdown", {}, style);
        PlaceRight(d.gameObject());
        resolution.list = d.gameObject().GetRef<eng::Dropdown>();
    }
    // A child of the window and not of the grid, so the grid does not lay it out. It sits in the
    // lower left corner, and ScreenResolution::Start hides it until a choice is made.
    auto& keep = eng::ui::CreatePanel(window, "Keep resolution", style, style.track);
    auto* kr = eng::RectTransform::Of(keep.gameObject());
    kr->SetAnchors({0, 0}, {0, 0});
    kr->SetPivot({0, 0});
    kr->SetSizeDelta({620, 64});
    kr->SetAnchoredPosition({24, 20});
    eng::Text& keepText =
        eng::ui::CreateText(keep.gameObject(), "Text", "", style, eng::TextAnchor::MiddleLeft);
    auto* ktr = eng::RectTransform::Of(keepText.gameObject());
    ktr->SetAnchors({0, 0}, {1, 1});
    // The text ends at 620 - 170 = 450, and the button, 150 wide and 8 from the right edge, begins
    // at 462, which leaves a gap of 12.
    ktr->SetOffsetMin({14, 0});
    ktr->SetOffsetMax({-170, 0});
    eng::Button& accept = eng::ui::CreateButton(keep.gameObject(), "Keep", "", style);
    auto* ar = eng::RectTransform::Of(accept.gameObject());
    ar->SetAnchors({1, 0.5f}, {1, 0.5f});
    ar->SetPivot({1, 0.5f});
    ar->SetSizeDelta({150, 48});
    ar->SetAnchoredPosition({-8, 0});
    if (auto* label = accept.gameObject().GetComponentInChildren<eng::Text>())
        TranslateMenuText(root, *label, "accept_button");
    // This text is not given to TranslateMenuText, because ScreenResolution writes it itself, with
    // the remaining seconds during the wait. The three links must be in place before its Start,
    // which attaches the accept handler.
    resolution.AcceptText = keepText.gameObject().GetRef<eng::Text>();
    resolution.AcceptButton = accept.gameObject().GetRef<eng::Button>();
    resolution.KeepChanges = keep.gameObject().ref();

    eng::Button& volume = eng::ui::CreateButton(window, "Volume", "", style);
    auto* vr = eng::RectTransform::Of(volume.gameObject());
    vr->SetAnchors({1, 1}, {1, 1});
    vr->SetPivot({1, 1});
    vr->SetSizeDelta({220, 56});
    vr->SetAnchoredPosition({-24, -18});
    if (auto* label = volume.gameObject().GetComponentInChildren<eng::Text>())
        TranslateMenuText(root, *label, "settings_volume_open");
    // Handed out for the caller to connect; no click handler is added in this function.
    dialog.volumeButton = volume.gameObject().GetRef<eng::Button>();

    BuildMenuCloseButton(root, window, style);
    screen.firstSelected = dialog.gameSpeedSlider.get()
                               ? dialog.gameSpeedSlider.get()->gameObject().ref()
                               : eng::ObjectRef{};
    root.AddComponent<EnsureVisibilityInScroll>();
    root.AddComponent<TabFocus>();
    return dialog;
}

}  // namespace grusk
