// The score screen: the best 20 Vigruns of the local table with their ranks, the one just
// finished marked and grown in, each row naming the class, the wave, the turns and how the
// Vigrun ended; a row opens its details (every counter, the equipment worn and, where the
// game has one, the Grusk's portrait). The main menu holds one screen, the game scene
// another that receives the Vigrun that just ended.
//
// What a row shows is a plain `ScoreRow` made from its record, so a test reads the screen's
// content without drawing it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiStyle.h"
#include "progression/Highscore.h"

namespace eng {
class Button;
class FileSystem;
class GameObject;
class ScrollRect;
class Text;
class UiImage;
class World;
struct Sprite;
}  // namespace eng

namespace grusk {

/// What one row of the score screen shows.
struct ScoreRow {
    int rank = 0;
    std::string rankText;  ///< "#3"
    /// 0 for the first place, 1 and 2 for the next; -1 below them.
    int place = -1;
    /// The largest font size of the rank (100, 90, 80 for places 1 to 3; 0: the row's own).
    float rankFontSize = 0;
    std::string score, kills, xp, loot, gold, turns;
    std::string wave;  ///< "?" when the record has none
    std::string time;  ///< how long ago; empty hides the line
    std::string name;
    MonsterClass usedClass = MonsterClass::Newbie;
    std::string usedWeapon, usedArmor, usedOffhand;
    bool died = false;
    /// What killed the Grusk; empty hides the "killed by" line.
    std::string cause;
    /// "<n> tentacles saved"; empty when none were.
    std::string tentacles;
    bool canShowPortrait = false;
    /// The Vigrun just added.
    bool newEntry = false;
};

/// The row of `score` at `rank`, `lastRank` the rank of the record just added (-1: none),
/// `nowUnix` the moment to count the age from, `supportsPortrait` whether the screen offers
/// the portrait.
ScoreRow MakeScoreRow(const Score& score, int rank, int lastRank, std::int64_t nowUnix,
                      bool supportsPortrait);
/// The rows of the best 20 records.
std::vector<ScoreRow> MakeScoreRows(const Highscore& table, int lastRank, std::int64_t nowUnix,
                                    bool supportsPortrait);
/// The vertical scroll position (1 the top, 0 the bottom) that shows the record at
/// `lastRank` among `rows` rows; the top without one.
float ScrollPositionFor(int lastRank, int rows);

/// One row's widgets.
class ScoreEntry final : public eng::Component {
  public:
    eng::Ref<eng::Text> rankText, nameText, scoreText, lineText, causeText, timeText;
    eng::Ref<eng::UiImage> classImage, background;
    eng::Ref<eng::Button> button;
    bool newEntry = false;
    eng::Color selectedColor{1, 1, 1, 1};
    std::vector<eng::Color> placeColors;

    void Fill(const ScoreRow& row, const std::shared_ptr<eng::Sprite>& classSprite);
    /// The row of the Vigrun just added grows into its place, in the selected colour.
    void Grow();
    void OnEnable() override;
};

/// The details of one past Vigrun.
class ScoreDetails final : public eng::Component {
  public:
    eng::Ref<eng::Text> title, lines;
    eng::Ref<eng::UiImage> classImage;
    std::vector<eng::Ref<eng::UiImage>> equipment;
    /// Where the portrait goes.
    eng::ObjectRef portraitArea;
    eng::ObjectRef firstSelected;
    /// The class pictures.
    std::function<std::shared_ptr<eng::Sprite>(MonsterClass)> classSprite;
    /// The record shown.
    std::optional<Score> shown;
    int shownRank = 0;

    void Show(const Score& record, int rank);
};

class HighScoreDisplay final : public eng::Component {
  public:
    const eng::FileSystem* files = nullptr;
    /// The table (made when the screen is first filled).
    std::unique_ptr<Highscore> highscores;
    int last_rank = -1;
    /// The rows' container (a scroll view's content), the scroll view and the rows made.
    eng::ObjectRef entryList;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::Text> emptyText;
    std::vector<eng::Ref<ScoreEntry>> rows;
    eng::ObjectRef selectOnEnable;
    /// The details panel a row opens.
    eng::Ref<ScoreDetails> details;
    /// Shows the Grusk of a record in the details' portrait area, each time details open (a
    /// record with nothing worn clears it); unset, the details show the rest.
    std::function<void(const Score&, eng::GameObject& area)> showPortrait;
    /// Makes one row under the container.
    std::function<ScoreEntry&(eng::GameObject& parent)> rowTemplate;
    /// The class pictures.
    std::function<std::shared_ptr<eng::Sprite>(MonsterClass)> classSprite;
    /// The rows made by the last reload, as they show.
    std::vector<ScoreRow> shownRows;
    /// The rank of the Vigrun that just ended, where the scene keeps one (0: none yet); the
    /// screen marks it whenever it shows.
    std::function<int()> latestRank;

    /// Adds a finished Vigrun, remembers its rank, rebuilds the rows; returns the rank.
    int AddScore(Score record);
    /// Writes the table, if the screen has one.
    void SaveScores();
    /// Reads the table from its file and makes the rows anew.
    void Reload();
    /// Opens the details of the row at `rank`.
    void ShowDetails(int rank);
    /// The upload check of this screen has run (it runs once per screen object).
    bool checkedUploadOfScores = false;

    void OnEnable() override;

  private:
    eng::Routine FocusAndScroll();
    const eng::FileSystem* tableFiles_ = nullptr;
};

/// For a signed-in player, once per screen: each class's best record that the leaderboards
/// have not taken yet is reported, one class at a time, and marked once taken. Run it on a
/// component that outlives the reports (the menu).
eng::Routine CheckForUploadOfScores(eng::World& world, eng::Ref<HighScoreDisplay> display);

/// The score page's pieces under `page` (a rect the caller places): the scroll view, the row
/// template, the empty-table hint and the details dialog on `dialogCanvas`.
HighScoreDisplay& BuildHighScorePage(eng::GameObject& page, eng::GameObject& dialogCanvas,
                                     const eng::UiStyle& style);

}  // namespace grusk
