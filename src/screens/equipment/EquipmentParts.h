// The smaller parts of the equipment screen: the list of power-ups the choices make
// possible (with each shop bonus's share of its item's pool), the scavengers' chest with
// its countdown and haul, the fortune cookie, and the fitting of the three columns to the
// window (side by side when wide, one above the other when tall).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonsterClass.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "items/LootManager.h"
#include "player/EquipmentChoices.h"
#include "progression/Scavengers.h"
#include "screens/equipment/EquipmentScreen.h"

namespace eng {
class Button;
class FileSystem;
class Prefs;
struct Sprite;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class Item;
namespace Classes {
class iMonsterClass;
}
namespace Quests {
class Quest;
}

/// One row of the power-up list: a header (a group's name with its picture), a bonus of an
/// item (its share of the item's shop pool, or "*" for the start bonus; no title) or a
/// power-up (a skill or a loot-bag bonus, with its title).
struct PowerUpEntry {
    enum class Kind { Header, Bonus, PowerUp };
    Kind kind = Kind::PowerUp;
    std::string Title, Description, Percentage;
    std::shared_ptr<eng::Sprite> PowerupImage;
};

class AvailablePowerupsDisplay final : public eng::Component {
  public:
    using SpriteLoader = std::function<std::shared_ptr<eng::Sprite>(const std::string&)>;
    /// Where the rows go (a column that stacks its children).
    eng::ObjectRef list;
    Unlockables* unlockables = nullptr;
    /// The loot bag's lists the rows are read from.
    LootManager lootManager;
    /// The rows shown, and the objects made for them (destroyed on the next showing).
    std::vector<PowerUpEntry> entries;
    std::vector<eng::ObjectRef> CreatedEntries;

    /// Rebuilds the list for the choices.
    void Show(const Equipment::Choices& choices);
    /// The class header, then its skills, then each starting item's rows.
    static std::vector<PowerUpEntry> Rows(const Equipment::Choices& choices, Unlockables* unlocks,
                                          LootManager& loot, const SpriteLoader& load);
    /// The skills a level-up may offer this class, sorted by name: unlocked, fitting the
    /// class and listed among the possible power-ups.
    static std::vector<PowerUpEntry> SkillRows(MonsterClass mc, Unlockables* unlocks,
                                               const SpriteLoader& load);
    /// An item's rows: its header, its start bonus, each distinct shop bonus with its share of
    /// the pool, and the loot bonuses of `lootList` that fit its subcategory and the class.
    static std::vector<PowerUpEntry> ItemRows(Item& item, LootUpgradeList* lootList,
                                              const Classes::iMonsterClass& cls,
                                              const SpriteLoader& load);

  private:
    void AddRow(const PowerUpEntry& entry);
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

/// A small preview of the stored quest: its picture and its name, or the note that none is
/// chosen (then without the picture). Read anew from the store each time it is enabled.
class QuestPreview final : public eng::Component {
  public:
    eng::Prefs* prefs = nullptr;
    eng::Ref<eng::Text> nameOfTheQuest;
    eng::Ref<eng::UiImage> questIcon;
    /// Holds the picture; hidden without a quest.
    eng::ObjectRef container;

    void Start() override { ResetIcon(); }
    void OnEnable() override { ResetIcon(); }
    void ResetIcon();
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
