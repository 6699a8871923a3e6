// The unlockables (scene "showunlockables"): four pages of tiles (the enemy kinds, the features
// and blueprints, the classes, the skills), an unlocked thing with its picture and name, a
// locked one dark with "???" that shakes when pressed; and the reset of all progress, whose
// Yes button jumps away until it has been pressed once more than it has places to go.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "screens/equipment/EquipmentScreen.h"

namespace eng {
class Button;
class Prefs;
struct Sprite;
class Text;
class UiImage;
class World;
}  // namespace eng

namespace grusk {

class Unlockables;
class iCloudSave;
namespace online {
class CloudProgress;
}
namespace Quests {
class QuestManager;
}

/// One tile of a page: what it shows and what a press on it tells.
struct UnlockableTile {
    std::string name;         ///< also the sort key: locked tiles sort among the others by it
    std::string picturePath;  ///< a resource path, or empty with `enemy` set
    int enemy = -1;           ///< an enemy kind's number: its picture is the kind's sprite
    bool unlocked = false;
    bool lockMark = false;
    std::string title, text;  ///< the message of a press (an unlocked tile, a locked class)
};

enum class UnlockablesPage { Enemies, Items, Classes, Skills };

/// A page's tiles in the order shown: the enemy and item pages sorted by name, the classes
/// in list order, the skills sorted by name.
std::vector<UnlockableTile> TilesOf(UnlockablesPage page, Unlockables& unlocks);
/// The order of the current language's texts (case folded first, then as they are).
bool TextLess(const std::string& a, const std::string& b);

class UnlockablesScreen final : public eng::Component {
  public:
    MenuSounds sounds;
    eng::Prefs* prefs = nullptr;
    std::shared_ptr<Unlockables> unlockables;
    eng::ObjectRef panel;  ///< the grid's content
    std::vector<eng::ObjectRef> createdObjects;
    UnlockablesPage page = UnlockablesPage::Enemies;

    void Start() override;
    void LateUpdate() override;
    void Show(UnlockablesPage which);
    void Reload();
    void Press(size_t index);

  private:
    std::vector<UnlockableTile> tiles_;
    std::vector<eng::Ref<eng::UiImage>> pictures_;
};

/// The reset of all progress: Yes jumps to each of `Positions` in turn and resets on the
/// press after the last.
class ResetProgress final : public eng::Component {
  public:
    MenuSounds sounds;
    eng::Prefs* prefs = nullptr;
    Unlockables* UnlockStorage = nullptr;
    eng::ObjectRef Dialog;
    eng::Ref<eng::Button> YesButton;
    eng::Ref<eng::Text> YesText;
    std::vector<eng::Vec2> Positions;
    int TriggerState = 0;
    /// Runs after the reset (the page redraws itself).
    std::function<void()> onReset;

    void ShowDialog();
    void TriggerProgressRemoval();
    void ResetAllProgress();

  private:
    /// The done message stays for three seconds.
    eng::Routine HideDoneMessage();
    /// The reset state the cloud upload reads (kept while the upload waits for the clear).
    std::shared_ptr<online::CloudProgress> upload_;
};

/// Resets what a reset of progress resets: the unlocks, blueprints, statistics and choices
/// (`Unlockables::resetUnlockables`), the quest choice, the cached quest offer (when there is
/// a quest manager) and, for a signed-in player (`cloud` set), the cloud copy, which then
/// receives the reset state (`upload`). Currencies, scores, achievements and settings stay.
void ResetAllProgress(Unlockables& unlocks, eng::Prefs* prefs,
                      Quests::QuestManager* quests = nullptr, iCloudSave* cloud = nullptr,
                      std::shared_ptr<online::CloudProgress> upload = nullptr);

void RegisterUnlockablesScene(eng::World& world);
void BuildUnlockablesScene(eng::World& world, MenuSounds sounds = {});

}  // namespace grusk
