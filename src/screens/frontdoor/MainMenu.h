// The main menu: where every Vigrun starts or a saved one continues, and the way to the
// tutorials, the cave, the credits, the settings, the sign-in, the feedback mail and out of
// the game. Every action that changes the scene is taken once; a scene that cannot be
// loaded leaves the menu as it was.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "online/UnlockablesCloud.h"
#include "progression/Unlockables.h"
#include "screens/frontdoor/MenuFairy.h"
#include "screens/frontdoor/MenuRules.h"
#include "shell/i18n/TranslationListener.h"

namespace eng {
class Button;
class InputField;
class Prefs;
class FileSystem;
class Text;
class UiImage;
class World;
struct Sprite;
}  // namespace eng

namespace grusk {

class HighScoreDisplay;

/// The continue dialog's look at a saved Vigrun.
class ContinueVigrunPreview final : public eng::Component {
  public:
    eng::Ref<eng::Text> nameText, waveText, turnText, healthText, levelText, classText;
    eng::Ref<eng::UiImage> classImage;
    /// The class's picture (unset: none).
    std::function<std::shared_ptr<eng::Sprite>(MonsterClass)> classSprite;

    void UpdatePreview(const SaveFilePeek& peek);
};

class MainMenu final : public eng::Component, public TranslationListener {
  public:
    static constexpr const char* AUTO_LOGIN_KEY = "LOGIN";

    eng::Ref<eng::Text> playButtonText, LoginButtonText, unlockedPercentage;
    /// The share of the achievements earned (hidden until known).
    eng::Ref<eng::Text> achievementPercentage;
    /// Shown only while signed in.
    std::vector<eng::ObjectRef> ToShowWhenAuthenticated;
    /// The panels the menu opens: the language, the records (high scores and achievements,
    /// one window of two pages), the tile selection, the changelog, the community links.
    eng::ObjectRef languagePanel, highScorePanel, achievementsPanel, TileSelectionDialog,
        changelogPanel, communityPanel;
    /// The old-achievement check of this visit has run.
    bool hasCheckedOldAchievements = false;
    /// The records' score screen, whose best scores go to the leaderboards once signed in.
    eng::Ref<HighScoreDisplay> highScoreDisplay;
    eng::Ref<eng::Button> LogInButton;
    eng::Ref<ContinueVigrunPreview> vigrunPreview;
    eng::ObjectRef ContinueDialog, ShowTutorialHint, LoginPanel, Login_ForgotPassword;
    eng::Ref<eng::InputField> LogIn_Email, LogIn_Password;
    eng::ObjectRef TutorialText;
    eng::Prefs* prefs = nullptr;
    const eng::FileSystem* files = nullptr;
    /// Hands a link to the operating system (tests catch it).
    std::function<void(const std::string&)> openLink;
    /// Quits the application (the quit box's button).
    std::function<void()> quitApplication;

    /// Set by every action that changes the scene; while set, those actions do nothing.
    bool LoadingAScene = false;
    /// The one cloud load of this visit has started.
    bool CheckedCloud = false;
    Unlockables unlockables;
    std::shared_ptr<UnlockablesCloud> cloudProgress =
        std::make_shared<UnlockablesCloud>(unlockables);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Retranslate() override;

    // --- actions ----------------------------------------------------------------------------
    void PlayClicked();
    void ContinueRunningGame();
    void StartOver();
    void SkipTutorial();
    void TutorialClicked();
    void TutorialAdvancedClicked();
    void ShowCave();
    void ShowCredits();
    void SendEmail();
    void ExitGameClicked();
    void LogInClicked();
    void LogInUsingEnteredCredentials();
    void ForgotPasswordClicked();
    void ResendConfirmation();
    void LoginErrorHandler(int64_t httpCode, const std::string& message);
    void OpenLanguageDialog();
    void ShowHighScores();
    void ShowAchievements();
    void OpenTileSelectionDialog();
    void ShowChangelog();
    void ShowCommunity();
    void ShowPrivacyPolicy();
    void OpenReddit();
    void OpenTwitter();
    void OpenSteam();
    void OpenFacebook();
    void OpenGooglePlus();
    void OpenDiscord();
    void PlayClickSound();

    /// The community's places, each a setting ("LINK_<name>") with an address built in.
    enum class Community { Reddit, Twitter, Steam, Facebook, GooglePlus, Discord };
    static std::string CommunityLink(const eng::Prefs* prefs, Community which);

    // --- the decorative fairy ----------------------------------------------------------------
    /// Where fairies are placed (a rect of the menu's canvas).
    eng::ObjectRef FairyContainer;
    std::vector<eng::Ref<MenuFairy>> fairies;
    /// A fairy under the container.
    void MakeFairy();
    /// Blows every fairy apart; the pieces fall and go by themselves.
    void ExplodeFairy();

    bool HasSavegame() const;
    /// The saved Vigrun's peek (none for no save or a damaged one).
    std::optional<SaveFilePeek> PeekSaveFile() const;
    /// The decision's inputs as they stand.
    PlayContext CurrentPlayContext();
    /// Loads `scene` in the background unless a load is under way; false (with a log line,
    /// the menu left usable) for a scene the game does not have.
    bool LoadScene(const std::string& scene) { return LoadTarget(scene, true, false, false); }

  private:
    /// Loads `scene` (in the background or at once) unless a load is under way; a scene the
    /// game does not have is refused with a log line and the menu stays usable.
    bool LoadTarget(const std::string& scene, bool background, bool sceneChangeSound,
                    bool explodeFairy = true);
    void UpdateLoginText();
    void UpdatePlayText();
    void LogInWithStoredCredentials();
    /// Signs in with these credentials; every failure is shown (`LoginErrorHandler`).
    void LogInWith(std::string email, std::string password);
    void SetPref(const char* key, int value);
    std::optional<std::string> ReadSave() const;

    /// While signed in: the queued achievements and scores go out once, and the cloud copy
    /// is merged once per visit.
    void SignedInUpkeep();
    /// A data folder that keeps nothing is told once a run, where it is and why.
    void TellWhenNothingIsKept();

    bool registered_ = false;
    eng::Routine MarkInteractive();
    /// The achievements' share and the grants earned before they existed, once known.
    void AchievementUpkeep();
    void ShowPanel(eng::ObjectRef& panel);
    bool achievementsTaken_ = false, leaderboardsTaken_ = false;
};

/// Keeps a focus on the menu for keys and pads: once a pad's Start, an arrow key, Tab or
/// Enter is pressed, an empty or hidden selection goes to `objectToSelectIfNoneSelected`.
class MainMenuControllerSupport final : public eng::Component {
  public:
    eng::ObjectRef objectToSelectIfNoneSelected;
    bool gamepadActivated = false;
    void Update() override;
};

/// The "mainMenu" scene.
void BuildMainMenuScene(eng::World& world);

}  // namespace grusk
