#include "scene/GameSceneUi.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputBinding.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "online/CloudIcon.h"
#include "scene/GameHud.h"
#include "scene/GameSceneBehaviours.h"
#include "scene/GameScreen.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/Translatable.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"
#include "shell/input/GamepadHelpers.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/ScreenResolution.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/AnimatedCounter.h"
#include "shell/visual/ScreenFitting.h"
#include "shell/visual/VisualBehaviours.h"

namespace grusk {

void BuildGameSceneUi(eng::World& world, eng::Camera& boardCamera, ShapesManager& sm) {
    eng::Prefs* prefs = sm.prefs;
    const eng::UiStyle style = GameStyle();

    // --- the side panel: the board's neighbour in landscape, above it in portrait ---------
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "HUD Canvas", {1920, 1080}, 1, 1);
    auto& side = eng::ui::CreateRect(canvas.gameObject(), "Side panel");
    eng::RectTransform::Of(side)->Stretch();
    side.AddComponent<OrientationCanvasFix>();
    // The numbers, bars and the combat log stand beside the board in the world (the HUD);
    // the side panel holds the way to the settings, at the bottom so it covers none of them.
    auto& box = eng::ui::CreatePanel(side, "Stats", style, style.panel);
    auto* br = eng::RectTransform::Of(box.gameObject());
    br->SetAnchors({0.5f, 0}, {0.5f, 0});
    br->SetPivot({0.5f, 0});
    br->SetSizeDelta({380, 110});
    br->SetAnchoredPosition({0, 24});
    box.gameObject().AddComponent<FitInsideParent>();

    // The settings button, which gamepad play reaches as its first element.
    eng::Button& open = eng::ui::CreateButton(box.gameObject(), "Settings button", "", style);
    auto* orr = eng::RectTransform::Of(open.gameObject());
    orr->SetAnchors({0.5f, 0}, {0.5f, 0});
    orr->SetSizeDelta({320, 60});
    orr->SetAnchoredPosition({0, 52});
    if (auto* label = open.gameObject().GetComponentInChildren<eng::Text>()) {
        auto& tr = open.gameObject().AddComponent<Translatable>();
        tr.entries.push_back(
            {label->gameObject().GetRef<eng::Text>(), i18n::Key::INVALID, "settings_open"});
        label->gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    }

    // The cloud save's state, in the panel's top right corner while a player is signed in.
    BuildCloudIcon(side);

    // --- the settings panel, over everything ------------------------------------------------
    eng::Canvas& dialogCanvas = eng::ui::CreateCanvas(world, "Dialog Canvas", {1920, 1080}, 1, 10);
    QualitySettingsDialog& dialog = BuildSettingsDialog(dialogCanvas.gameObject(), style);
    AddFocusFrame(dialogCanvas.gameObject());
    eng::GameObject& dialogObject = dialog.gameObject();
    dialog.prefs = prefs;
    sm.menuPanels.push_back(dialogObject.ref());

    // --- fitting ------------------------------------------------------------------------------
    auto& sizeCalc = boardCamera.gameObject().AddComponent<CameraSizeCalculation>();
    sizeCalc.prefs = prefs;
    auto& fitter = world.CreateObject("Screen fitting");
    auto& desktop = fitter.AddComponent<StandaloneResolutionFix>();
    desktop.prefs = prefs;
    desktop.orthCamera = boardCamera.gameObject().GetRef<eng::Camera>();
    desktop.scaler = canvas.gameObject().GetRef<eng::CanvasScaler>();
    auto& hack = fitter.AddComponent<ResolutionHack>();
    hack.prefs = prefs;
    hack.canvas = canvas.gameObject().GetRef<eng::Canvas>();
    hack.camera = boardCamera.gameObject().GetRef<eng::Camera>();
    hack.cameraSizeCalculation = boardCamera.gameObject().GetRef<CameraSizeCalculation>();
    hack.canvasFix = side.GetRef<OrientationCanvasFix>();
    hack.standalone = fitter.GetRef<StandaloneResolutionFix>();
    dialog.AddListener(&hack);
    // The dialog's canvas scales as the HUD's does.
    auto hudScaler = canvas.gameObject().GetRef<eng::CanvasScaler>();
    fitter.AddComponent<FollowScaler>().Set(hudScaler,
                                            dialogCanvas.gameObject().GetRef<eng::CanvasScaler>());
    sm.refitBoard = [ref = fitter.GetRef<ResolutionHack>()] {
        if (auto* h = ref.get()) h->SetValues();
    };

