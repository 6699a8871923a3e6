/*
 * Runs the title menu: button presses become panels, message boxes, sign-in requests and scene
 * loads, and the labels follow the save file, the preferences and the online state. Start connects
 * translation and unlockables and may sign in with stored credentials; from then on Update polls
 * each frame for work whose inputs arrive late, with flags keeping one-time jobs to one run. A
 * press on play goes from CurrentPlayContext through DecidePlay to a dialog or to LoadTarget, the
 * shared gate for scene changes, which lets one load through. Sign-in results return through
 * callbacks that first check whether the menu still exists.
 */
#include "screens/frontdoor/MainMenu.h"

#include <algorithm>
#include <chrono>

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/CredentialStore.h"
#include "engine/net/Url.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "online/CloudSave.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "player/MonsterClassFactory.h"
#include "player/iMonsterClass.h"
#include "progression/Achievements.h"
#include "scene/GameAchievements.h"
#include "scene/SaveGameManager.h"
#include "scene/SpriteManager.h"
#include "screens/Scenes.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/GamePanels.h"
#include "screens/frontdoor/InfoScreens.h"
#include "screens/frontdoor/PreparedMail.h"
#include "screens/records/AchievementsList.h"
#include "screens/records/HighScoreDisplay.h"
#include "screens/records/RecordsDialog.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/Plurals.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/MessageBoxView.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/ScreenFitting.h"
#include "shell/visual/VisualBehaviours.h"
#include "turn/RunSave.h"

