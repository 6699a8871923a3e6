/*
 * Builds the scenes a player meets before a game: the loading screen, the main menu, the credits
 * and about pages and the two tutorials. RegisterFrontDoorScenes ties each scene name to a
 * builder, which creates managers, cameras, canvases and controls in the given world and then
 * hands refs to them to the components that run the scene. Button handlers keep such refs instead
 * of pointers, so a press on something already gone does nothing to it. Dialogs are built along
 * with their scene, switched off, and later shown by switching their layer on. The loading scene
 * leads on to the menu by itself.
 */
#include "screens/frontdoor/FrontDoorScenes.h"

#include <chrono>

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "online/ConsoleHooks.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "progression/Achievements.h"
#include "scene/GameAchievements.h"
#include "scene/SpriteManager.h"
#include "screens/Scenes.h"
#include "screens/VolumePanel.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/GamePanels.h"
#include "screens/frontdoor/InfoScreens.h"
#include "screens/frontdoor/MainMenu.h"
#include "screens/frontdoor/MenuRules.h"
#include "screens/frontdoor/SceneChange.h"
#include "screens/frontdoor/Tutorial.h"
#include "screens/frontdoor/TutorialChainPage.h"
#include "screens/frontdoor/TutorialHealthPage.h"
#include "screens/online/OnlineScreens.h"
#include "screens/records/HighScoreDisplay.h"
#include "screens/records/RecordsDialog.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/LanguageDialog.h"
#include "shell/menus/LanguageStorage.h"
#include "shell/menus/ManagerCreation.h"
#include "shell/menus/MessageBoxView.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/OrientationFitting.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {
namespace {

// The art's night sky behind the menus (#1c1722).
constexpr eng::Color kBackdrop{0x1c / 255.0f, 0x17 / 255.0f, 0x22 / 255.0f, 1};

// Run first by each builder. The CloseOnEscape is made once per world and found again by later
// scenes; the managers are left to a ManagerCreation object, which gets the names of the templates
// and the tags that belong to them. With `all` false that is the localisation and the language
// storage, with `all` true the sprites and the audio as well.
void Managers(eng::World& world, bool all) {
    if (!world.TryGet<CloseOnEscape>()) world.Emplace<CloseOnEscape>();
    // The translation cache comes right after the localisation, which it hands newer texts.
    RegisterLanguageStorageTemplate(world);
    // The two lists are parallel: the tag at an index belongs to the template at the same index.
    // Whatever is added to one must be added to the other at the same place.
    std::vector<std::string> templates{"i18n", LanguageStorage::kTag},
        tags{i18n::kTag, LanguageStorage::kTag};
    // Both lists grow by two in the same order, which keeps the pairs together: SpriteManager is
    // the third in each, the audio manager the fourth.
    if (all) {
        templates.insert(templates.end(), {"SpriteManager", "AudioManager"});
        tags.insert(tags.end(), {"SpriteManager", AudioManager::kTag});
    }
    // The lists are moved into the component and must not be used after this line.
    world.CreateObject("ManagerCreation")
        .AddComponent<ManagerCreation>(std::move(templates), std::move(tags));
}

// A still camera for scenes that consist of canvases. The tutorial does without this one, as it
// needs a camera of its own that belongs to its blackboard.
void Backdrop(eng::World& world) {
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>().backgroundColor = kBackdrop;
    cam.transform().SetPosition({0, 0, -10});
}

// Sizes and places in this code are in units of a 1920 by 1080 reference. The order stacks the
// canvases of one scene: the main menu uses 0 for the page, 10 for dialogs, 20 for the details of
// the records and 30 for message boxes, so a new layer needs a number that fits between them.
eng::GameObject& Canvas(eng::World& world, const char* name, int order = 0) {
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, name, {1920, 1080}, 0.5f, order);
    return canvas.gameObject();
}

/// Escape, B and Cancel on a page that has a way back.
class BackOnEscape final : public eng::Component {
  public:
    // The name of the scene to go back to; the builder sets it in the same statement that adds the
    // component.
    std::string target;
    // Asks the world's CloseOnEscape before it looks at the keys, so that a press which is to be
    // ignored, such as one that has just closed a dialog, does not leave the page too. Without a
    // CloseOnEscape the keys still work; without an Input nothing happens.
    void LateUpdate() override {
        auto* escape = world().TryGet<CloseOnEscape>();
        if (escape && escape->ShouldIgnoreInput()) return;
        auto* input = world().TryGet<eng::Input>();
        // One of the four is enough; FIRE2_DOWN is a flag of its own beside the input's buttons
        // and has to be asked separately.
        if (!input || !(input->GetKeyDown("escape") || input->GetButtonDown("Cancel") ||
                        input->GetButtonDown("Fire2") || SwitchHacks::FIRE2_DOWN))
            return;
        PlayClick(world());
        world().scenes().LoadScene(target);
    }
};

}  // namespace

// --- loading --------------------------------------------------------------------------------

void LoadingScene::ShowBlurb() {
    // With the label gone the method ends before it draws a random number.
    auto* t = text.get();
    if (!t) return;
    // The list is fetched anew on each call, so texts that arrive while the screen is up can still
    // appear.
    const std::vector<std::string> blurbs = i18n::GetList("loading_blurbs");
    // Pick needs something to pick from, so an empty list gives an empty line instead. The last
    // choice is not remembered: the same blurb can come twice in a row.
    t->text = blurbs.empty() ? std::string() : world().cosmeticRandom().Pick(blurbs);
}

// Puts up the first blurb at once; without this the label would stay blank until
// updateAfterSeconds had passed for the first time.
void LoadingScene::Start() {
    ShowBlurb();
    if (auto* t = loadingText.get()) t->text = i18n::GetByProperty("loading_loading");
}

// Does two jobs: the first call starts the routine that loads the menu, and each call counts
// towards the next blurb. The blurbs go on changing while Load waits, since the routine gives
// control back between frames.
void LoadingScene::Update() {
    if (!started) {
        // Set before the routine starts, so no later frame can start a second load of the menu.
        started = true;
        StartRoutine(Load());
    }
    // Counts the world clock's frame time, while Load waits in real seconds; the two are
    // independent of each other.
    timePassed += world().clock().deltaTime();
    if (timePassed >= updateAfterSeconds) {
        // The count goes back to zero and drops what ran over. With an interval of 2 s and frames
        // of 0.3 s the blurb changes at 2.1 s, and the next interval starts from 0, not from 0.1.
        timePassed = 0;
        ShowBlurb();
    }
}

