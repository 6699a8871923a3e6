/*
 * Converts a running Vigrun to the lines of the save file and back. `Parse` splits the bytes and
 * tries each part on a scratch object, so a refused file touches nothing live; what it returns is
 * mostly the same text, now checked. `BuildBoard` and `ApplyRest` read that text a second time
 * into the real objects and ignore the read results, so they need `Contents` that came from
 * `Parse`. `Write` must put out the parts in the order in which `Parse` indexes them.
 * `ReadPreview` takes a shorter way with far fewer checks.
 */
#include "turn/RunSave.h"

#include <array>

#include "core/EnemyType.h"
#include "core/SavedFields.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "engine/core/Json.h"
#include "player/Monster.h"
#include "progression/Unlockables.h"
#include "tile/Shape.h"
#include "turn/GameValues.h"

namespace grusk::RunSave {

namespace {

// The fixed line indexes in `Parse` follow from these 36 cells: the values at 0, the cells at 1 to
// 36, then the Grusk at 37.
constexpr int kCells = ShapesArray::Rows * ShapesArray::Columns;

/// The file's lines without their breaks; none when it does not end in one.
std::vector<std::string_view> SaveLines(std::string_view bytes) {
    // The views point into `bytes`, which must outlive them. "a\r\n\nb" gives "a", "" and "b":
    // empty lines keep their place, because the meaning of a line is its position. A final break
    // adds no further line.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();  // a last line without break
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

/// Reads the tile's data onto a scratch tile of its kind and checks it against the head.
bool CheckTile(const CellLine& cell, std::string& error) {
    // An enemy needs an `Enemy` as scratch, so that its own fields are read and its kinds can be
    // checked below.
    std::unique_ptr<Shape> scratch =
        cell.type == TileType::Enemy ? std::make_unique<Enemy>() : std::make_unique<Shape>();
    scratch->Type = cell.type;
    // The count is compared before and after the read: if it rose, the tile is refused even when
    // `FromSaveString` reported success.
    const auto skipped = eng::json::SkippedValueCount();
    // The JSON is the part before the first '#'; without one, `find` gives `npos` and the whole
    // text is taken. This separate parse serves the number check, while `FromSaveString` gets the
    // full text.
    auto json = eng::json::Parse(std::string_view(cell.data).substr(0, cell.data.find('#')));
    if (!json || !saved::NumbersWithin(*json) || !scratch->FromSaveString(cell.data) ||
        eng::json::SkippedValueCount() != skipped) {
        error = "a tile's data cannot be read";
        return false;
    }
    // `ApplyTile` sets the type and size from the head after reading the data, which would hide a
    // disagreement, so it has to be found here.
    if (scratch->Type != cell.type || scratch->Width != cell.width ||
        scratch->Height != cell.height) {
        error = "a tile's data disagrees with its cell head";
        return false;
    }
    if (const auto* e = dynamic_cast<const Enemy*>(scratch.get())) {
        if (!HasKind(e->TypeOfEnemy) || !HasKind(e->TypeOfEnemyToUnlock)) {
            error = "an enemy of no kind";
            return false;
        }
    }
    return true;
}

// An empty line passes; `ApplyRest` then leaves the run values as they are.
bool CheckValues(std::string_view line, std::string& error) {
    GameValues scratch;
    const auto skipped = eng::json::SkippedValueCount();
    if (!line.empty()) {
        auto json = eng::json::Parse(line);
        if (!json || !saved::NumbersWithin(*json) || !scratch.FromSaveString(std::string(line)) ||
            eng::json::SkippedValueCount() != skipped) {
            error = "the run values cannot be read";
            return false;
        }
        // The wave's kinds index the kind table: every one must name a kind.
        auto j = eng::json::Parse(line);
        // A line without a "currentWave" array passes. Within the array, one entry that is not a
        // whole number or names no kind refuses the file.
        if (j && j->contains("currentWave") && (*j)["currentWave"].is_array())
            for (const auto& k : (*j)["currentWave"]) {
                auto kind =
                    k.is_number_integer() ? EnemyTypeFromInt(k.get<long long>()) : std::nullopt;
                if (!kind || !HasKind(*kind)) {
                    error = "the wave names an enemy kind that does not exist";
                    return false;
                }
            }
    }
    return true;
}

}  // namespace

// The tests on the raw bytes come first and stop a file before it is split or any JSON is parsed.
// The first failure ends the check, so `error` names one problem.
std::optional<Contents> Parse(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMaxBytes) {
        error = "the file is too large to be a save";
        return std::nullopt;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        error = "the file starts with a byte-order mark";
        return std::nullopt;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        error = "the file holds a NUL byte";
        return std::nullopt;
    }
    const auto lines = SaveLines(bytes);
    if (lines.size() < static_cast<size_t>(kLineCount - 1) ||
        lines.size() > static_cast<size_t>(kLineCount)) {
        error = "the file has " + std::to_string(lines.size()) + " lines, not 39 or 40";
        return std::nullopt;
    }