namespace grusk {
namespace {

// Wall-clock seconds since the epoch, not a steady clock: ResendConfirmation stores the value as
// text and LoginErrorHandler compares it with a later reading, possibly in another run of the
// program.
int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A label that is not wired up, or is already destroyed, is skipped, so callers need no checks of
// their own.
void SetMenuText(const eng::Ref<eng::Text>& ref, const std::string& text) {
    if (auto* t = ref.get()) t->text = text;
}

void Show(const eng::ObjectRef& ref, bool on) {
    if (auto* go = ref.get()) go->SetActive(on);
}

void PlaySceneChange(eng::World& world) {
    if (auto* audio = world.TryGet<AudioManager>())
        audio->PlayRandomUISound(SoundEffects::SceneChange, 1.0f);
}

}  // namespace

// --- the continue dialog's preview ----------------------------------------------------------

void ContinueVigrunPreview::UpdatePreview(const SaveFilePeek& peek) {
    SetMenuText(nameText, peek.Name);
    SetMenuText(waveText, i18n::GetPlurals("wave_text").Get(peek.CurrentWave, "G"));
    SetMenuText(turnText, i18n::GetPlurals("continue_preview_turn").Get(peek.Turn, "G"));
    // Both numbers go into one placeholder of the translated line: 12 of 30 health is handed over
    // as "12/30".
    SetMenuText(healthText, i18n::Replace(i18n::GetByProperty("continue_preview_health"),
                                          std::to_string(peek.Health_ACT) + "/" +
                                              std::to_string(peek.Health_MAX)));
    SetMenuText(levelText, i18n::GetPlurals("continue_preview_level").Get(peek.Level, "G"));
    auto cls = Classes::MonsterClassFactory::CreateClass(peek.MonsterClassID);
    // An ID for which the factory makes no class leaves the label empty instead of keeping the
    // text of an earlier preview.
    SetMenuText(classText, cls ? std::string(cls->GetEnglishName()) : std::string());
    if (auto* image = classImage.get()) {
        // The picture needs both the classSprite hook and a sprite for this class. Without either
        // one the image object is switched off, so no blank or outdated picture stays beside the
        // text; a later preview that has a sprite switches it on again.
        image->sprite = classSprite ? classSprite(peek.MonsterClassID) : nullptr;
        image->gameObject().SetActive(image->sprite != nullptr);
    }
}

// --- the menu -------------------------------------------------------------------------------

void MainMenu::SetPref(const char* key, int value) {
    // Without preferences the write is dropped, and the menu goes on as if the setting had its
    // default. With them, each change is saved at once and does not depend on a later save.
    if (!prefs) return;
    prefs->SetInt(key, value);
    prefs->Save();
}

// Gives the raw text of the save without judging its content. PeekSaveFile parses it and SendEmail
// passes it to the feedback link. No file system, no usable path and no regular file there all
// come back as "no save".
std::optional<std::string> MainMenu::ReadSave() const {
    if (!files) return std::nullopt;
    auto path = files->InWriteRoot(RunSave::kRelativePath);
    if (!path || !eng::FileSystem::IsFile(*path)) return std::nullopt;
    return eng::FileSystem::ReadText(*path);
}

// Tests only that the file exists, so a damaged save still counts as one here. That is why
// PlayClicked runs ReadOrSetAside before it trusts the answer, and why PeekSaveFile can come back
// empty although this returned true.
bool MainMenu::HasSavegame() const {
    if (!files) return false;
    auto path = files->InWriteRoot(RunSave::kRelativePath);
    return path && eng::FileSystem::IsFile(*path);
}

// Inside this member its own name hides the free function of the same name, so the parsing call at
// the end needs the grusk:: in front of it.
std::optional<SaveFilePeek> MainMenu::PeekSaveFile() const {
    auto text = ReadSave();
    if (!text) {
        eng::Log::Info("Failed to open save file");
        return std::nullopt;
    }
    // The save holds no name; the one the player gave is a preference.
    return grusk::PeekSaveFile(*text, prefs ? prefs->GetString("NAME", "") : std::string());
}

// Gathers afresh what DecidePlay needs, so a save deleted or a preference written just before the
// call is already taken into account. Without preferences each flag read from them is false.
PlayContext MainMenu::CurrentPlayContext() {
    PlayContext c;
    c.hasSave = HasSavegame();
    c.alwaysContinue = prefs && prefs->GetInt("AlwaysContinue", 0) != 0;
    c.tutorialCompleted = prefs && prefs->GetInt("TUTORIAL_COMPLETED", 0) != 0;
    c.startedTutorial = prefs && prefs->GetInt("StartedTutorial", 0) == 1;
    const bool fez = prefs && prefs->GetInt("FEZ", 0) > 0;
    // One of three reasons is enough: unlocked equipment, an unlocked class, or a FEZ preference
    // above zero. The first two rely on the unlockables that Start has loaded.
    c.equipmentOffered =
        unlockables.HasUnlockedEquipment() || unlockables.HasUnlockedClasses() || fez;
    return c;
}

void MainMenu::Start() {
    // The player's graphics quality holds from the first screen they can act on.
    ApplyStoredGraphicsQuality(world(), prefs);
    // A picture of the screen left behind has done its work once the menu is ready: the
    // menu shows at once instead of under a fading copy of the board.
    for (ScreenTransform* cover : world().FindObjectsOfType<ScreenTransform>())
        cover->TimePast = cover->FullTime;
    // The label turns white only when both the basic and the advanced tutorial are completed; with
    // just one of them done it keeps the colour it was built with.
    if (prefs && TutorialText.get() && prefs->GetInt("TUTORIAL_COMPLETED", 0) != 0 &&
        prefs->GetInt("TUTORIAL_ADVANCED_COMPLETED", 0) != 0)
        if (auto* t = TutorialText.get()->GetComponent<eng::Text>()) t->color = eng::Color::White();
    // The menu can run without a translator object. registered_ records whether registration took
    // place, so that OnDestroy undoes exactly that.
    if (i18n* tr = world().TryGet<i18n>()) {
        tr->RegisterTranslator(this);
        registered_ = true;
    }
    // Both pointers have to be in place before loadAllUnlockables runs. CurrentPlayContext and the
    // unlocked share read the result, and the cloud load waits for its doneLoading flag.
    unlockables.prefs = prefs;
    unlockables.achievements = &AchievementsOf(world());
    unlockables.loadAllUnlockables();
    UpdatePlayText();
    UpdateLoginText();
    // The preference defaults to 1, so the fairy appears unless the player has turned it off.
    if (prefs && prefs->GetInt(QualitySettingsDialog::USE_FAIRY, 1) == 1) MakeFairy();
    auto& service = QuarnellGamesService::GetInstance(world());
    // Automatic sign-in happens only after an earlier sign-in has set the key to 1; signing out or
    // a failed attempt sets it back to 0. A session that is still authenticated from before is
    // left alone.
    if (!service.Authenticated() && prefs && prefs->GetInt(AUTO_LOGIN_KEY, 0) == 1)
        LogInWithStoredCredentials();
    if (auto* audio = world().TryGet<AudioManager>()) audio->SetScene(MusicScene::Menu, true);
    StartRoutine(MarkInteractive());
}

eng::Routine MainMenu::MarkInteractive() {
    // The end of the menu's first frame: drawn, and its buttons take input from here on.
    co_await eng::EndOfFrame{};
    eng::Log::Info("Main menu: first interactive frame");
}

void MainMenu::OnDestroy() {
    // A cloud load still under way no longer calls back into this menu.
    if (CheckedCloud) iCloudSave::Instance(world()).RemoveHandler();
    if (registered_)
        if (i18n* tr = world().TryGet<i18n>()) tr->DeregisterTranslator(this);
    registered_ = false;
}

void MainMenu::Retranslate() {
    UpdatePlayText();
    UpdateLoginText();
    // The share is written anew in the new language by the next upkeep.
    if (auto* t = achievementPercentage.get()) t->gameObject().SetActive(false);
}

// Goes by the file's existence alone, so it has to run again whenever the save may have gone.
// PlayClicked calls it after a damaged save has been set aside, turning "continue" back into
// "play".
void MainMenu::UpdatePlayText() {
    SetMenuText(playButtonText,
                i18n::GetByProperty(HasSavegame() ? "main_menu_continue" : "main_menu_play"));
}

// Brings all that depends on the session into line with it: the button's wording, the objects
// reserved for signed-in players and the score upload. It runs at start, on a language change and
// after each sign-in, sign-out or sign-in error.
void MainMenu::UpdateLoginText() {
    const bool in = QuarnellGamesService::GetInstance(world()).Authenticated();
    SetMenuText(LoginButtonText, i18n::GetByProperty(in ? "main_menu_logout" : "main_menu_login"));
    for (eng::ObjectRef& ref : ToShowWhenAuthenticated)
        if (eng::GameObject* go = ref.get()) go->SetActive(in);
    // The upload is a routine of this component and needs the score display, so a menu built
    // without one skips it.
    if (in && highScoreDisplay.get())
        StartRoutine(CheckForUploadOfScores(world(), highScoreDisplay));
}

// --- the panels and links ------------------------------------------------------------------

void MainMenu::ShowPanel(eng::ObjectRef& panel) {
    if (eng::GameObject* go = panel.get()) go->SetActive(true);
}

void MainMenu::OpenLanguageDialog() {
    ShowPanel(languagePanel);
}

void MainMenu::ShowHighScores() {
    OpenRecords(highScorePanel, RecordsDialog::kScoresPage);
}

void MainMenu::ShowAchievements() {
    OpenRecords(achievementsPanel, RecordsDialog::kAchievementsPage);
}

void MainMenu::OpenTileSelectionDialog() {
    ShowPanel(TileSelectionDialog);
}

void MainMenu::ShowChangelog() {
    if (eng::GameObject* go = changelogPanel.get())
        if (auto* log = go->GetComponentInChildren<Changelog>(true)) log->ShowLog();
}

void MainMenu::ShowCommunity() {
    ShowPanel(communityPanel);
}

void MainMenu::ShowPrivacyPolicy() {
    const std::string link = i18n::GetByProperty("privacy_policy_link");
    // The hook, when set, takes the place of the normal way of opening a link; the community links
    // and the feedback mail follow the same pattern.
    if (openLink)
        openLink(link);
    else
        OpenLink(world(), link);
}

std::string MainMenu::CommunityLink(const eng::Prefs* prefs, Community which) {
    struct Place {
        const char* key;
        const char* address;
    };
    // Until the game has its pages, the addresses built in lead to the reserved example
    // domain, never to somebody else's page; the settings hold the real ones.
    static constexpr Place kPlaces[] = {
        {"LINK_REDDIT", "https://grusk-vigrun.example/forum"},
        {"LINK_TWITTER", "https://grusk-vigrun.example/twitter"},
        {"LINK_STEAM", "https://grusk-vigrun.example/steam"},
        {"LINK_FACEBOOK", "https://grusk-vigrun.example/facebook"},
        {"LINK_GOOGLEPLUS", "https://grusk-vigrun.example/googleplus"},
        {"LINK_DISCORD", "https://grusk-vigrun.example/discord"},
    };
    // The enum value is the row number, so the table must keep the order of Community: Discord has
    // the value 5 and picks the sixth row. A new enumerator needs its row at the same position, or
    // the index points at the wrong place or past the end.
    const Place& p = kPlaces[static_cast<int>(which)];
    // A stored preference wins over the built-in address, which serves as the default and as the
    // answer when there are no preferences.
    return prefs ? prefs->GetString(p.key, p.address) : std::string(p.address);
}

namespace {
void OpenCommunity(MainMenu& menu, MainMenu::Community which) {
    const std::string link = MainMenu::CommunityLink(menu.prefs, which);
    if (menu.openLink)
        menu.openLink(link);
    else
        OpenLink(menu.world(), link);
}
}  // namespace

void MainMenu::OpenReddit() {
    OpenCommunity(*this, Community::Reddit);
}
void MainMenu::OpenTwitter() {
    OpenCommunity(*this, Community::Twitter);
}
void MainMenu::OpenSteam() {
    OpenCommunity(*this, Community::Steam);
}
void MainMenu::OpenFacebook() {
    OpenCommunity(*this, Community::Facebook);
}
void MainMenu::OpenGooglePlus() {
    OpenCommunity(*this, Community::GooglePlus);
}
void MainMenu::OpenDiscord() {
    OpenCommunity(*this, Community::Discord);
}

void MainMenu::PlayClickSound() {
    if (auto* audio = world().TryGet<AudioManager>()) audio->PlayRandomClickSound();
}

void MainMenu::AchievementUpkeep() {
    Achievements& a = AchievementsOf(world());
    // Without the service's list the share is the one the achievements screen shows: what
    // this device knows.
    const bool listKnown = a.List() && !a.List()->empty();
    // The hidden label doubles as the "needs computing" mark. Once the text is written and shown,
    // this block is skipped each frame until Retranslate hides the label again.
    if (auto* t = achievementPercentage.get(); t && !t->gameObject().activeSelf()) {
        // Waits for a running query to end. After that the share is computed if the service's list
        // has arrived or if no query is possible at all; with a query possible but the list still
        // empty, the label stays hidden and the next frame tries again.
        if (!a.QueryRunning() && (listKnown || !a.CanQuery())) {
            const auto rows = AchievementRows(a);
            const auto done =
                std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.completed; });
            // The multiplication comes before the whole-number division, which cuts off the
            // fraction: 7 of 40 gives 700 / 40 = 17. The other way round each share below the full
            // one would become 0. No rows gives 0 instead of a division by zero.
            const int p =
                rows.empty() ? 0 : static_cast<int>(100 * done / static_cast<long>(rows.size()));
            t->text = i18n::Replace(i18n::GetByProperty("achievement_percentage"), p);
            t->gameObject().SetActive(true);
        }
    }
    // This check compares against both the local unlocks and the achievement list, so it holds
    // back until the player is signed in, the unlocks are loaded and the list question is settled
    // as above.
    if (!hasCheckedOldAchievements && QuarnellGamesService::GetInstance(world()).Authenticated() &&
        unlockables.doneLoading && !a.QueryRunning() && (listKnown || !a.CanQuery())) {
        // Set before the call, so the check is made once per menu object however many frames
        // follow.
        hasCheckedOldAchievements = true;
        a.CheckOldAchievements(unlockables);
    }
}