// A routine in three steps: it waits half a second, asks for the menu in the background and then
// yields frame by frame until the switch is done. It keeps `op` alive for as long as it runs.
eng::Routine LoadingScene::Load() {
    // The wait is the loading screen's on purpose; bench/startup.sh takes it out of the
    // menu's start, so it says how long it was.
    const auto waitStart = std::chrono::steady_clock::now();
    // Real seconds, so the blurb can be read for the same time whatever the game clock does.
    co_await eng::WaitRealSeconds{0.5f};
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - waitStart);
    // Logs the measured time and not the nominal 500 ms, because the routine may be resumed a
    // little later than asked. The cast cuts off fractions: a wait of 516.7 ms is logged as 516.
    eng::Log::Info("Loading scene waited " + std::to_string(waited.count()) + " ms");
    auto op = world().scenes().LoadSceneAsync(SceneConfig::menu);
    // The switch ends this scene and the routine with it; until then it waits a frame at a
    // time.
    while (!op->isDone) co_await eng::NextFrame{};
}

// Creates the labels first and the LoadingScene last, because the component works on them through
// the two refs it gets at the end.
void BuildLoadingScene(eng::World& world) {
    // The first frame shows only this: a backdrop and two lines; the other managers come
    // with the menu.
    Managers(world, false);
    // The same backdrop colour as in the menu, so the change of scene does not flash.
    Backdrop(world);
    const eng::UiStyle style = GameStyle();
    eng::GameObject& canvas = Canvas(world, "Loading Canvas");
    auto& card = eng::ui::CreatePanel(canvas, "Loading picture", style, style.panel);
    // The card's 420 units hold the blurb from 60 to 280 and the loading line from 300 to 380; a
    // taller blurb would run into the line below it.
    eng::RectTransform::Of(card.gameObject())->SetSizeDelta({1100, 420});
    // No translation key, here and for the line below: LoadingScene writes both texts itself.
    eng::Text& blurb = CreateLabel(card.gameObject(), "Blurb", nullptr, style, 1.2f);
    blurb.style.wrap = true;
    PlaceFromTop(blurb.gameObject(), 60, {1000, 220});
    eng::Text& loading = CreateLabel(card.gameObject(), "Loading", nullptr, style, 1.4f);
    loading.color = style.accent;
    PlaceFromTop(loading.gameObject(), 300, {1000, 80});
    auto& scene = world.CreateObject("Loading scene").AddComponent<LoadingScene>();
    // Both refs must be set before Start runs, since a label it cannot reach is skipped without a
    // message.
    scene.text = blurb.gameObject().GetRef<eng::Text>();
    scene.loadingText = loading.gameObject().GetRef<eng::Text>();
}

// --- main menu ------------------------------------------------------------------------------

