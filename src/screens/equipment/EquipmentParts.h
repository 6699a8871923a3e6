// The smaller parts of the equipment screen: the list of power-ups the choices make
// possible (with each shop bonus's share of its item's pool), the scavengers' chest with
// its countdown and haul, the fortune cookie, and the fitting of the three columns to the
// window (side by side when wide, one above the other when tall).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "player/EquipmentChoices.h"
#include "progression/Scavengers.h"
#include "screens/equipment/EquipmentScreen.h"

namespace eng {
class Button;
class FileSystem;
class Prefs;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class Item;
namespace Quests {
class Quest;
}

class AvailablePowerupsDisplay final : public eng::Component {
  public:
    eng::Ref<eng::Text> text;
    /// Fills the list for the choices.
    void Show(const Equipment::Choices& choices);
    /// An item's lines: its start bonus, then each distinct shop bonus with its share.
    static std::string ItemLines(const Item& item);
};

/// The scavengers' chest (on the equipment screen, which every Vigrun starts from): greyed
/// with the time to the next haul while waiting, open when a haul is due.
class ScavengerChest final : public eng::Component {
  public:
    MenuSounds sounds;
    eng::Prefs* prefs = nullptr;
    const eng::FileSystem* files = nullptr;
    UnixClock clock;
    /// Whether the two scavenger blueprints are bought.
    bool moreFezes = false, higherFrequency = false;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::UiImage> chestImage;
    eng::Ref<eng::Text> timer;
    /// The haul dialog (its window) and its text.
    eng::ObjectRef resultDialog;
    eng::Ref<eng::Text> resultText;

    void Start() override;
    void Update() override;
    /// The chest's button: takes the haul and shows it.
    void Collect();
    /// The haul dialog's button: adds the haul to the currencies.
    void CollectResult();
    std::optional<ScavengerManager::Result> CurrentResult;
    ScavengerManager::Scavengers* scavengers() { return scavengers_.get(); }

  private:
    std::unique_ptr<ScavengerManager::Scavengers> scavengers_;
    long long oldTime_ = -1;
};

class FortuneCookieButton final : public eng::Component {
  public:
    MenuSounds sounds;
    const eng::FileSystem* files = nullptr;
    eng::ObjectRef objectToShow;
    eng::Ref<eng::Text> cookieText;
    void ShowCookie();

  private:
    std::unique_ptr<FortuneCookie::Deck> deck_;
};

/// The quest stored for the next Vigrun, as the screen shows it: its title and description,
/// or the call to choose one when none is stored. Read anew from the store on every refresh.
class StoredQuestPanel final : public eng::Component {
  public:
    eng::Prefs* prefs = nullptr;
    eng::Ref<eng::Text> title, description;
    /// Shown with a stored quest, and in its place without one.
    eng::ObjectRef panelDescription, panelNewVigrun;
    /// The stored quest (owned by the world's quest manager), or null.
    const Quests::Quest* SelectedQuest = nullptr;

    void Start() override { GetStoredQuest(); }
    void GetStoredQuest();
};

/// The pad's cursor over six item buttons in two columns and three rows (0 and 1 the top
/// row): where a move goes from an index.
namespace ItemSelection {
enum class Move { Up, Down, Left, Right };
inline constexpr int kLeaveUp = -2;
inline constexpr int kLeaveDown = -1;
/// The next index, the same index where the grid stops the move, or kLeaveUp / kLeaveDown
/// past its top or bottom row.
int Next(int index, Move move);
/// Links six buttons by `Next` for keys and pads; leaving hands the focus to `up` or `down`
/// (unset: the nearest element that way).
void Link(const std::vector<EquipmentSelection::ChoiceButton>& items, eng::ObjectRef up,
          eng::ObjectRef down);
}  // namespace ItemSelection

/// Lays the columns out side by side or stacked, whichever shows them larger, scaled to fit.
class EquipmentFitting final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> columns;
    eng::Vec2 columnSize{600, 980};
    float gap = 24;
    void LateUpdate() override;
};

}  // namespace grusk
