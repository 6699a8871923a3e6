// The run save, `Saves/save.txt` under the write root: 40 lines, each ended by "\n" ("\r\n"
// is read too), UTF-8 without a byte-order mark.
//
//   1        the run values (GameValues JSON; its key "saveFormat" versions our format)
//   2..37    the 36 board cells, line 2 + 6 x row + column, rows from the bottom
//   38       the Grusk (Monster::ToSaveString)
//   39       the difficulty director (may be empty)
//   40       this Vigrun's unlocks (a file ending after line 39 keeps them as they are)
//
// `Parse` is a plain function over the file's bytes that checks everything before anything
// is made: every number, enumeration, coordinate, size, type name, type key and JSON text,
// and that the big tiles and the "<BIG>" cells fit together. A file it accepts can be
// applied without failing; a file it refuses is unreadable as a whole. (The fuzz target
// calls it.)
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tile/board/BoardModel.h"
#include "tile/board/ShapesArray.h"

namespace grusk {

struct GameValues;
class Monster;
class DifficultyAI;
class Unlockables;
class Shape;

namespace RunSave {

inline constexpr std::string_view kFolder = "Saves";
inline constexpr std::string_view kRelativePath = "Saves/save.txt";
/// A real save is a few tens of kilobytes; anything far larger is no save of ours.
inline constexpr size_t kMaxBytes = 1u << 20;
inline constexpr int kLineCount = 40;

/// A checked file: its lines, the board's anchor cells in scan order.
struct Contents final {
    std::string values;
    std::vector<CellLine> tiles;
    std::string grusk;
    std::string director;
    std::optional<std::string> unlocks;  ///< none for a file ending after line 39
};

/// Checks the file's bytes; none with `error` set for a file that is not a readable save.
std::optional<Contents> Parse(std::string_view bytes, std::string& error);

/// The file's text from the run's parts. The board must be full.
std::string Write(const GameValues& values, const ShapesArray& shapes, const Monster& grusk,
                  const DifficultyAI& director, const Unlockables& unlockables);

/// Gives a placed tile its saved state (Parse has checked the data).
void ApplyTile(const CellLine& cell, Shape& tile);
/// The board of a checked file as a plain model (tests, the fuzz target).
BoardModel BuildBoard(const Contents& contents);
/// Reads the lines other than the board into the run's parts (Parse has checked them).
/// `grusk` must be the set-up Grusk of the scene.
void ApplyRest(const Contents& contents, GameValues& values, Monster& grusk, DifficultyAI& director,
               Unlockables& unlockables);

/// What the main menu shows of a saved Vigrun without loading it.
struct Preview final {
    int turn = 0, wave = 1, level = 1;
    int healthAct = 0, healthMax = 0;
    int classId = 0;
};
std::optional<Preview> ReadPreview(std::string_view bytes);

}  // namespace RunSave
}  // namespace grusk