    // --- what the settings change in the running game ----------------------------------------
    SettingsHooks& hooks = dialog.hooks;
    hooks.applyGameConfig = [ref = sm.gameObject().GetRef<ShapesManager>()] {
        if (auto* s = ref.get()) s->ApplyGameConfig();
    };
    // Every tile view, the pooled ones included, redraws its enemy numbers.
    hooks.refreshEnemyNumbers = [&world] {
        for (TileView* v : world.FindObjectsOfType<TileView>(true)) v->SetUsedFont();
    };
    hooks.setGyroscope = [&world](bool on) {
        if (auto* in = world.TryGet<eng::Input>()) in->SetGyroscopeEnabled(on);
    };
    hooks.clickSound = [&world] {
        if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomClickSound();
    };
    hooks.setDeathAndDamageSounds = [&world](bool on) {
        if (auto* audio = world.TryGet<AudioManager>()) audio->DeathAndDamageSounds = on;
    };
    // The graphics quality is the engine's; the stored choice is applied when the scene is
    // built (the first scene the game shows applies it too).
    ApplyStoredGraphicsQuality(world, prefs);
    ConnectEngineSettings(world, dialog);
    hooks.setPostProcessing = [ref = boardCamera.gameObject().GetRef<eng::Camera>()](bool on) {
        if (auto* c = ref.get()) c->postProcessing = on;
    };
    BuildGameSceneBehaviours(world, boardCamera, sm);

