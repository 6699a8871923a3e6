// The Grusk's portrait: the body with one piece per equipped look laid over it from the
// placement table (`DollTable.h`). One component draws one doll, from the live Grusk, a
// score record, pieces its caller names (the online score details), the saved Vigrun's
// Grusk, a random doll or the default doll, as interface images on a canvas (`useUI`) or as
// world sprites with sorting orders.
//
// Pieces load their sprite when made and, with `UnloadSprites`, give it back to the texture
// cache when cleared, so only the shown pieces stay in memory.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "progression/Highscore.h"
#include "progression/SeasonalOptions.h"
#include "shell/menus/DollTable.h"

namespace eng {
class GameObject;
class UiImage;
struct Sprite;
class World;
}  // namespace eng

namespace grusk {

class Monster;

class DollMaker final : public eng::Component {
  public:
    /// The parent under which pieces are made; its centre is the doll's origin.
    eng::ObjectRef DollItemParent;
    /// Replace looks by the active season's ones (`seasonalNameFor`).
    bool UseSeasonalImages = false;
    /// The active season's look of a place (SeasonalOptions.GetNameFor); empty for none.
    std::function<std::string(DollPosition)> seasonalNameFor;
    bool UnloadSprites = true;
    bool useUI = false;
    /// Without a Grusk or score record, show the saved Vigrun's Grusk instead of a random one.
    bool loadSavegame = true;
    /// The Grusk's body sprite (interface mode: its pixel size sets the scale).
    std::shared_ptr<eng::Sprite> Grusk;
    eng::Ref<eng::UiImage> GruskImage;
    /// The canvas's reference pixels per unit.
    float referencePixelsPerUnit = 100;
    /// The live Grusk, when the doll follows it (owned by the scene, which outlives the doll).
    const Monster* monster = nullptr;
    /// Where `monster` is taken from each time the doll is enabled (a scene whose Grusk is
    /// made after the doll); unset keeps `monster` as it is.
    std::function<const Monster*()> monsterSource;
    std::optional<Score> score;
    /// Filled only by its caller (`AddItems`).
    bool EquipManually = false;
    /// The effect over a newly equipped item, and whether to show it.
    std::string NewItemEffectSprite = "Effects/item_sparkle";
    bool ShowEffectWhenNewItems = false;
    /// Line 38 of the run save; none when there is no saved Vigrun. By default the run save
    /// of the world's file system.
    std::function<std::optional<std::string>()> savegameLine;

    // --- drawing ------------------------------------------------------------------------
    void UpdateDoll();
    void LoadHighscore(const Score& sc) { score = sc; }
    /// Parallel lists of item kinds and sprite names; a missing name is skipped. Does not
    /// clear first.
    void AddItems(const std::vector<int>& index,
                  const std::vector<std::optional<std::string>>& spriteName);
    void ClearItems();
    void CreateRandomItems();
    void LoadItemsFromSavegame();
    void LoadFromMonster();
    void LoadItemsFromScore();
    void LoadDefaultItems();

    /// The row for a key at a place, the season's look taking the key's place.
    const DollItem* GetItemWithBasename(const std::string& basename, DollPosition position) const;
    const DollItem* GetRandomItemFor(DollPosition pos);
    /// The first row drawing `dollname` at `position`, or null.
    static const DollItem* GetDollItemFor(const std::string& dollname, DollPosition position) {
        return FindDollItemByDollName(DollItems(), dollname, position);
    }
    /// Rows by layer, ascending: the order pieces are made in, lowest first.
    static bool CompareByLayer(const DollItem* i1, const DollItem* i2) {
        return i1->layer < i2->layer;
    }
    /// Makes one piece with its sub-pieces (appended to `addTo`); null for no row.
    eng::GameObject* CreateDollItem(const DollItem* item, std::vector<eng::ObjectRef>& addTo);
    /// Lifts every sub-piece to a direct child of the parent, drawn behind every piece.
    void FixOrderOfUI();
    /// Loads every row's sprite once and logs each one that does not load.
    void Check();
    /// Draws a new random doll every second, without end (the review scene).
    eng::Routine Showcase();

    /// The pieces made, sub-pieces included (for tests and the export).
    const std::vector<eng::ObjectRef>& createdItems() const { return createdItems_; }
    const std::vector<std::string>& oldMonsterItems() const { return oldMonsterItems_; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void MakeSorted(std::vector<const DollItem*> rows);
    void MakeInOrder(const std::vector<const DollItem*>& rows);
    float Fit() const;
    std::shared_ptr<eng::Sprite> LoadPiece(const std::string& dollName, bool logMissing);
    void ShowNewItemEffect(const DollItem& row);
    eng::GameObject* Parent() const;

    std::vector<eng::ObjectRef> createdItems_;
    std::vector<std::string> oldMonsterItems_;
    eng::Vec3 oldPosition_{};
    bool fixedOnce_ = false;
};

/// The seasons' looks the portraits wear, dated by `calendar` (none: the system's).
SeasonalOptions GameSeasons(const eng::Calendar* calendar);
/// Lets `doll` wear today's seasonal looks from `seasons`.
void DressForSeasons(DollMaker& doll, SeasonalOptions seasons);

/// A portrait in interface mode under `parent`: the body image filling `size` and the
/// pieces' parent over it, dressed for the season of the world's calendar. The caller sets
/// the source (`monster`, `score`, ...).
DollMaker& BuildDollView(eng::GameObject& parent, eng::Vec2 size);

/// The development scene "doll_showcase": a new random doll every second, to review the
/// pieces on the body.
void BuildDollShowcase(eng::World& world);

}  // namespace grusk
