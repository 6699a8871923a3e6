// The game scene's panels: the pause panel (back to the board, a new Vigrun, the way to the
// menu), the end-of-run panel (what killed the Grusk, the wave reached, what this Vigrun
// unlocked) and the crash-report dialog, which offers to prepare a mail when an exception
// is logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class GameObject;
class Text;
class World;
struct Sprite;
}  // namespace eng

namespace grusk {

class Achievements;
class GameManager;
class GameScreen;
class SaveGameManager;
class ShapesManager;
class Unlockables;

/// Focuses `target` one frame after the panel is shown, so that a pad can use it at once.
eng::Routine FocusNextFrame(eng::World& world, eng::ObjectRef target);

class PausePanel final : public eng::Component {
  public:
    eng::ObjectRef firstSelected;
    eng::ObjectRef LoadingIndicator;
    ShapesManager* shapes = nullptr;
    SaveGameManager* saves = nullptr;
    GameScreen* screen = nullptr;

    void OnEnable() override;
    void CloseSelected();
    /// A new Vigrun. A running one is scored first (the score goes to the tables and the
    /// upload queue, nothing waits on the service), then its save is deleted.
    void RestartSelected();
    /// Back to the main menu; the running Vigrun is saved on the way.
    void QuitSelected();

  private:
    eng::Routine SaveAndRestart();
};

class GameOverPanel final : public eng::Component {
  public:
    eng::ObjectRef firstSelected;
    eng::ObjectRef unlockedPanelToActivate, unlockedPanel, noNewUnlocksHint;
    eng::ObjectRef killedByContainer;
    eng::Ref<eng::Text> killedByText, WaveValue;
    /// The title (game over or retired) and the score of the Vigrun.
    eng::Ref<eng::Text> titleText, ScoreValue;
    Unlockables* unlockables = nullptr;
    Achievements* achievements = nullptr;
    const GameManager* game = nullptr;
    GameScreen* screen = nullptr;
    /// Makes one row (the template `unlockedPrefab`): a picture (may be null) and a text.
    std::function<void(eng::GameObject& parent, std::shared_ptr<eng::Sprite>, const std::string&)>
        unlockedPrefab;
    /// Pictures of the rows; unset gives rows without pictures.
    std::function<std::shared_ptr<eng::Sprite>(const std::string& kind, const std::string& id)>
        sprites;

    /// The text of a cause of death: empty for none; an enemy kind's name for "Enemy:<kind>";
    /// otherwise the translation field it names. A cause the game does not know (a field the
    /// translation lacks, a kind that does not exist) shows a neutral text.
    static std::string GetCauseOfDeath(std::string_view causeOfDeath);

    void OnEnable() override;
    /// The cave button.
    void ShowCave();
    void Restart();
    void MainMenu();

  private:
    void Fill();
};

/// Shows the end-of-run panel of the game scene for the Vigrun that just ended; false when
/// the scene has none.
bool ShowGameOverPanel(eng::World& world);

class ExceptionSending final : public eng::Component {
  public:
    eng::ObjectRef panel;
    std::string mLog, mTrace;
    /// Where the report goes (a setting; empty lets the mail program ask).
    std::string recipient;
    /// The saved Vigrun's text while the game scene runs and a save exists, else none.
    std::function<std::optional<std::string>()> saveText;
    /// Hands the link to the operating system (tests catch it).
    std::function<void(const std::string&)> openLink;

    void OnEnable() override;
    void OnDisable() override;
    void Yes();
    void No();

  private:
    int listener_ = 0;
};

/// The support address: the preference "SUPPORT_ADDRESS", else the address built in.
std::string SupportAddress(eng::World& world);
/// Builds the crash-report dialog on `canvasObject` (hidden until an exception).
ExceptionSending& BuildCrashReport(eng::GameObject& canvasObject, const eng::UiStyle& style);

/// Builds the pause panel, the end-of-run panel and the crash report into the game scene
/// and hands the pause panel to the controller.
void BuildGamePanels(eng::World& world, ShapesManager& sm, GameManager& gm, GameScreen& screen,
                     SaveGameManager& saves, Unlockables& unlockables);

}  // namespace grusk