    // --- gamepad and keyboard -----------------------------------------------------------------
    if (auto* input = world.TryGet<eng::Input>())
        if (!input->HasVirtual("Settings"))
            input->SetBindings(
                "Settings", {eng::InputBinding::KeyNamed("f10"), eng::InputBinding::KeyNamed("o"),
                             eng::InputBinding::Button(SDL_CONTROLLER_BUTTON_BACK)});
    auto& pad = fitter.AddComponent<DPad>();
    pad.prefs = prefs;
    auto& glyph =
        eng::ui::CreatePanel(dialogCanvas.gameObject(), "Cursor glyph", style, style.accent);
    eng::RectTransform::Of(glyph.gameObject())->SetSizeDelta({20, 20});
    glyph.raycastTarget = false;
    auto& controller = fitter.AddComponent<Controller>();
    controller.prefs = prefs;
    controller.glyph = glyph.gameObject().ref();
    controller.applyInputMode = [ref = sm.gameObject().GetRef<ShapesManager>()] {
        if (auto* s = ref.get()) s->ApplyInputMode();
    };
    // The input mode's hint, shown when Start changes the mode.
    auto& modeHint =
        eng::ui::CreatePanel(dialogCanvas.gameObject(), "Input mode", style, style.panel);
    auto* mr = eng::RectTransform::Of(modeHint.gameObject());
    mr->SetAnchors({0.5f, 0}, {0.5f, 0});
    mr->SetPivot({0.5f, 0});
    mr->SetSizeDelta({820, 72});
    mr->SetAnchoredPosition({0, 24});
    auto& modeText = eng::ui::CreateText(modeHint.gameObject(), "Title", "", style);
    eng::RectTransform::Of(modeText.gameObject())->Stretch({12, 0}, {12, 0});
    modeText.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    modeHint.raycastTarget = false;
    modeHint.gameObject().SetActive(false);
    controller.InputModeDisplay = modeHint.gameObject().ref();
    controller.InputModeTitle = modeText.gameObject().ref();
    auto& handler = fitter.AddComponent<GamePadHandler>();
    handler.isAnyMenuOpen = [ref = sm.gameObject().GetRef<ShapesManager>()] {
        auto* s = ref.get();
        return s && s->IsAnyMenuOpen();
    };
    auto& opener = fitter.AddComponent<OpenOnButton>();
    opener.button = "Settings";
    opener.target = dialogObject.ref();
    opener.isBlocked = handler.isAnyMenuOpen;
    opener.clickSound = [&world] {
        if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomClickSound();
    };
    controller.interfaceOwnsPad = handler.isAnyMenuOpen;
    controller.translate = [](const char* field) { return i18n::GetByProperty(field); };
    open.onClick.AddListener([&world, ref = dialogObject.ref()] {
        if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomClickSound();
        if (auto* go = ref.get()) go->SetActive(true);
    });
    // A scene change is covered by a picture of the board that fades out.
    if (GameScreen* screen = sm.screen)
        screen->beforeSceneChange = [&world] {
            auto* rs = world.TryGet<eng::RenderSystem>();
            eng::Camera* cam = eng::Camera::Main(world);
            if (!rs || !cam) return;
            // The picture is taken now: the scene and its camera are gone by the next frame.
            const eng::Vec2 size = ScreenSize(world);
            eng::Image picture =
                rs->RenderCameraToImage(*cam, static_cast<int>(size.x), static_cast<int>(size.y));
            if (picture.width() <= 0) return;
            auto sprite = eng::Sprite::FromTexture(
                std::make_shared<eng::Texture>(std::move(picture), "screen_transition"));
            auto& t = world.CreateObject("Screen transition").AddComponent<ScreenTransform>();
            t.capture = [sprite] { return sprite; };
        };
    // While a skill waits for its target, the player is told to pick one (or to call it off).
    auto& pickHint =
        eng::ui::CreatePanel(dialogCanvas.gameObject(), "Select target hint", style, style.panel);
    auto* pr = eng::RectTransform::Of(pickHint.gameObject());
    pr->SetAnchors({0.5f, 0}, {0.5f, 0});
    pr->SetPivot({0.5f, 0});
    pr->SetSizeDelta({820, 72});
    pr->SetAnchoredPosition({0, 110});
    auto& pickText = eng::ui::CreateText(pickHint.gameObject(), "Text", "", style);
    eng::RectTransform::Of(pickText.gameObject())->Stretch({12, 0}, {12, 0});
    pickHint.raycastTarget = false;
    {
        auto& tr = pickHint.gameObject().AddComponent<Translatable>();
        tr.entries.push_back({pickText.gameObject().GetRef<eng::Text>(), i18n::Key::INVALID,
                              "skill_select_target_hint"});
    }
    pickHint.gameObject().SetActive(false);
    sm.SelectTargetHint = pickHint.gameObject().ref();
    // The hint that a controller was found, under the numbers.
    auto& hint = eng::ui::CreatePanel(side, "Controller hint", style, style.track);
    auto* hr = eng::RectTransform::Of(hint.gameObject());
    hr->SetAnchors({0.5f, 1}, {0.5f, 1});
    hr->SetPivot({0.5f, 1});
    hr->SetSizeDelta({760, 64});
    hr->SetAnchoredPosition({0, -340});
    auto& hintText = eng::ui::CreateText(hint.gameObject(), "Text", "", style);
    eng::RectTransform::Of(hintText.gameObject())->Stretch({12, 0}, {12, 0});
    {
        auto& tr = hint.gameObject().AddComponent<Translatable>();
        tr.entries.push_back(
            {hintText.gameObject().GetRef<eng::Text>(), i18n::Key::INVALID, "controller_detected"});
    }
    auto& detection = fitter.AddComponent<ControllerDetection>();
    detection.Child = hint.gameObject().ref();
    detection.controller = fitter.GetRef<Controller>();
    // Should the interface's selection ever reach the tiles, a chain being drawn keeps it there.
    auto& keepOnBoard = fitter.AddComponent<PreventBoardLeavingHack>();
    keepOnBoard.chainBeingDrawn = [ref = sm.gameObject().GetRef<ShapesManager>()] {
        auto* s = ref.get();
        return s && !s->selectedPieces.empty();
    };
    keepOnBoard.isBoardTile =
        [ref = sm.gameObject().GetRef<ShapesManager>()](const eng::GameObject& obj) {
            auto* s = ref.get();
            return s && s->ShapeOf(const_cast<eng::GameObject*>(&obj)) != nullptr;
        };
    // The dimmed layer shows behind the open panel.
    dialogObject.SetActive(false);
}

}  // namespace grusk