void MainMenu::SignedInUpkeep() {
    if (!QuarnellGamesService::GetInstance(world()).Authenticated()) return;
    // SocialControls may have no object to give yet. The flag is set only once one is found, so a
    // null answer means another try next frame; the same holds for the leaderboards below.
    if (!achievementsTaken_)
        if (auto* reports = SocialControls::GetAchievementsObject(world())) {
            achievementsTaken_ = true;
            reports->LoggedIn();
            AchievementsOf(world()).QueryAchievements(false);
        }
    if (!leaderboardsTaken_)
        if (auto* boards = SocialControls::GetLeaderboardsObject(world())) {
            leaderboardsTaken_ = true;
            boards->LoggedIn();
        }
    // The merge works on cloudProgress, which wraps this menu's unlockables, so it must not begin
    // before they are loaded. The flag goes up before the load starts: a failed load is not
    // repeated by this menu, and OnDestroy knows there is a handler to remove.
    if (!CheckedCloud && unlockables.doneLoading) {
        CheckedCloud = true;
        iCloudSave::Instance(world()).Load(cloudProgress,
                                           [ref = gameObject().GetRef<MainMenu>()](bool success) {
                                               // The load may answer after the menu is destroyed,
                                               // hence the lookup through a reference instead of a
                                               // captured this. Hiding the label makes Update
                                               // compute the share again from the merged unlocks.
                                               MainMenu* self = ref.get();
                                               // The merged state shows next frame.
                                               if (success && self)
                                                   if (auto* t = self->unlockedPercentage.get())
                                                       t->gameObject().SetActive(false);
                                           });
    }
}