void BuildMainMenuScene(eng::World& world) {
    // The menu is built from back to front: the two button columns and the corner texts, then the
    // dialogs on the menu's canvas, then the canvases above it. A single MainMenu component holds
    // the behaviour; most of what follows creates a control, connects it to one of that
    // component's methods and stores a ref in one of its fields.
    Managers(world, true);
    Backdrop(world);
    const eng::UiStyle style = GameStyle();
    eng::Prefs* prefs = world.TryGet<eng::Prefs>();
    eng::GameObject& canvas = Canvas(world, "Menu Canvas");
    AddFocusFrame(canvas);
    auto& menuObject = world.CreateObject("Main menu");
    // `menu` is a plain reference for use while building. Handlers that outlive this function must
    // take `ref`, made below, instead.
    auto& menu = menuObject.AddComponent<MainMenu>();
    menu.prefs = prefs;
    menu.files = world.TryGet<eng::FileSystem>();
    // The first scene that needs the online components makes the social object.
    menuObject.AddComponent<SocialCreator>();
    // Gives the service a way to translate its texts. The function captures nothing from this
    // scene, so it stays valid after the menu has been left.
    QuarnellGamesService::GetInstance(world).translate = [](std::string_view field) {
        return i18n::GetByProperty(field);
    };
    // Shared by the handlers made with `act` and by the fairy switch of the settings.
    auto ref = menuObject.GetRef<MainMenu>();
    // Turns a method of MainMenu into a click handler. The handler plays the click, unless `click`
    // is false, and then calls the method if the component still exists. It refers to the world,
    // which therefore has to outlive the button.
    auto act = [ref, &world](void (MainMenu::*action)(), bool click = true) {
        return [ref, action, click, &world] {
            if (click) PlayClick(world);
            if (MainMenu* m = ref.get()) (m->*action)();
        };
    };

    eng::Text& title = CreateLabel(canvas, "Title", "main_menu_title", style, 3.0f);
    title.color = style.accent;
    PlaceFromTop(title.gameObject(), 60, {1400, 140});
    // The decorated font goes through the label's FontSelector; a title without one keeps the font
    // it has.
    if (auto* font = title.gameObject().GetComponent<FontSelector>())
        font->assetType = i18n::FontAssetType::Decorated;

    auto& column = eng::ui::CreatePanel(canvas, "Buttons", style, style.panel);
    // The column reaches from 230 to 1010 of the 1080 reference units. The button sizes below and
    // the portrait place of the second column depend on these numbers.
    PlaceFromTop(column.gameObject(), 230, {560, 780});
    // Play's own handler plays the click where the decision wants one. The menu words the
    // button itself ("Play" or "Continue"): a translation entry would put "Play" back.
    eng::Button& play = CreateLabelledButton(column.gameObject(), "Play", nullptr, style,
                                             act(&MainMenu::PlayClicked, false));
    // The ref is to the text inside the button, so that MainMenu can change the wording without
    // knowing how the button is built.
    menu.playButtonText =
        play.gameObject().GetComponentInChildren<eng::Text>()->gameObject().GetRef<eng::Text>();
    menu.playButtonText.get()->text = i18n::GetByProperty("main_menu_play");
    eng::Button& tutorial =
        CreateLabelledButton(column.gameObject(), "Tutorial", "main_menu_tutorial", style,
                             act(&MainMenu::TutorialClicked));
    menu.TutorialText =
        tutorial.gameObject().GetComponentInChildren<eng::Text>()->gameObject().ref();
    eng::Button& advanced = CreateLabelledButton(column.gameObject(), "Advanced tutorial",
                                                 "main_menu_tutorial_advanced", style,
                                                 act(&MainMenu::TutorialAdvancedClicked));
    eng::Button& cave = CreateLabelledButton(column.gameObject(), "Cave", "main_menu_cave", style,
                                             act(&MainMenu::ShowCave));
    // Goes straight to a scene without a MainMenu method. The name must match the one that scene
    // is registered under; RegisterFrontDoorScenes does not add it.
    eng::Button& unlockables = CreateLabelledButton(column.gameObject(), "Unlockables",
                                                    "main_menu_unlockables", style, [&world] {
                                                        PlayClick(world);
                                                        world.scenes().LoadScene("showunlockables");
                                                    });
    // Created without a handler, because the dialog it opens does not exist yet; the listener is
    // added once the settings are built. The Online button below waits for its hub in the same
    // way.
    eng::Button& settings =
        CreateLabelledButton(column.gameObject(), "Settings", "settings_open", style, {});
    eng::Button& credits = CreateLabelledButton(column.gameObject(), "Credits", "credits_title",
                                                style, act(&MainMenu::ShowCredits));
    eng::Button& login = CreateLabelledButton(column.gameObject(), "Log in", "main_menu_login",
                                              style, act(&MainMenu::LogInClicked));
    menu.LogInButton = login.gameObject().GetRef<eng::Button>();
    menu.LoginButtonText =
        login.gameObject().GetComponentInChildren<eng::Text>()->gameObject().GetRef<eng::Text>();
    eng::Button& online =
        CreateLabelledButton(column.gameObject(), "Online", "online_title", style, {});
    eng::Button& feedback = CreateLabelledButton(
        column.gameObject(), "Feedback", "main_menu_feedback", style, act(&MainMenu::SendEmail));
    eng::Button& quit = CreateLabelledButton(column.gameObject(), "Quit", "quit_game_button", style,
                                             act(&MainMenu::ExitGameClicked));
    // Eleven buttons of 60 with gaps of 7, starting at 24, end at 24 + 660 + 70 = 754 of the
    // column's 780 units. One more would need 67 and no longer fit without smaller buttons or a
    // taller column. The order of the list is the order on the screen.
    StackButtons({&play, &tutorial, &advanced, &cave, &unlockables, &settings, &credits, &login,
                  &online, &feedback, &quit},
                 24, {480, 60}, 7);

    // The second column: the records, what is new and the community; beside the first in a
    // wide window, under it in a tall one.
    auto& more = eng::ui::CreatePanel(canvas, "More", style, style.panel);
    PlaceFromTop(more.gameObject(), 230, {480, 520});
    auto& morePlace = more.gameObject().AddComponent<OrientationPositioning>();
    // With both flags set the component places the panel by its anchored position, choosing one of
    // the two places below by the window's shape.
    morePlace.UsePositions = morePlace.UseAnchoredPositions = true;
    // A little lower than the first, so Play stays the first control from the top left.
    morePlace.landscapePosition = {-590, -300, 0};
    // The first column ends at 230 + 780 = 1010, so a top edge at 1040 leaves a gap of 30. If that
    // column grows, this number has to move with it.
    morePlace.portraitPosition = {0, -1040, 0};
    eng::Button& highScores =
        CreateLabelledButton(more.gameObject(), "High scores", "main_menu_highscores", style,
                             act(&MainMenu::ShowHighScores));
    eng::Button& achievementsButton =
        CreateLabelledButton(more.gameObject(), "Achievements", "main_menu_achievements", style,
                             act(&MainMenu::ShowAchievements));
    eng::Button& changes =
        CreateLabelledButton(more.gameObject(), "What's new", "main_menu_changelog", style,
                             act(&MainMenu::ShowChangelog));
    eng::Button& tiles =
        CreateLabelledButton(more.gameObject(), "Tiles", "main_menu_tile_selection", style,
                             act(&MainMenu::OpenTileSelectionDialog));
    eng::Button& community =
        CreateLabelledButton(more.gameObject(), "Community", "main_menu_community", style,
                             act(&MainMenu::ShowCommunity));
    // Five buttons of 70 with gaps of 12 end at 24 + 350 + 48 = 422, which leaves room for the
    // line at 442 below them.
    StackButtons({&highScores, &achievementsButton, &changes, &tiles, &community}, 24, {420, 70},
                 12);
    eng::Text& achieved = CreateLabel(more.gameObject(), "Achieved", nullptr, style, 0.8f);
    achieved.color = style.accent;
    PlaceFromTop(achieved.gameObject(), 442, {440, 50});
    // Hidden and empty to begin with; MainMenu holds the ref through which it can be filled and
    // shown. The percentage in the corner starts the same way.
    achieved.gameObject().SetActive(false);
    menu.achievementPercentage = achieved.gameObject().GetRef<eng::Text>();

    eng::Text& percent = CreateLabel(canvas, "Unlocked", nullptr, style, 1.4f);
    percent.color = style.accent;
    auto* pr = eng::RectTransform::Of(percent.gameObject());
    // Anchor and pivot are both the bottom right corner, so the position is a margin: 40 from the
    // right edge and 30 from the bottom, whatever the size of the window.
    pr->SetAnchors({1, 0}, {1, 0});
    pr->SetPivot({1, 0});
    pr->SetSizeDelta({300, 80});
    pr->SetAnchoredPosition({-40, 30});
    percent.gameObject().SetActive(false);
    menu.unlockedPercentage = percent.gameObject().GetRef<eng::Text>();

    // Which tutorials are done, under the title.
    auto& status = eng::ui::CreateRect(canvas, "Tutorial status");
    auto* sr = eng::RectTransform::Of(status);
    // The mirror image of the percentage: fixed to the bottom left corner, 40 from the left and 30
    // from the bottom.
    sr->SetAnchors({0, 0}, {0, 0});
    sr->SetPivot({0, 0});
    sr->SetSizeDelta({560, 100});
    sr->SetAnchoredPosition({40, 30});
    auto& statusDisplay = status.AddComponent<TutorialStatusDisplay>();
    // The display gets the same prefs as the menu. Its two lines start empty and receive their
    // words from the component, so they carry no translation key.
    statusDisplay.prefs = prefs;
    eng::Text& basic = eng::ui::CreateText(status, "Basic", "", style, eng::TextAnchor::MiddleLeft);
    PlaceFromTop(basic.gameObject(), 0, {560, 44});
    eng::Text& adv =
        eng::ui::CreateText(status, "Advanced", "", style, eng::TextAnchor::MiddleLeft);
    PlaceFromTop(adv.gameObject(), 50, {560, 44});
    statusDisplay.BasicStatus = basic.gameObject().GetRef<eng::Text>();
    statusDisplay.AdvancedStatus = adv.gameObject().GetRef<eng::Text>();

    // The fairy floats to the right of the buttons, under every dialog.
    auto& fairyPlace = eng::ui::CreateRect(canvas, "Fairy container");
    auto* fp = eng::RectTransform::Of(fairyPlace);
    // In a wide window her box spans 370 to 670 to the right of the centre, clear of the column,
    // whose edge is at 280.
    fp->SetSizeDelta({300, 300});
    fp->SetAnchoredPosition({520, 40});
    // In a tall window she floats under the second column, inside the screen.
    auto& fairyFit = fairyPlace.AddComponent<OrientationPositioning>();
    fairyFit.UsePositions = fairyFit.UseAnchoredPositions = true;
    fairyFit.landscapePosition = {520, 40, 0};
    fairyFit.portraitPosition = {360, -740, 0};
    menu.FairyContainer = fairyPlace.ref();

    // The continue dialog with its look at the saved Vigrun.
    auto closeOn = [&world](eng::GameObject* layer) {
        // Makes the cancel handler of a dialog. It tells CloseOnEscape to ignore input before it
        // hides the layer, so that the same press is not taken a second time, for instance as a
        // wish to leave the menu. A null layer gives an empty ref, and then only the flag is set.
        return [&world, l = layer ? layer->ref() : eng::ObjectRef()]() mutable {
            if (auto* escape = world.TryGet<CloseOnEscape>()) escape->IgnoreInput = true;
            if (auto* go = l.get()) go->SetActive(false);
        };
    };
    eng::GameObject& cont =
        CreateDialog(canvas, "Continue dialog", "continue_title", {900, 700}, style);
    // CreateDialog returns the window, but the layer around it carries the UiScreen. The layer is
    // what gets shown, hidden and stored in the menu; hiding only the window would leave the rest
    // of the dialog in place.
    eng::GameObject& contLayer = DialogLayer(cont);
    // Cancel only hides the dialog: the saved game is neither continued nor started over.
    contLayer.GetComponent<eng::UiScreen>()->onCancel = closeOn(&contLayer);
    eng::Text& contText = CreateLabel(cont, "Description", "continue_description", style);
    PlaceFromTop(contText.gameObject(), 90, {820, 80});
    auto& previewPanel = eng::ui::CreatePanel(cont, "Preview", style, style.track);
    PlaceFromTop(previewPanel.gameObject(), 180, {820, 300});
    auto& preview = previewPanel.gameObject().AddComponent<ContinueVigrunPreview>();
    // Makes one line of the preview and returns its ref. The lines are 44 high and 46 apart, so
    // the six from 10 to 240 end at 284 within the panel's 300. It captures the builder's locals
    // by reference and must not be kept beyond this function.
    auto previewLine = [&](const char* name, float y) {
        eng::Text& t = eng::ui::CreateText(previewPanel.gameObject(), name, "", style);
        PlaceFromTop(t.gameObject(), y, {760, 44});
        return t.gameObject().GetRef<eng::Text>();
    };
    preview.nameText = previewLine("Name", 10);
    preview.classText = previewLine("Class", 56);
    preview.levelText = previewLine("Level", 102);
    preview.waveText = previewLine("Wave", 148);
    preview.turnText = previewLine("Turn", 194);
    preview.healthText = previewLine("Health", 240);
    // Made with an empty style and in white, so the class picture is not tinted by the menu's
    // colours.
    auto& classImage = eng::ui::CreatePanel(previewPanel.gameObject(), "Class image",
                                            eng::UiStyle{}, eng::Color::White());
    auto* cir = eng::RectTransform::Of(classImage.gameObject());
    cir->SetAnchors({0, 1}, {0, 1});
    cir->SetPivot({0, 1});
    cir->SetSizeDelta({96, 96});
    cir->SetAnchoredPosition({16, -16});
    preview.classImage = classImage.gameObject().GetRef<eng::UiImage>();
    // Finds the sprite manager anew on each call instead of keeping it from build time, when it
    // may not have been created yet. Without a manager the answer is null, and the preview has to
    // cope with that.
    preview.classSprite = [&world](MonsterClass mc) -> std::shared_ptr<eng::Sprite> {
        eng::GameObject* holder = world.FindWithTag("SpriteManager");
        auto* sprites = holder ? holder->GetComponent<SpriteManager>() : nullptr;
        return sprites ? sprites->GetClassSprite(mc) : nullptr;
    };
    menu.vigrunPreview = previewPanel.gameObject().GetRef<ContinueVigrunPreview>();
    // Passes false, so this handler adds no click of its own, as with Play.
    eng::Button& contYes = CreateLabelledButton(cont, "Continue", "continue_continue", style,
                                                act(&MainMenu::ContinueRunningGame, false));
    eng::Button& contNo = CreateLabelledButton(cont, "Start over", "continue_startover", style,
                                               act(&MainMenu::StartOver));
    StackButtons({&contYes, &contNo}, 500, {440, 70}, 12);
    // Continue and not Start over is selected first, so confirming without a look round does not
    // give up the saved game.
    contLayer.GetComponent<eng::UiScreen>()->firstSelected = contYes.gameObject().ref();
    menu.ContinueDialog = contLayer.ref();
    // Switched off only after its parts are connected. The ref stored above still reaches the
    // hidden layer, which is how it can be switched on again.
    contLayer.SetActive(false);

    // The hint for a first Vigrun.
    eng::GameObject& hint =
        CreateDialog(canvas, "Tutorial hint", "tutorial_hint_title", {900, 440}, style);
    eng::GameObject& hintLayer = DialogLayer(hint);
    // Cancel closes the hint without calling SkipTutorial, which is what No does; the two ways out
    // are not the same.
    hintLayer.GetComponent<eng::UiScreen>()->onCancel = closeOn(&hintLayer);
    eng::Text& hintText = CreateLabel(hint, "Description", "tutorial_hint_description", style);
    hintText.style.wrap = true;
    PlaceFromTop(hintText.gameObject(), 90, {820, 120});
    // The same method as the Tutorial button in the column, so both ways into the tutorial behave
    // alike.
    eng::Button& hintYes = CreateLabelledButton(hint, "Yes", "tutorial_hint_yes", style,
                                                act(&MainMenu::TutorialClicked));
    eng::Button& hintNo =
        CreateLabelledButton(hint, "No", "tutorial_hint_no", style, act(&MainMenu::SkipTutorial));
    StackButtons({&hintYes, &hintNo}, 230, {440, 70}, 12);
    hintLayer.GetComponent<eng::UiScreen>()->firstSelected = hintYes.gameObject().ref();
    menu.ShowTutorialHint = hintLayer.ref();
    hintLayer.SetActive(false);

    // Signing in by hand.
    eng::GameObject& loginWindow =
        CreateDialog(canvas, "Login panel", "main_menu_login", {900, 640}, style);
    eng::GameObject& loginLayer = DialogLayer(loginWindow);
    loginLayer.GetComponent<eng::UiScreen>()->onCancel = closeOn(&loginLayer);
    eng::InputField& email = eng::ui::CreateInputField(loginWindow, "E-mail", "", style);
    PlaceFromTop(email.gameObject(), 100, {700, 64});
    eng::InputField& password = eng::ui::CreateInputField(loginWindow, "Password", "", style);
    password.contentType = eng::InputField::ContentType::Password;
    PlaceFromTop(password.gameObject(), 180, {700, 64});
    menu.LogIn_Email = email.gameObject().GetRef<eng::InputField>();
    menu.LogIn_Password = password.gameObject().GetRef<eng::InputField>();
    eng::Button& confirm = CreateLabelledButton(loginWindow, "Sign in", "login_confirm", style,
                                                act(&MainMenu::LogInUsingEnteredCredentials));
    eng::Button& forgot =
        CreateLabelledButton(loginWindow, "Forgot password", "login_forgot_password", style,
                             act(&MainMenu::ForgotPasswordClicked));
    // This handler belongs to the dialog and not to MainMenu, so it is written out: it plays the
    // click and hides the layer, and unlike a cancel it leaves the IgnoreInput flag alone.
    eng::Button& closeLogin = CreateLabelledButton(loginWindow, "Close", "message_box_close", style,
                                                   [&world, l = loginLayer.ref()] {
                                                       PlayClick(world);
                                                       if (auto* go = l.get()) go->SetActive(false);
                                                   });
    // Starts at 280, below the two fields, which end at 164 and 244. This must come before the
    // links below, which change the navigation that the stack has given to its first button.
    StackButtons({&confirm, &forgot, &closeLogin}, 280, {440, 64}, 12);
    {
        // The fields join the column's links.
        eng::Navigation e;
        // Explicit links replace the search for a neighbour: down leads from the e-mail to the
        // password and on to Sign in, up leads back again. A direction that is not named leads
        // nowhere, so up on the e-mail field stays there.
        e.mode = eng::Navigation::Mode::Explicit;
        e.selectOnDown = password.gameObject().ref();
        email.navigation = e;
        eng::Navigation p;
        p.mode = eng::Navigation::Mode::Explicit;
        p.selectOnUp = email.gameObject().ref();
        p.selectOnDown = confirm.gameObject().ref();
        password.navigation = p;
        // Only the upward link is replaced; the button keeps the way down to its neighbours in the
        // stack.
        confirm.navigation.selectOnUp = password.gameObject().ref();
    }
    loginLayer.GetComponent<eng::UiScreen>()->firstSelected = email.gameObject().ref();
    menu.LoginPanel = loginLayer.ref();
    menu.Login_ForgotPassword = forgot.gameObject().ref();
    loginLayer.SetActive(false);

    // The boards, the account screens and the chat-app presence.
    const OnlineScreenRefs onlineScreens = BuildOnlineScreens(world, canvas, style);
    // The hub exists only now, which is why the button was created without a handler. The listener
    // holds a copy of the ref, not the local struct.
    online.onClick.AddListener([&world, hub = onlineScreens.hub] {
        PlayClick(world);
        if (auto* go = hub.get()) go->SetActive(true);
    });
    EnsureDiscordPresence(world);

    // The settings, as in the game.
    eng::GameObject& dialogCanvas = Canvas(world, "Dialog Canvas", 10);
    // The dialog is returned as its component. The lines after it give it the prefs, the engine's
    // settings and the click sound before it is hidden.
    QualitySettingsDialog& dialog = BuildSettingsDialog(dialogCanvas, style);
    AddFocusFrame(dialogCanvas);
    dialog.prefs = prefs;
    ConnectEngineSettings(world, dialog);
    dialog.hooks.clickSound = [&world] { PlayClick(world); };
    // Opening is no more than switching the dialog on again; it keeps its controls between two
    // openings.
    settings.onClick.AddListener([&world, d = dialog.gameObject().ref()] {
        PlayClick(world);
        if (auto* go = d.get()) go->SetActive(true);
    });
    dialog.gameObject().SetActive(false);
    // Switched off in the settings the fairy is blown apart; switched on she comes back.
    if (eng::Toggle* fairyToggle = dialog.fairyToggle.get())
        fairyToggle->onValueChanged.AddListener([ref](bool on) {
            // Off always calls ExplodeFairy, but on makes a fairy only if there is none. Without
            // that check a second "on" in a row would put another fairy beside the first.
            MainMenu* m = ref.get();
            if (!m) return;
            if (!on)
                m->ExplodeFairy();
            else if (m->fairies.empty())
                m->MakeFairy();
        });

    BuildVolumePanel(dialogCanvas, dialog, style);
    // The settings hold the language screen; the menu's own way to it opens the same one.
    if (auto* languages = world.FindObjectOfType<LanguageDialog>(true))
        menu.languagePanel = languages->gameObject().ref();

    // The records (high scores and achievements), their details above them.
    eng::GameObject& detailsCanvas = Canvas(world, "Details Canvas", 20);
    AddFocusFrame(detailsCanvas);
    // Takes two canvases because the list belongs with the other dialogs at order 10, while the
    // details have to cover it and go to order 20.
    RecordsDialog records = BuildRecordsDialog(dialogCanvas, detailsCanvas, style);
    // High scores and achievements share one dialog, so both fields refer to the same layer.
    // Hiding one of them hides the other, and code that shows either must also see to it that the
    // right part is visible.
    menu.highScorePanel = records.layer->ref();
    menu.achievementsPanel = records.layer->ref();
    menu.highScoreDisplay = records.scores->gameObject().GetRef<HighScoreDisplay>();

    // What changed, shown once after an update and from its button.
    menu.changelogPanel = BuildChangelogDialog(dialogCanvas, style).ref();

    // The community's places and the privacy policy.
    {
        eng::GameObject& window =
            CreateDialog(dialogCanvas, "Community links", "community_title", {700, 840}, style);
        eng::GameObject& layer = DialogLayer(window);
        // Cancel and the Close button below both use CloseLayerOnce, each with a handler of its
        // own for the same layer.
        layer.GetComponent<eng::UiScreen>()->onCancel = CloseLayerOnce(world, layer.ref());
        std::vector<eng::Button*> links;
        // Each row is a translation key and the method it calls; the key also serves as the name
        // of the button's object. The order here is the order on the screen, and the first row
        // receives the first selection.
        const std::pair<const char*, void (MainMenu::*)()> kLinks[] = {
            {"privacy_policy", &MainMenu::ShowPrivacyPolicy},
            {"community_forum", &MainMenu::OpenReddit},
            {"community_twitter", &MainMenu::OpenTwitter},
            {"community_steam", &MainMenu::OpenSteam},
            {"community_facebook", &MainMenu::OpenFacebook},
            {"community_googleplus", &MainMenu::OpenGooglePlus},
            {"community_discord", &MainMenu::OpenDiscord},
        };
        for (const auto& [label, action] : kLinks)
            links.push_back(&CreateLabelledButton(window, label, label, style, act(action)));
        links.push_back(&CreateLabelledButton(window, "Close", "message_box_close", style,
                                              CloseLayerOnce(world, layer.ref())));
        // Seven links and Close make eight buttons: 100 + 576 + 70 = 746 of the window's 840
        // units. One more row of 82 still fits, a second one does not.
        StackButtons(links, 100, {440, 72}, 10);
        // The list cannot be empty here, as Close is added whatever the table holds.
        layer.GetComponent<eng::UiScreen>()->firstSelected = links.front()->gameObject().ref();
        menu.communityPanel = layer.ref();
        layer.SetActive(false);
    }
    AddInfoLines(canvas, style);
    // The tileset of the next Vigruns.
    menu.TileSelectionDialog =
        BuildTileSelectionOutsideTheGame(world.CreateObject("Tile templates"), dialogCanvas).ref();

    // Message boxes (the quit question, sign-in failures) and the crash report on top.
    eng::GameObject& boxCanvas = Canvas(world, "Message Canvas", 30);
    // At order 30, so a question or a failure can be read even while a dialog or the details of a
    // record are open.
    BuildMessageBox(boxCanvas, style);
    AddFocusFrame(boxCanvas);
    BuildCrashReport(boxCanvas, style);

    auto& pads = world.CreateObject("Controller support");
    // Play is the control to fall back on when nothing is selected, so that a player with a
    // controller is not left without a focus.
    pads.AddComponent<DPad>().prefs = prefs;
    pads.AddComponent<MainMenuControllerSupport>().objectToSelectIfNoneSelected =
        play.gameObject().ref();
}

