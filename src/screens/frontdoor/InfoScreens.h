// The screens around the game that show fixed information: the credits (one rich text of
// translated section headers over our contributors and the libraries the game ships, with
// their licences), the about page (five questions about the game and their answers), the
// list of changes (read from the "changelog_en" text and shown once after an update), the
// version line, the turn engine's idle light for development, and the screenshot key.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class GameObject;
class Prefs;
class ScrollRect;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class ShapesManager;

/// "#RRGGBB" of a colour, upper-case, alpha left out.
std::string HexOfColor(eng::Color c);
/// The credits' whole rich text, its section headers in `header` ("#RRGGBB").
std::string BuildCreditsText(const std::string& header);
/// The about page's rich text: five questions in `header` ("#RRGGBB"), each with its answer.
std::string BuildAboutText(const std::string& header);

/// One version's changes, as the changelog text gives them.
struct ChangeLogText {
    std::string version;
    std::string description;
};
/// The entries of a changelog text: a line "*<version>" starts an entry, a later plain line
/// adds to its description (after a blank line); empty lines and "#" comments are skipped,
/// as are lines for other platforms ("IOS", "SWITCH", "STEAM"); "ANDROID" and "MOBILE" lines
/// count without their mark. A line before the first entry belongs to none and is dropped.
std::vector<ChangeLogText> ParseChangelog(std::string_view text);

/// The credits scene's text: built when the scene starts, with the credits music.
class Credits final : public eng::Component {
  public:
    eng::Ref<eng::Text> CreditsText, CreditsTitle;
    eng::Color HeaderColor{1, 1, 1, 1};
    void Start() override;
};

/// The about page's text, set whenever the page shows.
class About final : public eng::Component {
  public:
    eng::Ref<eng::Text> text;
    eng::Color headerColor{1, 1, 1, 1};
    /// Also when the page starts: a page built in one go hands the text over after the
    /// component first woke.
    void Start() override { OnEnable(); }
    void OnEnable() override;
};

class ChangeLogEntry final : public eng::Component {
  public:
    eng::Ref<eng::Text> title, description;
};

/// The list of changes. When its scene starts it is shown once if the game was updated since
/// the last start (the preference "CHANGELOG" holds the version last started); a first start
/// shows nothing.
class Changelog final : public eng::Component {
  public:
    static constexpr const char* kPreference = "CHANGELOG";
    /// The changelog window (shown by ShowLog) and the container of its entries.
    eng::ObjectRef Panel, Content;
    /// Makes one entry under the container.
    std::function<ChangeLogEntry*(eng::GameObject& content)> entryTemplate;
    eng::Prefs* prefs = nullptr;
    /// The running version (the build's by default).
    std::string version;

    /// The once-after-an-update check, as its scene starts.
    void CheckForUpdate();
    /// Builds the list and shows the window.
    void ShowLog();
    /// Builds the list from the changelog text; the number of entries.
    int CreateEntries();
};

/// Runs the changelog's check when its scene starts (the window itself waits hidden).
class ChangelogOnStart final : public eng::Component {
  public:
    eng::Ref<Changelog> log;
    void Start() override;
};

/// Shows the application's version in the text of its own object.
class BuildNumber final : public eng::Component {
  public:
    void Start() override;
    /// The version as shown.
    static std::string Text();
};

/// A light for development: green while the turn engine is idle, red while a turn runs.
class StateDisplay final : public eng::Component {
  public:
    eng::Ref<eng::UiImage> image;
    const ShapesManager* shapes = nullptr;
    void Update() override;
};

/// F12 writes a picture of the window as "SS_<file time>.png" into the write root (the file
/// time counts 100 ns steps since 1601, as the score table's times do).
class EditorScreenshot final : public eng::Component {
  public:
    /// The file of the last picture (empty before one).
    std::string lastFile;
    void Update() override;
    eng::Routine TakeScreenshot();
};

/// The changelog's window, hidden, under `canvasObject`, with its `Changelog` (which shows it
/// once after an update); returns its layer.
eng::GameObject& BuildChangelogDialog(eng::GameObject& canvasObject, const eng::UiStyle& style);

/// The version line in a corner of `canvasObject`, the line of diagnostic messages and the
/// screenshot key.
void AddInfoLines(eng::GameObject& canvasObject, const eng::UiStyle& style);

/// A scroll view that the arrow keys and the pad's stick scroll while no control wants them
/// (a page of text whose only controls sit side by side under it).
class ScrollWithKeys final : public eng::Component {
  public:
    eng::Ref<eng::ScrollRect> scroll;
    /// Layout units a second at full tilt.
    float speed = 900;
    void Update() override;
};

}  // namespace grusk