namespace {
// Whether this run has told the player that nothing is kept; lives as long as the program.
struct KeepingProblemTold {
    bool told = false;
};
}  // namespace

void MainMenu::TellWhenNothingIsKept() {
    // Called each frame because the message box may not exist at first. Leaving here before the
    // told mark is set keeps the notice for a later frame instead of losing it.
    if (!files || files->writeRootProblem().empty() || !MessageBox::instance()) return;
    // The mark lives in the world, not in the menu: a new MainMenu is made when the scene is
    // loaded again, and a member flag would repeat the notice on each return.
    auto* once = world().TryGet<KeepingProblemTold>();
    if (!once) once = &world().Emplace<KeepingProblemTold>();
    if (once->told) return;
    once->told = true;
    MessageBox::ShowText(i18n::GetByProperty("error_keep_title"),
                         i18n::Replace(i18n::GetByProperty("error_keep_desc"),
                                       std::vector<std::string>{files->writeRoot().string(),
                                                                files->writeRootProblem()}));
}

void MainMenu::Update() {
    // The order matters for the next two calls: SignedInUpkeep asks for the achievement list
    // before AchievementUpkeep looks at whether a query is running in the same frame.
    TellWhenNothingIsKept();
    SignedInUpkeep();
    AchievementUpkeep();
    // The share of the game unlocked, once the unlocks are read; small shares stay hidden.
    if (auto* t = unlockedPercentage.get(); t && !t->gameObject().activeSelf()) {
        // The fraction is cut, not rounded: 0.125 gives 12, and 0.059 gives 5, which is not above
        // the limit and stays hidden. While hidden, the share is worked out anew each frame, so it
        // appears as soon as it passes 5.
        const int p = static_cast<int>(unlockables.GetPercentageUnlocked() * 100);
        if (p > 5) {
            t->text = std::to_string(p) + "%";
            t->gameObject().SetActive(true);
            // The preference keeps the highest share shown so far. With 10 stored, a share of 12
            // is saved and bounces; 12 again, or a lower value, is shown without the bounce.
            // Without preferences there is nothing to compare with and no bounce.
            if (prefs && p > prefs->GetInt("UnlockPercentage", 0)) {
                SetPref("UnlockPercentage", p);
                // A rise since the last visit bounces the number once.
                eng::Tweens& tweens = eng::Tweens::Of(world());
                tweens.Scale(t->gameObject().transform(), 1.5f, 2.0f)
                    .SetEase(eng::Ease::BounceOut)
                    .OnComplete([&tweens, ref = t->gameObject().ref()] {
                        // The label can be destroyed while the first tween runs, so it is looked
                        // up again before it is scaled back to normal size.
                        if (eng::GameObject* go = ref.get())
                            tweens.Scale(go->transform(), 1.0f, 1.0f);
                    });
            }
        }
    }
}