// --- credits and about ----------------------------------------------------------------------

void BuildTextPage(eng::World& world, bool credits) {
    // One builder for two pages that form a chain: menu, credits, about. Going back takes one
    // step, from about to the credits and from the credits to the menu. The Back button and
    // BackOnEscape both use this value, so they cannot lead to different places.
    const char* backTo = credits ? SceneConfig::menu : SceneConfig::credits;
    Managers(world, true);
    Backdrop(world);
    const eng::UiStyle style = GameStyle();
    eng::GameObject& canvas = Canvas(world, "Page Canvas");
    AddFocusFrame(canvas);
    auto& window = eng::ui::CreatePanel(canvas, "Window", style, style.panel);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta({1200, 980});
    auto& shape = window.gameObject().AddComponent<OrientationPositioning>();
    // Here the component switches the size and not the position: the window stays in the middle
    // and becomes narrower and taller in a tall window. The size set above equals the landscape
    // one.
    shape.UseSizes = true;
    shape.landscapeSize = {1200, 980};
    shape.portraitSize = {1020, 1700};
    window.gameObject().AddComponent<FitInsideParent>();
    eng::Text& title = CreateLabel(window.gameObject(), "Title",
                                   credits ? "credits_title" : "about_title", style, 1.8f);
    title.color = style.accent;
    if (auto* font = title.gameObject().GetComponent<FontSelector>())
        font->assetType = i18n::FontAssetType::Decorated;
    PlaceFromTop(title.gameObject(), 20, {1100, 90});
    // The text in a scroll view: the arrows and the stick scroll it, the buttons sit side by
    // side under it.
    eng::ScrollRect& scroll = eng::ui::CreateScrollView(window.gameObject(), "Text view", style);
    auto* sr = eng::RectTransform::Of(scroll.gameObject());
    // Stretched over the window with margins instead of a fixed size, so the view follows both
    // shapes. The 120 at the top clears the title, which ends at 110, and the 120 at the bottom
    // clears the buttons, which end at 100. In the wide shape this leaves 1120 by 740.
    sr->SetAnchors({0, 0}, {1, 1});
    sr->SetOffsetMin({40, 120});
    sr->SetOffsetMax({-40, -120});
    world.CreateObject("Scroll keys").AddComponent<ScrollWithKeys>().scroll =
        scroll.gameObject().GetRef<eng::ScrollRect>();
    // The text goes into the scroll view's content and not into the view itself, as the content is
    // what moves. It starts empty and is filled by the component created below.
    eng::Text& text = eng::ui::CreateText(eng::ui::ContentOf(scroll), "Text", "", style,
                                          eng::TextAnchor::UpperCenter);
    text.style.wrap = true;
    text.style.richText = true;
    const eng::Color header = style.accent;
    // Exactly one of the two components is created; it gets the text and the accent colour for its
    // headers.
    if (credits) {
        auto& c = world.CreateObject("Credits").AddComponent<Credits>();
        c.CreditsText = text.gameObject().GetRef<eng::Text>();
        c.HeaderColor = header;
    } else {
        auto& a = world.CreateObject("About").AddComponent<About>();
        a.text = text.gameObject().GetRef<eng::Text>();
        a.headerColor = header;
    }
    std::vector<eng::Button*> buttons;
    // Each handler keeps its own copy of the scene name, so it does not depend on anything local
    // to this builder.
    auto go = [&world](std::string scene) {
        return [&world, scene] {
            PlayClick(world);
            world.scenes().LoadScene(scene);
        };
    };
    // Back is added first on both pages; the controller support at the end relies on that when it
    // takes the front of the list.
    buttons.push_back(&CreateLabelledButton(window.gameObject(), "Back",
                                            credits ? "back_to_menu" : "back_to_credits", style,
                                            go(backTo)));
    if (credits)
        buttons.push_back(&CreateLabelledButton(window.gameObject(), "Next", "about_title", style,
                                                go(SceneConfig::about)));
    const float width = 440, gap = 30;
    // Centres the row by placing the first button half the row's steps to the left. Two buttons
    // stand at -235 and 235, the single one of the about page at 0. The list must not be empty, or
    // the unsigned size minus one would wrap round to a huge number.
    float x = -(width + gap) * static_cast<float>(buttons.size() - 1) / 2;
    for (eng::Button* b : buttons) {
        auto* rt = eng::RectTransform::Of(b->gameObject());
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetSizeDelta({width, 70});
        rt->SetAnchoredPosition({x, 30});
        x += width + gap;
        // Left and right move between them; up and down scroll the text.
        b->navigation.mode = eng::Navigation::Mode::Horizontal;
    }
    // The same target as the Back button, so the keys and the button agree.
    world.CreateObject("Back").AddComponent<BackOnEscape>().target = backTo;
    world.CreateObject("Screenshot key").AddComponent<EditorScreenshot>();
    // The buttons that lead here change the scene silently; the page brings the sound.
    world.CreateObject("Scene change").AddComponent<SceneChange>().playUISound =
        [&world](SoundEffects effect, float pitch) {
            // Looks up the audio when a sound is wanted; a world without an audio manager stays
            // silent.
            if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomUISound(effect, pitch);
        };
    auto& pads = world.CreateObject("Controller support");
    pads.AddComponent<DPad>().prefs = world.TryGet<eng::Prefs>();
    pads.AddComponent<MainMenuControllerSupport>().objectToSelectIfNoneSelected =
        buttons.front()->gameObject().ref();
}