    Contents out;
    // Copied out of the view, since the result may outlive the caller's bytes.
    out.values = std::string(lines[0]);
    if (!CheckValues(out.values, error)) return std::nullopt;

    // The board: each anchor's tile covers free cells, every other cell it covers is "<BIG>",
    // and every "<BIG>" lies under a tile.
    std::array<int, kCells> owner;
    // `owner` holds for each cell the index in `out.tiles` of the tile covering it, or -1. `big`
    // marks the cells whose own line is "<BIG>". The two are compared after the scan.
    owner.fill(-1);
    std::array<bool, kCells> big{};
    for (int i = 0; i < kCells; ++i) {
        bool isBig = false;
        auto cell = ShapesArray::ParseCellLine(std::string(lines[static_cast<size_t>(1 + i)]),
                                               isBig, error);
        // Asked before `cell` is tested, because a "<BIG>" line has no tile of its own and is no
        // error.
        if (isBig) {
            big[static_cast<size_t>(i)] = true;
            continue;
        }
        if (!cell) return std::nullopt;
        // Line order fixes the cell: i = 14 is row 2, column 2. The head must name the same one.
        const int row = i / ShapesArray::Columns, column = i % ShapesArray::Columns;
        if (cell->row != row || cell->column != column) {
            error = "a cell line names another cell";
            return std::nullopt;
        }
        // The anchor is the tile's top left cell, with rows counted from the bottom. A 2 x 2 tile
        // anchored at row 3, column 1 covers rows 2 and 3, columns 1 and 2. Its lower cells are
        // scanned before the anchor, so whether a "<BIG>" cell is covered can be judged only after
        // this loop.
        for (int r = row - cell->height + 1; r <= row; ++r)
            for (int c = column; c < column + cell->width; ++c) {
                auto at = static_cast<size_t>(r * ShapesArray::Columns + c);
                if (owner[at] != -1) {
                    error = "two tiles cover one cell";
                    return std::nullopt;
                }
                // The tile is appended further down, so the present size is the index it will get.
                owner[at] = static_cast<int>(out.tiles.size());
            }
        if (!CheckTile(*cell, error)) return std::nullopt;
        out.tiles.push_back(std::move(*cell));
    }
    for (int i = 0; i < kCells; ++i) {
        const auto at = static_cast<size_t>(i);
        // A cell is an anchor when its owner's row and column lead back to its own index; other
        // covered cells must be marked "<BIG>".
        const bool anchor = owner[at] != -1 &&
                            out.tiles[static_cast<size_t>(owner[at])].row * ShapesArray::Columns +
                                    out.tiles[static_cast<size_t>(owner[at])].column ==
                                i;
        if (owner[at] == -1) {
            error = "a \"<BIG>\" cell lies under no tile";
            return std::nullopt;
        }
        if (!anchor && !big[at]) {
            error = "a big tile covers a cell that holds its own tile";
            return std::nullopt;
        }
    }