void MainMenu::LateUpdate() {
    auto* escape = world().TryGet<CloseOnEscape>();
    // Another part of the interface may have claimed the key press; acting on it here as well
    // would open the quit box on top.
    if (escape && escape->ShouldIgnoreInput()) return;
    auto* input = world().TryGet<eng::Input>();
    if (!input) return;
    if (!input->GetKeyDown("escape") && !input->GetButtonDown("Cancel")) return;
    // An open dialog takes the press itself.
    for (const eng::ObjectRef& open : {ContinueDialog, ShowTutorialHint, LoginPanel})
        if (eng::GameObject* go = open.get(); go && go->activeSelf()) return;
    // Asks the message box before treating the press as a wish to quit; a false answer ends the
    // handling here.
    if (!MessageBox::Cancelled()) return;
    PlayClick(world());
    ExitGameClicked();
}

void MainMenu::MakeFairy() {
    if (eng::GameObject* container = FairyContainer.get())
        fairies.push_back(MakeMenuFairy(*container).gameObject().GetRef<MenuFairy>());
}

void MainMenu::ExplodeFairy() {
    // The list holds references, not ownership, so a fairy that is already gone is passed over.
    // Clearing the list afterwards makes a second call do nothing.
    for (const eng::Ref<MenuFairy>& fairy : fairies)
        if (MenuFairy* f = fairy.get()) f->Explode();
    fairies.clear();
}

bool MainMenu::LoadTarget(const std::string& scene, bool background, bool sceneChangeSound,
                          bool explodeFairy) {
    // The first accepted request wins: a second press while a scene is loading returns false,
    // without sound or explosion.
    if (LoadingAScene) return false;
    // This test must come before LoadingAScene is set. The menu does not clear that flag itself,
    // so setting it for a scene that cannot load would leave all scene buttons dead.
    if (!world().scenes().Has(scene)) {
        eng::Log::Warn("The scene '" + scene + "' is not part of this game; the menu stays");
        return false;
    }
    LoadingAScene = true;
    if (sceneChangeSound) PlaySceneChange(world());
    if (explodeFairy) ExplodeFairy();
    if (background)
        world().scenes().LoadSceneAsync(scene);
    else
        world().scenes().LoadScene(scene);
    return true;
}

