// The Grusk's portrait as plain data: the placement table that lays one doll piece per
// equipped look over the Grusk's body, the two maps from a slot or item kind to a place on
// the doll, the key of an item look and the reader of the equipped items of a run save's
// Grusk line. Nothing here touches the world, so the table and the readers are tested (and
// fuzzed) without a scene; `DollMaker` draws what they choose.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grusk {

/// The six places on the doll.
enum class DollPosition : int {
    Head = 0,
    LeftHand = 1,
    RightHand = 2,
    Body = 3,
    Feet = 4,
    Finger = 5
};
inline constexpr int kDollPositionCount = 6;

/// A further sprite drawn with a row's piece, placed relative to it.
struct DollSubItem {
    std::string subItemImageName;  ///< below "Doll/"
    float xOffset = 0, yOffset = 0;
    int layer = 0;
    float pixelsPerUnit = 100;
};

/// One row of the placement table.
struct DollItem {
    std::string itemImageName;  ///< the key: a look's sprite base name or a seasonal key
    std::string itemDollName;   ///< the piece's sprite, below "Doll/"
    float xOffset = 0, yOffset = 0;
    int layer = 0;
    float pixelsPerUnit = 100;
    DollPosition position = DollPosition::Body;
    std::vector<DollSubItem> subs;

    DollItem& Add(std::string name, float x, float y, int l, float pixels) {
        subs.push_back({std::move(name), x, y, l, pixels});
        return *this;
    }
};

/// The placement table, in its fixed order (241 rows).
const std::vector<DollItem>& DollItems();

/// The first row of `key` at `position`, or null.
const DollItem* FindDollItem(const std::vector<DollItem>& table, std::string_view key,
                             DollPosition position);
/// The first row whose doll sprite is `dollName` at `position`, or null.
const DollItem* FindDollItemByDollName(const std::vector<DollItem>& table,
                                       std::string_view dollName, DollPosition position);
/// The looks of the default doll, in drawing order: loincloth, club, headband.
std::vector<std::pair<std::string, DollPosition>> DefaultDollLooks();
/// The non-seasonal rows of a place, in table order (the random doll draws from them).
std::vector<const DollItem*> NonSeasonalDollItems(const std::vector<DollItem>& table,
                                                  DollPosition position);

/// The place of a Grusk item slot (helmet 0 ... pet 5); any other index is Body.
DollPosition DollPositionFromItemIndex(int index);
/// The place of an item kind; any other value is Body.
DollPosition DollPositionFromItemType(int type);

/// The part after the last "/" (a score record's look name to its key).
std::string SplitNameOfScoreBasename(std::string_view input);
/// The key of a look's sprite name: after the last "/", cut at its first ".".
std::string KeyOfLook(std::string_view spriteName);
/// The current look of an item of this level: spriteNames[(level - 1) mod count]; none
/// without sprite names.
std::optional<std::string> CurrentLook(int level, const std::vector<std::string>& spriteNames);

/// One equipped item read from a Grusk save line: its slot and its current look's key.
struct SavedDollLook {
    int slot = 0;
    std::string key;
};
/// The equipped items of line 38 of a run save (the third "#" part, "slot~type~json*"
/// entries). Throws std::runtime_error with the reason when the line cannot be read, so
/// the caller logs one line and shows the default doll.
std::vector<SavedDollLook> ReadSavedDollLooks(std::string_view line);

}  // namespace grusk