    out.grusk = std::string(lines[37]);
    {
        // The skill list is set up before the read, since the line is later applied to a Grusk
        // that is already set up.
        Monster scratch;
        scratch.InitSkillList();
        if (!scratch.ReadSaveString(out.grusk, error)) return std::nullopt;
    }
    out.director = std::string(lines[38]);
    // An empty line is accepted, and `ApplyRest` then leaves the director alone.
    if (!out.director.empty()) {
        DifficultyAI scratch;
        auto json = eng::json::Parse(out.director);
        if (!json || !saved::NumbersWithin(*json) || !scratch.FromSaveString(out.director)) {
            error = "the difficulty line cannot be read";
            return std::nullopt;
        }
    }
    if (lines.size() == static_cast<size_t>(kLineCount)) {
        out.unlocks = std::string(lines[39]);
        Unlockables scratch;
        if (!out.unlocks->empty() && !scratch.RestoreSaveString(*out.unlocks)) {
            error = "the unlock line cannot be read";
            return std::nullopt;
        }
    }
    return out;
}

std::string Write(const GameValues& values, const ShapesArray& shapes, const Monster& grusk,
                  const DifficultyAI& director, const Unlockables& unlockables) {
    std::string out;
    out.reserve(32000);
    out += values.ToSaveString();
    out += '\n';
    // No break is added here: the board's text has to end each of its lines itself, or the Grusk
    // would land on the last cell's line.
    out += shapes.ToSaveString();
    out += grusk.ToSaveString();
    out += '\n';
    out += director.ToSaveString();
    out += '\n';
    out += unlockables.GetSaveString();
    out += '\n';
    return out;
}

// The head's values are set after the data is read, so they are the ones that stand.
void ApplyTile(const CellLine& cell, Shape& tile) {
    tile.FromSaveString(cell.data);
    tile.Type = cell.type;
    tile.Row = cell.row;
    tile.Column = cell.column;
    tile.Width = cell.width;
    tile.Height = cell.height;
}

BoardModel BuildBoard(const Contents& contents) {
    BoardModel board;
    for (const auto& cell : contents.tiles) {
        // The tile gets its saved state between `Make` and `Place`, so it is complete when it
        // enters the board.
        Shape& tile = board.Make(cell.type, cell.width, cell.height);
        ApplyTile(cell, tile);
        board.Place(tile, cell.row, cell.column);
    }
    return board;
}

void ApplyRest(const Contents& c, GameValues& values, Monster& grusk, DifficultyAI& director,
               Unlockables& unlockables) {
    if (!c.values.empty()) values.FromSaveString(c.values);
    std::string error;
    grusk.ReadSaveString(c.grusk, error);
    // These two calls follow the read because they work from the Grusk's newly read state; run
    // earlier, they would reflect the old one.
    grusk.RecalculateSkillEffects();
    grusk.UpdateCachedSkills();
    if (!c.director.empty()) director.FromSaveString(c.director);
    if (c.unlocks && !c.unlocks->empty()) unlockables.RestoreSaveString(*c.unlocks);
}

// Looks at two lines and skips the board, so a preview can appear for a file that `Parse` refuses.
std::optional<Preview> ReadPreview(std::string_view bytes) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    const auto lines = SaveLines(bytes);
    // The last line needed is index 37, so 38 lines are enough.
    if (lines.size() < 38) return std::nullopt;
    auto values = eng::json::Parse(lines[0]);
    auto record = eng::json::Parse(lines[37].substr(0, lines[37].find('#')));
    // Valid JSON such as `5` or `[]` has no keys to read and gives no preview either.
    if (!values || !values->is_object() || !record || !record->is_object()) return std::nullopt;
    Preview p;
    eng::json::Read(*values, "Turn", p.turn);
    eng::json::Read(*values, "CurrentWave", p.wave);
    eng::json::Read(*record, "Level", p.level);
    eng::json::Read(*record, "Health_ACT", p.healthAct);
    eng::json::Read(*record, "Health_MAX", p.healthMax);
    eng::json::Read(*record, "MonsterClassID", p.classId);
    return p;
}

}  // namespace grusk::RunSave