void MainMenu::PlayClicked() {
    // LoadTarget has this guard too, but here it also keeps a late press from setting the save
    // aside or opening a dialog during a load.
    if (LoadingAScene) return;
    // A saved Vigrun that cannot be read is never offered: the player learns that it was
    // refused and where it was kept, and the next press starts a new Vigrun.
    if (files && HasSavegame()) {
        std::optional<RefusedSave> refused;
        // The outcome comes back through the second argument: refused is filled only when the save
        // was rejected, and is empty for a readable one.
        SaveGameManager::ReadOrSetAside(*files, refused);
        if (refused) {
            auto [title, text] = refused->Message();
            MessageBox::ShowText(title, text);
            UpdatePlayText();
            return;
        }
    }
    const PlayContext c = CurrentPlayContext();
    switch (DecidePlay(c)) {
        case PlayOutcome::ContinueDialog: {
            PlayClick(world());
            auto peek = PeekSaveFile();
            auto* preview = vigrunPreview.get();
            // The preview is an extra. If the save cannot be parsed or no preview is wired up, the
            // preview is hidden and the dialog still opens, so the player can continue or start
            // over.
            if (peek && preview) {
                preview->gameObject().SetActive(true);
                preview->UpdatePreview(*peek);
            } else {
                if (preview) preview->gameObject().SetActive(false);
                if (!peek) eng::Log::Warn("Failed to peek into save file");
            }
            Show(ContinueDialog, true);
            return;
        }
        case PlayOutcome::TutorialHint:
            Show(ShowTutorialHint, true);
            return;
        case PlayOutcome::LoadGame:
            LoadTarget(SceneConfig::game, true, true);
            return;
        case PlayOutcome::LoadEquipment:
            // Until the equipment screen is part of the game, the board is where it leads.
            if (!world().scenes().Has(SceneConfig::equipment))
                LoadTarget(SceneConfig::game, true, true);
            else
                LoadTarget(SceneConfig::equipment, true, false);
            return;
    }
}

void MainMenu::ContinueRunningGame() {
    LoadTarget(SceneConfig::game, true, true);
}

void MainMenu::StartOver() {
    // Must stand before the delete: LoadTarget's own guard comes too late to keep a press during a
    // running load from removing the save.
    if (LoadingAScene) return;
    if (files)
        if (auto path = files->InWriteRoot(RunSave::kRelativePath);
            path && eng::FileSystem::Exists(*path))
            eng::FileSystem::Delete(*path);
    // Taken after the delete, so the context no longer reports a save. DecidePlay is not asked
    // here, as the player has already chosen; only the equipment offer decides the target, and a
    // game without that scene goes straight to the board.
    PlayContext c = CurrentPlayContext();
    if (c.equipmentOffered && world().scenes().Has(SceneConfig::equipment))
        LoadTarget(SceneConfig::equipment, false, false);
    else
        LoadTarget(SceneConfig::game, false, true);
}

void MainMenu::SkipTutorial() {
    // Written before PlayClicked, which builds a new context and then sees the tutorial as
    // started. In the other order the decision would still rest on the old value and could bring
    // the same hint back.
    SetPref("StartedTutorial", 1);
    Show(ShowTutorialHint, false);
    PlayClicked();
}

void MainMenu::TutorialClicked() {
    // Keeps the preference unchanged when the press cannot lead anywhere because a load is under
    // way.
    if (LoadingAScene) return;
    SetPref("StartedTutorial", 1);
    LoadTarget(SceneConfig::tutorial, false, false);
}

void MainMenu::TutorialAdvancedClicked() {
    LoadTarget(SceneConfig::tutorialAdvanced, false, false);
}

void MainMenu::ShowCave() {
    LoadTarget(SceneConfig::cave, true, false, false);
}

void MainMenu::ShowCredits() {
    LoadTarget(SceneConfig::credits, false, false, false);
}

void MainMenu::SendEmail() {
    const std::string address = SupportAddress(world());
    // Handed over as an optional: with no save on disk the link is built without one, and the mail
    // can still be sent.
    const std::string link = FeedbackLink(address, GRUSK_VERSION, ReadSave());
    if (openLink)
        openLink(link);
    else
        SendMailOrSayWhere(world(), link, address);
}

void MainMenu::ExitGameClicked() {
    // The box's callback holds a copy of the hook and a reference to the world, not the menu, so
    // the button works even if the menu is destroyed while the box is open.
    auto quit = quitApplication;
    MessageBox::ShowText(
        i18n::GetByProperty("quit_game_header"), i18n::GetByProperty("quit_game_description"),
        i18n::GetByProperty("quit_game_button"),
        [quit, &w = world()] {
            if (quit)
                quit();
            else
                w.RequestQuit();
        },
        true);
}

// --- signing in -----------------------------------------------------------------------------

