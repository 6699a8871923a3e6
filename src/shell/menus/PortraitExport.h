// The shown portrait saved as a picture: a square of 1080 by 1080 pixels with the Grusk's
// name, level and class as its title, opaque, as PNG or as JPEG of quality 75. On the
// desktop the picture goes under a fresh name (made here, never from outside input) into
// the player's pictures folder (the XDG pictures directory, else the game's data folder),
// and sharing opens that folder with the desktop's opener and says where the picture is.
//
// The capture draws its own canvas far from the scene with a camera of its own, so the
// screen's layout never changes while a picture is taken.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "progression/Highscore.h"

namespace eng {
class Camera;
class GameObject;
class Text;
class World;
struct UiStyle;
}  // namespace eng

namespace grusk {

class DollMaker;
class Monster;

/// The picture's title: "<size=+1>name</size>\n", the level text when the level is above
/// 0 and a blank, then the class name.
std::string PortraitTitle(const std::string& name, int level, const std::string& className);

/// The folder pictures go into: the XDG pictures directory when it exists, else `fallback`.
std::filesystem::path PicturesFolder(const std::filesystem::path& fallback);
/// A name in `folder` that no file has yet: "Grusk <stamp>.<ext>", then " (2)" and on.
std::filesystem::path FreshPictureName(const std::filesystem::path& folder,
                                       const std::string& stamp, const std::string& extension);

class SaveAsPNG final : public eng::Component {
  public:
    static constexpr int kSize = 1080;

    std::optional<Score> score;
    /// The live Grusk, when linked; it takes precedence over `score`.
    const Monster* monster = nullptr;
    /// The live Grusk's name (the run's naming).
    std::function<std::string()> monsterName;
    /// The portrait drawn into the picture.
    eng::Ref<DollMaker> dollMaker;
    /// Shown only while the picture is taken / hidden while it is taken.
    std::vector<eng::ObjectRef> backgroundObjects, toDeactivate;
    eng::Ref<eng::Camera> cameraToUse;
    eng::Ref<eng::Text> title, previewTitle;
    /// Where a picture goes when no pictures folder exists (the data folder); set by tests.
    std::optional<std::filesystem::path> folderOverride;
    /// Opens a folder with the desktop's opener; false when there is none.
    std::function<bool(const std::filesystem::path&)> openFolder;

    void LoadHighscore(const Score& sc);
    void OnEnable() override;
    std::string GetNameToUse() const;
    int GetLevelToUse() const;
    std::string GetClassName() const;
    void CreateImage();
    void CreateImageJPG();
    /// Tells where the picture is and opens its folder.
    void ShareScreenshot(const std::filesystem::path& filename);
    static std::string ToAscii(std::string_view inputString);

    /// The last picture written (tests).
    const std::filesystem::path& lastPicture() const { return lastPicture_; }

  private:
    bool HasScoreDoll() const { return score && score->CanDollBeShown(); }
    eng::Routine Capture(bool jpeg);
    std::filesystem::path lastPicture_;
};

/// Builds the capture's own canvas and camera (hidden) under the world's root and returns
/// the export; the caller links it to a Grusk or a score record.
SaveAsPNG& BuildPortraitExport(eng::World& world, const eng::UiStyle& style);

/// A panel beside `window` (to its right) with the live Grusk's portrait, its name and the
/// two export buttons; `source` gives the Grusk each time the panel shows.
void BuildLivePortraitPanel(eng::GameObject& window, std::function<const Monster*()> source,
                            std::function<std::string()> name, const eng::UiStyle& style);

/// Two buttons (PNG, JPEG) under `parent` that run `exporter`.
void AddPortraitExportButtons(eng::GameObject& parent, SaveAsPNG& exporter,
                              const eng::UiStyle& style);

}  // namespace grusk