// --- tutorials ------------------------------------------------------------------------------

void BuildTutorialScene(eng::World& world, bool advanced) {
    // Lays the pages out side by side on a blackboard in the world, with a camera that Tutorial
    // can move along them. Only the button bar and the fading cover are on a canvas, so they stay
    // in place while the pages pass by.
    Managers(world, true);
    const eng::UiStyle style = GameStyle();
    auto& board = world.CreateObject("Blackboard");
    // A child of the blackboard like the pages, so camera and pages share one local space and the
    // page offsets also hold for the camera.
    auto& camObj = world.CreateObject("Tutorial camera", &board);
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<eng::Camera>();
    cam.backgroundColor = kBackdrop;
    cam.orthographicSize = 6;
    camObj.transform().SetLocalPosition({0, 0, -10});

    // The pages' texts, one page every 25 units; the basic tutorial has its ten lessons.
    static constexpr const char* kBasic[] = {
        "tutorial_1_intro_1",    "tutorial_1_intro_2", "tutorial_2_attack",  "tutorial_2_xp_gain",
        "tutorial_3_get_damage", "tutorial_4_potions", "tutorial_5_shields", "tutorial_6_loot",
        "tutorial_7_coins",      "tutorial_8_boss",    "tutorial_10_done"};
    // Both lists end with the same closing page. A new key only has to be put in its place here;
    // the count, the page numbers and the pager follow from the list.
    static constexpr const char* kAdvanced[] = {
        "tutorial_advanced_1", "tutorial_advanced_2", "tutorial_advanced_3", "tutorial_advanced_4",
        "tutorial_8_fez",      "tutorial_9_help",     "tutorial_10_done"};
    // The arrays differ in length and turn into plain pointers here, which lose the size. The
    // count is therefore taken from the arrays themselves: 11 pages for the basic tutorial, 7 for
    // the advanced one.
    const auto* pages = advanced ? kAdvanced : kBasic;
    const int count =
        advanced ? static_cast<int>(std::size(kAdvanced)) : static_cast<int>(std::size(kBasic));
    auto& tutorialObject = world.CreateObject("Tutorial");
    // Created before the pages, because the distance between them is read from its pager.
    auto& tutorial = tutorialObject.AddComponent<Tutorial>();
    // Builds a page as a text with its number above it. The index is also used to attach the
    // demonstrations below, so a page inserted before one of those lessons means changing the
    // index there too.
    for (int p = 0; p < count; ++p) {
        auto& page = world.CreateObject("Page " + std::to_string(p), &board);
        page.transform().SetLocalPosition(
            {tutorial.pager.cameraXShift * static_cast<float>(p), 0, 0});
        auto& slate = page.AddComponent<eng::TextRenderer>();
        slate.SetFontSize(5.0f);
        slate.SetColor(style.text);
        slate.SetAlignment(eng::TextAlign::Center);
        // The text wraps within 18 units, less than the 25 from one page to the next, so
        // neighbouring texts do not touch.
        slate.SetSize({18, 8});
        slate.SetWordWrap(true);
        slate.SetText(i18n::GetByProperty(pages[p]));
        auto& number = world.CreateObject("Number", &page);
        number.transform().SetLocalPosition({0, 4.8f, 0});
        auto& n = number.AddComponent<eng::TextRenderer>();
        n.SetFontSize(4.0f);
        n.SetColor(style.accent);
        n.SetAlignment(eng::TextAlign::Center);
        // The index counts from 0 and the display from 1: page 2 of the basic tutorial reads "3 /
        // 11".
        n.SetText(std::to_string(p + 1) + " / " + std::to_string(count));
        // The lesson on attacking shows a chain being drawn under its text.
        if (!advanced && p == 2) BuildChainDemonstration(page);
        // The lesson on taking damage shows the health ball.
        if (!advanced && p == 4) BuildHealthDemonstration(page);
    }
    // Holds the index of the last page and not the number of pages: 10 for the 11 basic ones, 6
    // for the 7 advanced ones. With the full count the pager could go one step past the last text.
    tutorial.pager.numPages = count - 1;
    tutorial.camera = camObj.ref();
    tutorial.prefs = world.TryGet<eng::Prefs>();
    // Keeps the address of an object owned elsewhere, which has to live as long as this tutorial.
    tutorial.achievements = &AchievementsOf(world);
    // Each tutorial has a key of its own, so completing one does not count as completing the
    // other.
    tutorial.PlayerPrefsString = advanced ? "TUTORIAL_ADVANCED_COMPLETED" : "TUTORIAL_COMPLETED";

    eng::GameObject& canvas = Canvas(world, "Tutorial Canvas");
    AddFocusFrame(canvas);
    auto& bar = eng::ui::CreatePanel(canvas, "Buttons", style, style.panel);
    auto* br = eng::RectTransform::Of(bar.gameObject());
    br->SetAnchors({0.5f, 0}, {0.5f, 0});
    br->SetPivot({0.5f, 0});
    br->SetSizeDelta({1260, 110});
    br->SetAnchoredPosition({0, 24});
    auto tref = tutorialObject.GetRef<Tutorial>();
    // Back and Next get no handler here; Tutorial receives refs to them below. Skip is complete
    // already, with a handler that plays the click and calls QuitTutorial.
    eng::Button& back = CreateLabelledButton(bar.gameObject(), "Back", "tutorial_back", style, {});
    eng::Button& skip =
        CreateLabelledButton(bar.gameObject(), "Skip", "tutorial_skip", style, [&world, tref] {
            PlayClick(world);
            if (auto* t = tref.get()) t->QuitTutorial();
        });
    eng::Button& next = CreateLabelledButton(bar.gameObject(), "Next", "tutorial_next", style, {});
    // Steps of 410 put the buttons at -410, 0 and 410. At a width of 380 that leaves gaps of 30,
    // and the row spans 1200 of the bar's 1260.
    float x = -410;
    for (eng::Button* b : {&back, &skip, &next}) {
        auto* rt = eng::RectTransform::Of(b->gameObject());
        rt->SetSizeDelta({380, 72});
        rt->SetAnchoredPosition({x, 0});
        x += 410;
    }
    auto& arrow = eng::ui::CreatePanel(next.gameObject(), "Arrow", style, style.accent);
    auto* ar = eng::RectTransform::Of(arrow.gameObject());
    ar->SetAnchors({1, 0.5f}, {1, 0.5f});
    ar->SetSizeDelta({22, 22});
    ar->SetAnchoredPosition({-30, 0});
    // The arrow lies on top of Next; without this a press on it would hit the picture and not the
    // button.
    arrow.raycastTarget = false;
    tutorial.advanceButton = next.gameObject().GetRef<eng::Button>();
    tutorial.backButton = back.gameObject().GetRef<eng::Button>();
    tutorial.skipButton = skip.gameObject().GetRef<eng::Button>();
    tutorial.nextButtonImage = arrow.gameObject().ref();

    // The blackboard fades in.
    auto& cover = eng::ui::CreatePanel(canvas, "Cover", eng::UiStyle{}, kBackdrop);
    // Stretched over the canvas and created after the bar, so it covers the buttons as well as the
    // pages while it fades.
    eng::RectTransform::Of(cover.gameObject())->Stretch();
    // The cover must not take presses, or the buttons under it could not be used as long as it is
    // there.
    cover.raycastTarget = false;
    cover.gameObject().AddComponent<TutorialBlend>().image =
        cover.gameObject().GetRef<eng::UiImage>();

    auto& pads = world.CreateObject("Controller support");
    pads.AddComponent<DPad>().prefs = tutorial.prefs;
    // Next is the fallback for the focus, so a controller can go through the pages by confirming
    // alone.
    pads.AddComponent<MainMenuControllerSupport>().objectToSelectIfNoneSelected =
        next.gameObject().ref();
}

// Has to run before one of these scenes is loaded; the loading scene asks for the menu by name on
// its own. The text pages and the tutorials share a builder for each pair, so a small function
// supplies the flag that tells the two apart. A flag the wrong way round would show the other page
// under this name.
void RegisterFrontDoorScenes(eng::World& world) {
    auto& scenes = world.scenes();
    scenes.Register(SceneConfig::loading, BuildLoadingScene);
    scenes.Register(SceneConfig::menu, BuildMainMenuScene);
    scenes.Register(SceneConfig::credits, [](eng::World& w) { BuildTextPage(w, true); });
    scenes.Register(SceneConfig::about, [](eng::World& w) { BuildTextPage(w, false); });
    scenes.Register(SceneConfig::tutorial, [](eng::World& w) { BuildTutorialScene(w, false); });
    scenes.Register(SceneConfig::tutorialAdvanced,
                    [](eng::World& w) { BuildTutorialScene(w, true); });
}

}  // namespace grusk