void MainMenu::LogInClicked() {
    auto& service = QuarnellGamesService::GetInstance(world());
    // One button serves both directions: signed in it signs out, otherwise it opens the login
    // panel.
    if (service.Authenticated()) {
        // Disabled until the answer arrives, so a second press cannot start another exchange; the
        // callback enables it again.
        if (auto* b = LogInButton.get()) b->SetInteractable(false);
        StartRoutine(service.LogOut([ref = gameObject().GetRef<MainMenu>()] {
            MainMenu* self = ref.get();
            if (!self) return;
            // Without this reset the next Start would sign the player straight back in with the
            // stored credentials.
            self->SetPref(AUTO_LOGIN_KEY, 0);
            self->UpdateLoginText();
            if (auto* b = self->LogInButton.get()) b->SetInteractable(true);
        }));
        return;
    }
    auto* store = world().TryGet<eng::CredentialStore>();
    // Offers the stored credentials for editing, or empty fields when there is no store. The quiet
    // setter fills the field without raising its change event.
    if (auto* f = LogIn_Email.get()) f->SetTextWithoutNotify(store ? store->Read("USERNAME") : "");
    if (auto* f = LogIn_Password.get())
        f->SetTextWithoutNotify(store ? store->Read("PASSWORD") : "");
    Show(LoginPanel, true);
}

void MainMenu::LogInUsingEnteredCredentials() {
    const std::string email = LogIn_Email.get() ? LogIn_Email.get()->text() : std::string();
    const std::string password =
        LogIn_Password.get() ? LogIn_Password.get()->text() : std::string();
    if (!IsValidEmail(email)) {
        MessageBox::ShowText(i18n::GetByProperty("invalid_email"),
                             i18n::GetByProperty("enter_valid_email"));
        return;
    }
    if (password.empty()) {
        MessageBox::ShowText(i18n::GetByProperty("invalid_password"),
                             i18n::GetByProperty("enter_valid_password"));
        return;
    }
    // Without a secret service the typed credentials serve this sign-in only: they stay in
    // memory and are never written anywhere else.
    auto* store = world().TryGet<eng::CredentialStore>();
    // The password is written only if the user name could be. Storing comes before the sign-in
    // because ResendConfirmation, offered after a failed attempt, reads both from the store. The
    // sign-in goes ahead whether or not the writes work.
    if (!store || !store->Write("USERNAME", email) || !store->Write("PASSWORD", password))
        eng::Log::Info("The credentials cannot be stored; they serve this sign-in only");
    LogInWith(email, password);
}

void MainMenu::LogInWithStoredCredentials() {
    auto* store = world().TryGet<eng::CredentialStore>();
    std::string email = store ? store->Read("USERNAME") : std::string();
    std::string password = store ? store->Read("PASSWORD") : std::string();
    // Half a pair is no use, so either part missing ends the attempt quietly with a log line; no
    // box greets a player who only opened the menu.
    if (email.empty() || password.empty()) {
        eng::Log::Info("Aborting login as the credentials are empty");
        return;
    }
    LogInWith(std::move(email), std::move(password));
}

void MainMenu::LogInWith(std::string email, std::string password) {
    // The button stays disabled through the whole exchange. It is enabled again by the success
    // callback or by LoginErrorHandler, so both paths have to keep doing so.
    if (auto* b = LogInButton.get()) b->SetInteractable(false);
    auto ref = gameObject().GetRef<MainMenu>();
    StartRoutine(QuarnellGamesService::GetInstance(world()).LogIn(
        std::move(email), std::move(password),
        [ref](const QuarnellGamesService::User* user) {
            MainMenu* self = ref.get();
            // A failed exchange reports no user before its error: that is no sign-in.
            if (!self || !user) return;
            Show(self->LoginPanel, false);
            // Marks the stored credentials as good for an automatic sign-in the next time Start
            // runs.
            self->SetPref(AUTO_LOGIN_KEY, 1);
            self->UpdateLoginText();
            if (auto* b = self->LogInButton.get()) b->SetInteractable(true);
        },
        [ref](int64_t code, const std::string& message) {
            if (MainMenu* self = ref.get()) self->LoginErrorHandler(code, message);
        }));
}

