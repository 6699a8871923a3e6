/*
 * Builds the panels over a running Vigrun (pause, end of run, crash report) and carries out what
 * their buttons ask. BuildGamePanels makes them hidden and hands the pause and end layers to the
 * ShapesManager; later a layer switched on, a button or a logged exception starts the work. Pause
 * and end panels act in OnEnable, so showing one is what moves the focus and, at the end of a run,
 * fills in the results. Buttons reach their component through handles, while the managers are kept
 * as plain references or pointers and must outlive the panels.
 */
#include "screens/frontdoor/GamePanels.h"

#include "core/EnemyType.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "player/MonsterClassFactory.h"
#include "player/iMonsterClass.h"
#include "progression/Achievements.h"
#include "progression/CaveUpgrades.h"
#include "progression/Unlockables.h"
#include "scene/GameManager.h"
#include "scene/GameScreen.h"
#include "scene/SaveGameManager.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/MenuRules.h"
#include "screens/frontdoor/PreparedMail.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/PortraitExport.h"
#include "turn/RunSave.h"

#ifndef GRUSK_SUPPORT_ADDRESS
#define GRUSK_SUPPORT_ADDRESS ""
#endif

namespace grusk {

// The handle is taken by value, as a reference to the caller's argument could dangle once the
// routine is suspended. It is resolved only after the wait, so a target destroyed or hidden during
// that frame leaves the selection alone.
eng::Routine FocusNextFrame(eng::World& world, eng::ObjectRef target) {
    co_await eng::NextFrame{};
    auto* es = world.TryGet<eng::EventSystem>();
    eng::GameObject* go = target.get();
    if (es && go && go->activeInHierarchy()) es->SetSelected(go);
}

// --- pause --------------------------------------------------------------------------------

void PausePanel::OnEnable() {
    StartRoutine(FocusNextFrame(world(), firstSelected));
}

void PausePanel::CloseSelected() {
    gameObject().SetActive(false);
}

// A finished Vigrun is reset at once; a running one, or one without `shapes` to ask, goes through
// SaveAndRestart, which scores it first. Both ways clear the save before the reset.
void PausePanel::RestartSelected() {
    if (shapes && IsTerminal(shapes->GetState())) {
        // The score of a finished Vigrun was sent when it ended.
        if (saves) saves->Clear();
        if (screen) screen->ResetLevel();
        return;
    }
    StartRoutine(SaveAndRestart());
}

// The order is score, clear, reset: the score is taken before the save and the level are given up.
eng::Routine PausePanel::SaveAndRestart() {
    if (auto* indicator = LoadingIndicator.get()) indicator->SetActive(true);
    eng::Log::Info("SaveAndRestart called");
    // The indicator shows for a frame before the scoring's work.
    co_await eng::NextFrame{};
    if (shapes) shapes->SaveCurrentScore();
    eng::Log::Info("... saving done. Quitting");
    if (saves) saves->Clear();
    if (screen) screen->ResetLevel();
}

// Unlike a restart, this neither scores the Vigrun nor clears its save before handing over to the
// screen.
void PausePanel::QuitSelected() {
    if (screen) screen->ExitGame();
}

// --- end of a Vigrun ------------------------------------------------------------------------

std::string GameOverPanel::GetCauseOfDeath(std::string_view cause) {
    // Fill hides the whole "killed by" box on an empty result, so a missing cause must not turn
    // into a translated text.
    if (cause.empty()) return {};
    return i18n::GetByProperty(CauseOfDeathField(cause));
}

// Fill runs within this call and the focus moves a frame later, so texts and rows are in place
// before a button is selected.
void GameOverPanel::OnEnable() {
    StartRoutine(FocusNextFrame(world(), firstSelected));
    Fill();
}

// Writes the whole panel anew from the current state, so it may run at each showing. The widget
// handles are checked one by one and a missing one skips just its own part. Without a game the
// wave and the score read 0 and no cause shows.
void GameOverPanel::Fill() {
    const GameValues* values = game ? &game->values : nullptr;
    if (auto* box = killedByContainer.get()) {
        const std::string cause = values ? GetCauseOfDeath(values->causeOfDeath) : std::string();
        box->SetActive(!cause.empty());
        if (auto* t = killedByText.get()) t->text = cause;
    }
    if (auto* wave = WaveValue.get()) wave->text = std::to_string(values ? values->CurrentWave : 0);
    if (auto* title = titleText.get())
        title->text =
            i18n::GetByProperty(game && game->IsRetired() ? "end_of_run_retired" : "game_over");
    if (auto* score = ScoreValue.get())
        score->text = i18n::Replace(i18n::GetByProperty("end_of_run_score"),
                                    std::to_string(game ? game->GetScore() : 0));

    // The rows of the last showing go first, or a second one would list them again.
    eng::GameObject* list = unlockedPanel.get();
    if (list)
        for (eng::Transform* child : list->transform().children())
            world().Destroy(&child->gameObject());
    // Takes the place of the real lists when no Unlockables is attached: these are empty, so the
    // loops add nothing. It is a named local because `run` refers to it until the end of the
    // function.
    Unlockables::UnlockedThisRun none;
    const Unlockables::UnlockedThisRun& run = unlockables ? unlockables->unlockedThisRun : none;
    auto row = [&](std::shared_ptr<eng::Sprite> sprite, const std::string& text) {
        if (list && unlockedPrefab) unlockedPrefab(*list, std::move(sprite), text);
    };
    auto picture = [&](const char* kind, const std::string& id) {
        return sprites ? sprites(kind, id) : nullptr;
    };
    // The picture is asked for by the type's name, which the lookup set in BuildGamePanels parses
    // back into an EnemyType. The row's text uses GetEnemyName instead.
    for (EnemyType kind : run.UnlockedTypes)
        row(picture("enemy", std::string(EnemyTypeName(kind))),
            i18n::GetByProperty("game_over_unlocked_enemy") + GetEnemyName(kind));
    // Features show their raw id. The lookup set in BuildGamePanels has no case for this kind, so
    // their rows come without a picture.
    for (const std::string& id : run.UnlockedFeatures)
        row(picture("feature", id), i18n::GetByProperty("game_over_unlocked_feature") + id);
    for (const std::string& id : run.UnlockedClasses) {
        // An instance is made just to read its name; an id the factory does not know is shown as
        // it is.
        auto cls = Classes::MonsterClassFactory::CreateClass(id);
        const std::string name = cls ? std::string(cls->GetEnglishName()) : id;
        row(picture("class", id), i18n::GetByProperty("game_over_unlocked_class") + name);
    }
    if (!run.UnlockedBlueprints.empty()) {
        // Built only when a blueprint was unlocked, and once for all rows. An id not found here
        // keeps itself as the title and an empty sprite name, for which the lookup gives no
        // picture.
        const auto blueprints = CaveUpgrades::InitUpgradesShallow(nullptr);
        for (const std::string& id : run.UnlockedBlueprints) {
            std::string title = id, spriteName;
            for (const auto& b : blueprints)
                if (b.Key == id) {
                    title = b.Title;
                    spriteName = b.SpriteName;
                }
            row(picture("blueprint", spriteName),
                i18n::GetByProperty("game_over_unlocked_blueprint") + title);
        }
    }
    for (const std::string& id : run.UnlockedAchievements) {
        const Achievements::Achievement* a =
            achievements ? achievements->getAchievement(id) : nullptr;
        row(nullptr,
            a ? i18n::GetByProperty("game_over_unlocked_achievement") + a->GetTranslatedTitle()
              : std::string());
    }
    // Exactly one of the two areas is switched on. They share the space: the hint lies at 400 to
    // 460, inside the 330 to 620 of the unlock list.
    const bool something = run.SomethingUnlocked();
    if (auto* shown = unlockedPanelToActivate.get()) shown->SetActive(something);
    if (auto* hint = noNewUnlocksHint.get()) hint->SetActive(!something);
}

// Plays its own click along with the scene change, which is why its button in BuildGamePanels does
// not call PlayClick.
void GameOverPanel::ShowCave() {
    if (auto* audio = world().TryGet<AudioManager>()) {
        audio->PlayRandomUISound(SoundEffects::UIClick, 1.0f);
        audio->PlayRandomUISound(SoundEffects::SceneChange, 1.0f);
    }
    world().scenes().LoadScene(SceneConfig::cave);
}

void GameOverPanel::Restart() {
    if (screen) screen->ResetLevel();
}

void GameOverPanel::MainMenu() {
    if (screen) screen->ExitGame();
}

// The search has to include inactive objects, as the panel is built switched off. False means the
// world has no such panel.
bool ShowGameOverPanel(eng::World& world) {
    GameOverPanel* panel = world.FindObjectOfType<GameOverPanel>(true);
    if (!panel) return false;
    // The panel's layer is its parent; both show.
    if (eng::GameObject* layer = panel->gameObject().parent()) layer->SetActive(true);
    // A window that is already on, as when this is called twice, would get no new OnEnable and
    // keep its old values, so it goes off first.
    if (panel->gameObject().activeSelf()) panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    return true;
}

// --- crash report ---------------------------------------------------------------------------

void ExceptionSending::OnEnable() {
    // A second listener would handle each exception twice.
    if (listener_) return;
    // The listener holds a handle and not `this`, so a call after the component is gone finds null
    // and stops.
    listener_ = eng::Log::AddListener([ref = gameObject().GetRef<ExceptionSending>()](
                                          eng::LogLevel level, const std::string& message) {
        // Lines of other levels also come from the file writer's thread: looked at first.
        if (level != eng::LogLevel::Exception) return;
        ExceptionSending* self = ref.get();
        if (!self) return;
        // The first line is what went wrong, the rest where.
        const size_t nl = message.find('\n');
        // A message of three lines puts the first in mLog and the other two in mTrace. One without
        // a line break is kept whole, since substr reads npos as "to the end". A later exception
        // overwrites both, so the report is about the latest one.
        self->mLog = message.substr(0, nl);
        self->mTrace = nl == std::string::npos ? std::string() : message.substr(nl + 1);
        if (auto* p = self->panel.get()) p->SetActive(true);
    });
}

// Zero stands for no listener; setting it lets the next OnEnable register again.
void ExceptionSending::OnDisable() {
    if (listener_) eng::Log::RemoveListener(listener_);
    listener_ = 0;
}

// Hides only the dialog. The component sits on another object and keeps listening, so a later
// exception opens the dialog again.
void ExceptionSending::No() {
    if (auto* p = panel.get()) p->SetActive(false);
}

// An `openLink` set from outside replaces the mail step entirely, its message about a missing mail
// program included.
void ExceptionSending::Yes() {
    const std::string link = CrashReportLink(recipient, GRUSK_VERSION, mLog, mTrace,
                                             saveText ? saveText() : std::nullopt);
    // Closed first: a message that no mail program took the report shows over the game.
    No();
    if (openLink)
        openLink(link);
    else
        SendMailOrSayWhere(world(), link, recipient);
}

// The pref goes before the address built in, which also serves a world without Prefs.
std::string SupportAddress(eng::World& world) {
    const auto* prefs = world.TryGet<eng::Prefs>();
    return prefs ? prefs->GetString("SUPPORT_ADDRESS", GRUSK_SUPPORT_ADDRESS)
                 : std::string(GRUSK_SUPPORT_ADDRESS);
}

ExceptionSending& BuildCrashReport(eng::GameObject& canvasObject, const eng::UiStyle& style) {
    eng::World& world = canvasObject.world();
    // The component gets an object of its own that stays active. On the dialog's layer, hiding the
    // dialog would run OnDisable and remove the listener, and no exception could open it any more.
    auto& holder = world.CreateObject("Crash report", &canvasObject);
    auto& sending = holder.AddComponent<ExceptionSending>();
    eng::GameObject& window =
        CreateDialog(canvasObject, "Crash report dialog", "crash_report_title", {900, 460}, style,
                     [ref = holder.GetRef<ExceptionSending>()] {
                         if (auto* s = ref.get()) s->No();
                     });
    eng::Text& text = CreateLabel(window, "Text", "crash_report_text", style);
    text.style.wrap = true;
    PlaceFromTop(text.gameObject(), 90, {820, 170});
    auto ref = holder.GetRef<ExceptionSending>();
    eng::Button& yes =
        CreateLabelledButton(window, "Yes", "crash_report_send", style, [&world, ref] {
            PlayClick(world);
            if (auto* s = ref.get()) s->Yes();
        });
    eng::Button& no =
        CreateLabelledButton(window, "No", "crash_report_dismiss", style, [&world, ref] {
            PlayClick(world);
            if (auto* s = ref.get()) s->No();
        });
    // The buttons start at 280 and 352, and the second ends at 412 in a window 460 high; the text
    // above them ends at 260.
    StackButtons({&yes, &no}, 280, {420, 60}, 12);
    eng::GameObject& layer = DialogLayer(window);
    if (auto* screen = layer.GetComponent<eng::UiScreen>())
        screen->firstSelected = yes.gameObject().ref();
    sending.panel = layer.ref();
    sending.recipient = SupportAddress(world);
    layer.SetActive(false);
    return sending;
}

// --- the game scene's panels ----------------------------------------------------------------

void BuildGamePanels(eng::World& world, ShapesManager& sm, GameManager& gm, GameScreen& screen,
                     SaveGameManager& saves, Unlockables& unlockables) {
    // The managers end up in components and lambdas by pointer or reference, so they must live as
    // long as the panels. `sm` is also written to: it receives the layers and the function that
    // shows the end of a run.
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Panels Canvas", {1920, 1080}, 1, 20);
    AddFocusFrame(canvas.gameObject());

    // Pause: Escape, B or Cancel open and close it (the controller's escape step).
    eng::GameObject& pauseWindow =
        CreateDialog(canvas.gameObject(), "Pause panel", "pause", {640, 520}, style);
    eng::GameObject* pauseLayerPtr = &DialogLayer(pauseWindow);
    // The component sits on the layer, so switching the layer on runs its OnEnable, and
    // CloseSelected closes the whole dialog by switching off its own object.
    auto& pause = pauseLayerPtr->AddComponent<PausePanel>();
    pause.shapes = &sm;
    pause.saves = &saves;
    pause.screen = &screen;
    auto pref = pauseLayerPtr->GetRef<PausePanel>();
    eng::Button& resume =
        CreateLabelledButton(pauseWindow, "Resume", "pause_resume", style, [&world, pref] {
            PlayClick(world);
            if (auto* p = pref.get()) p->CloseSelected();
        });
    eng::Button& restart =
        CreateLabelledButton(pauseWindow, "Restart", "restart_button", style, [&world, pref] {
            PlayClick(world);
            if (auto* p = pref.get()) p->RestartSelected();
        });
    eng::Button& quit = CreateLabelledButton(pauseWindow, "Quit to menu", "main_menu_button", style,
                                             [&world, pref] {
                                                 PlayClick(world);
                                                 if (auto* p = pref.get()) p->QuitSelected();
                                             });
    // The column ends at 364, which leaves room for the saving text at 440 to 490 in a window 520
    // high.
    StackButtons({&resume, &restart, &quit}, 120, {440, 72});
    pause.firstSelected = resume.gameObject().ref();
    eng::Text& saving = CreateLabel(pauseWindow, "Loading indicator", "loading_loading", style);
    PlaceFromTop(saving.gameObject(), 440, {560, 50});
    saving.gameObject().SetActive(false);
    pause.LoadingIndicator = saving.gameObject().ref();
    // The monster is passed as a function, so each call reads gm.myself as it is then, not as it
    // was during building.
    BuildLivePortraitPanel(
        pauseWindow, [&gm]() -> const Monster* { return gm.myself; },
        [] { return std::string("Grusk"); }, style);
    sm.pausePanel = pauseLayerPtr->ref();
    pauseLayerPtr->SetActive(false);

    // The end of a Vigrun.
    eng::GameObject& overWindow =
        CreateDialog(canvas.gameObject(), "Game over panel", nullptr, {900, 930}, style);
    eng::GameObject& overLayer = DialogLayer(overWindow);
    // This one sits on the window and not on the layer: ShowGameOverPanel finds the layer as its
    // parent and switches both.
    auto& over = overWindow.AddComponent<GameOverPanel>();
    // The title says how the Vigrun ended, so it is set when the panel shows.
    eng::Text& overTitle = CreateLabel(overWindow, "Title", nullptr, style, 1.5f);
    overTitle.color = style.accent;
    // The place CreateDialog would give a title in this window: 900 - 48 = 852 wide.
    PlaceFromTop(overTitle.gameObject(), 14, {852, 66});
    if (auto* font = overTitle.gameObject().GetComponent<FontSelector>())
        font->assetType = i18n::FontAssetType::Decorated;
    over.titleText = overTitle.gameObject().GetRef<eng::Text>();
    over.unlockables = &unlockables;
    // Copied now, so `sm` needs its achievements before this function runs.
    over.achievements = sm.achievements;
    over.game = &gm;
    over.screen = &screen;
    auto& killed = eng::ui::CreatePanel(overWindow, "Killed by", style, style.track);
    PlaceFromTop(killed.gameObject(), 96, {800, 64});
    eng::Text& killedLabel =
        CreateLabel(killed.gameObject(), "Label", "game_over_killed_by", style);
    // In the box of 800 the label keeps 16 free on the left and 420 on the right, so it ends at
    // 380, where the cause begins.
    eng::RectTransform::Of(killedLabel.gameObject())->Stretch({16, 0}, {420, 0});
    eng::Text& killedText = CreateLabel(killed.gameObject(), "Cause", nullptr, style);
    eng::RectTransform::Of(killedText.gameObject())->Stretch({380, 0}, {16, 0});
    killedText.color = style.accent;
    over.killedByContainer = killed.gameObject().ref();
    over.killedByText = killedText.gameObject().GetRef<eng::Text>();
    eng::Text& waveLabel = CreateLabel(overWindow, "Wave label", "game_over_wave", style);
    PlaceFromTop(waveLabel.gameObject(), 172, {500, 50});
    eng::Text& wave = CreateLabel(overWindow, "Wave", nullptr, style, 1.6f);
    PlaceFromTop(wave.gameObject(), 220, {500, 60});
    wave.color = style.accent;
    over.WaveValue = wave.gameObject().GetRef<eng::Text>();
    eng::Text& score = CreateLabel(overWindow, "Score", nullptr, style);
    PlaceFromTop(score.gameObject(), 282, {500, 44});
    over.ScoreValue = score.gameObject().GetRef<eng::Text>();

    auto& unlocked = eng::ui::CreateRect(overWindow, "Unlocked");
    PlaceFromTop(unlocked, 330, {800, 290});
    eng::Text& unlockedTitle = CreateLabel(unlocked, "Title", "game_over_unlocked_title", style);
    PlaceFromTop(unlockedTitle.gameObject(), 0, {800, 44});
    auto& rows = eng::ui::CreateRect(unlocked, "Rows");
    PlaceFromTop(rows, 48, {800, 240});
    auto& layout = rows.AddComponent<eng::VerticalLayoutGroup>();
    layout.spacing = 6;
    // The outer object is switched together with its title; the inner one is what Fill empties.
    // Were they the same, the title would be destroyed with the rows.
    over.unlockedPanelToActivate = unlocked.ref();
    over.unlockedPanel = rows.ref();
    eng::Text& none = CreateLabel(overWindow, "No new unlocks", "game_over_no_unlocks", style);
    PlaceFromTop(none.gameObject(), 400, {800, 60});
    over.noNewUnlocksHint = none.gameObject().ref();
    // The style is copied into the function, which runs long after this local is gone.
    over.unlockedPrefab = [style](eng::GameObject& parent, std::shared_ptr<eng::Sprite> sprite,
                                  const std::string& text) {
        auto& row = eng::ui::CreatePanel(parent, "Unlocked row", style, style.control);
        eng::RectTransform::Of(row.gameObject())->SetSizeDelta({780, 52});
        if (sprite) {
            auto& icon =
                eng::ui::CreatePanel(row.gameObject(), "Icon", eng::UiStyle{}, eng::Color::White());
            icon.sprite = std::move(sprite);
            auto* ir = eng::RectTransform::Of(icon.gameObject());
            ir->SetAnchors({0, 0.5f}, {0, 0.5f});
            ir->SetSizeDelta({44, 44});
            ir->SetAnchoredPosition({30, 0});
        }
        eng::Text& t =
            eng::ui::CreateText(row.gameObject(), "Text", text, style, eng::TextAnchor::MiddleLeft);
        eng::RectTransform::Of(t.gameObject())->Stretch({64, 0}, {12, 0});
    };
    over.sprites = [&world](const std::string& kind,
                            const std::string& id) -> std::shared_ptr<eng::Sprite> {
        // Looked up at each call, so the panel can be built before the SpriteManager exists;
        // without one there is no picture.
        eng::GameObject* holder = world.FindWithTag("SpriteManager");
        SpriteManager* sprites = holder ? holder->GetComponent<SpriteManager>() : nullptr;
        if (!sprites) return nullptr;
        // The kinds are the words Fill passes, so both places must change together. An enemy or
        // class id that is not recognised falls through to the null at the end. A blueprint sprite
        // "Lamp" is loaded as "Cave/Lamp".
        if (kind == "enemy")
            if (auto k = ParseEnemyTypeIgnoreCase(id)) return sprites->GetEnemySprite(*k);
        if (kind == "class")
            if (auto cls = Classes::MonsterClassFactory::CreateClass(id))
                return sprites->GetClassSprite(cls->GetId());
        if (kind == "blueprint" && !id.empty() && sprites->load) return sprites->load("Cave/" + id);
        return nullptr;
    };
    auto oref = overWindow.GetRef<GameOverPanel>();
    eng::Button& again =
        CreateLabelledButton(overWindow, "New Vigrun", "restart_button", style, [&world, oref] {
            PlayClick(world);
            if (auto* p = oref.get()) p->Restart();
        });
    eng::Button& cave = CreateLabelledButton(overWindow, "Cave", "game_over_cave", style, [oref] {
        if (auto* p = oref.get()) p->ShowCave();
    });
    eng::Button& menu =
        CreateLabelledButton(overWindow, "Main menu", "main_menu_button", style, [&world, oref] {
            PlayClick(world);
            if (auto* p = oref.get()) p->MainMenu();
        });
    eng::Button& scores = CreateLabelledButton(overWindow, "High scores", "main_menu_highscores",
                                               style, [&world, &screen] {
                                                   PlayClick(world);
                                                   screen.ShowHighScores();
                                               });
    // The order in this list, not that of creation, sets the column and its links. The buttons
    // start at 630, 698, 766 and 834, and the last ends at 892 of 930.
    StackButtons({&again, &scores, &cave, &menu}, 630, {440, 58}, 10);
    over.firstSelected = again.gameObject().ref();
    BuildLivePortraitPanel(
        overWindow, [&gm]() -> const Monster* { return gm.myself; },
        [] { return std::string("Grusk"); }, style);
    // With both switched off, turning on the layer alone shows no window; ShowGameOverPanel turns
    // on both and so triggers the fill.
    overWindow.SetActive(false);
    overLayer.SetActive(false);
    sm.menuPanels.push_back(overLayer.ref());
    // The same panel ends a Vigrun by death and by retirement.
    sm.gameOverPanel = sm.retirementPanel = overLayer.ref();
    sm.showEndOfRunPanel = [&world] { return ShowGameOverPanel(world); };

    // A logged exception offers the crash report, with the save while this scene runs.
    ExceptionSending& report = BuildCrashReport(canvas.gameObject(), style);
    // Runs when the report is sent, so it reads the save as it is then. No file system, no save or
    // a path that cannot be resolved gives nullopt. The file system is looked up once, here, and
    // must outlive the report.
    report.saveText = [&saves,
                       files = world.TryGet<eng::FileSystem>()]() -> std::optional<std::string> {
        if (!files || !saves.HasSavegame()) return std::nullopt;
        auto path = files->InWriteRoot(RunSave::kRelativePath);
        if (!path) return std::nullopt;
        return eng::FileSystem::ReadText(*path);
    };
}

}  // namespace grusk