void MainMenu::LoginErrorHandler(int64_t httpCode, const std::string& message) {
    if (auto* b = LogInButton.get()) b->SetInteractable(true);
    // A failed attempt also ends automatic sign-in, so a wrong password is not sent again on each
    // visit; the next success turns it back on.
    SetPref(AUTO_LOGIN_KEY, 0);
    UpdateLoginText();
    // A missing preference reads as "0", meaning no confirmation mail has been asked for yet. The
    // result decides whether ExplainLoginError may offer to send another.
    const bool mayResend = MayResendConfirmation(
        NowSeconds(), prefs ? prefs->GetString("LAST_CONFIRM_RESEND", "0") : std::string("0"));
    const LoginErrorMessage m = ExplainLoginError(httpCode, message, mayResend);
    // The message is put together in three steps: the translated line (empty if no key is given),
    // the number in its placeholder if there is one, then the suffix, which is added untranslated.
    std::string text = m.textField.empty() ? std::string() : i18n::GetByProperty(m.textField);
    if (m.placeholder) text = i18n::Replace(text, std::to_string(*m.placeholder));
    text += m.suffix;
    const std::string title = i18n::GetByProperty(m.titleField);
    // The resend offer needs a box with its own button and action; its callback looks the menu up
    // again, as the box may outlast it.
    if (m.offerResend) {
        MessageBox::ShowText(
            title, text, i18n::GetByProperty("account_resend_confirmation"),
            [ref = gameObject().GetRef<MainMenu>()] {
                if (MainMenu* self = ref.get()) self->ResendConfirmation();
            },
            true);
    } else {
        MessageBox::ShowText(title, text);
    }
    // Only some errors call for another try at the fields; for those the panel is opened together
    // with the forgotten-password entry, which is otherwise left as it was.
    if (m.showLoginPanel) {
        Show(LoginPanel, true);
        Show(Login_ForgotPassword, true);
    }
}

void MainMenu::ForgotPasswordClicked() {
    std::string email = LogIn_Email.get() ? LogIn_Email.get()->text() : std::string();
    while (!email.empty() && (email.back() == ' ' || email.back() == '\t')) email.pop_back();
    while (!email.empty() && (email.front() == ' ' || email.front() == '\t')) email.erase(0, 1);
    // Checked after the spaces and tabs at both ends are stripped, so an address pasted with a
    // blank behind it is accepted. The stripped form is also the one sent and shown.
    if (!IsValidEmail(email)) {
        MessageBox::ShowText(i18n::GetByProperty("invalid_email"),
                             i18n::GetByProperty("enter_valid_email"));
        return;
    }
    StartRoutine(QuarnellGamesService::GetInstance(world()).SendPasswordResetMail(email));
    MessageBox::ShowText(i18n::GetByProperty("reset_send_title"),
                         i18n::Replace(i18n::GetByProperty("reset_send"), email));
    // Withdrawn after one request; a later sign-in error that shows the login panel brings it
    // back.
    Show(Login_ForgotPassword, false);
}

void MainMenu::ResendConfirmation() {
    if (prefs) {
        // The time is saved before the request goes out, so the waiting period counts from the
        // press and not from the answer.
        prefs->SetString("LAST_CONFIRM_RESEND", std::to_string(NowSeconds()));
        prefs->Save();
    }
    auto* store = world().TryGet<eng::CredentialStore>();
    StartRoutine(QuarnellGamesService::GetInstance(world()).RequestNewConfirmationMail(
        store ? store->Read("USERNAME") : "", store ? store->Read("PASSWORD") : "", [](int code) {
            // The more specific code has to be tested first, since it is negative too and would
            // otherwise end in the general failure message. Codes of zero and above open no box.
            if (code == -693)
                MessageBox::ShowText(i18n::GetByProperty("resend_already_confirmed"),
                                     i18n::GetByProperty("resend_already_confirmed_description"));
            else if (code < 0)
                MessageBox::ShowText(i18n::GetByProperty("error"),
                                     i18n::GetByProperty("resend_failed"));
        }));
}

// --- keys and pads --------------------------------------------------------------------------

void MainMenuControllerSupport::Update() {
    auto* input = world().TryGet<eng::Input>();
    // Until the first key or pad press nothing is selected, so a player using only the mouse sees
    // no focus. The switch is made once; afterwards this block is skipped and the selection is
    // watched each frame.
    if (!gamepadActivated) {
        GamepadState& pad = GamepadState::Of(world());
        // A missing Input object only rules out the keyboard; the pad can still activate the
        // focus.
        const bool keys = input && (input->GetKeyDown("up") || input->GetKeyDown("down") ||
                                    input->GetKeyDown("tab") || input->GetKeyDown("return"));
        if (!pad.pressedStart && !pad.up && !pad.down && !keys) return;
        gamepadActivated = true;
        pad.IsEnabled = true;
    }
    auto* es = world().TryGet<eng::EventSystem>();
    if (!es) return;
    eng::GameObject* sel = es->currentSelected();
    // A selection counts as lost when there is none or when it is hidden, also through a hidden
    // parent, as happens when a dialog closes. The replacement must itself be visible; if not, the
    // selection is left alone and tried again next frame.
    if (!sel || !sel->activeInHierarchy())
        if (eng::GameObject* target = objectToSelectIfNoneSelected.get();
            target && target->activeInHierarchy())
            es->SetSelected(target);
}

}  // namespace grusk
