// The whole run save (40 lines: run values, 36 board cells, the Grusk, the director, this
// Vigrun's unlocks): a refused file says why; a taken file gives a full board whose tiles lie
// on it, and applies to a fresh scene's parts without failing; what they then write reads
// back to the same board.
#include <cstdint>

#include "FuzzCheck.h"
#include "enemies/DifficultyAI.h"
#include "player/Monster.h"
#include "progression/Unlockables.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/GameValues.h"
#include "turn/RunSave.h"

using namespace grusk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    std::string error;
    auto contents = RunSave::Parse(fuzz::Bytes(data, size), error);
    if (!contents) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const BoardModel board = RunSave::BuildBoard(*contents);
    FUZZ_CHECK(!board.shapes.AnyShapeIsNull());
    for (const Shape* s : board.shapes.GetAll()) {
        FUZZ_CHECK(s->Width >= 1 && s->Height >= 1);
        FUZZ_CHECK(ShapesArray::OnBoard(s->Row, s->Column));
        FUZZ_CHECK(ShapesArray::OnBoard(s->Row - s->Height + 1, s->Column + s->Width - 1));
    }

    GameValues values;
    Monster grusk;
    grusk.InitSkillList();
    DifficultyAI director;
    Unlockables unlockables;
    RunSave::ApplyRest(*contents, values, grusk, director, unlockables);
    FUZZ_CHECK(grusk.NumberOfActiveSkills() <= Monster::kActiveSlots);

    const std::string written = RunSave::Write(values, board.shapes, grusk, director, unlockables);
    std::string again;
    auto back = RunSave::Parse(written, again);
    FUZZ_CHECK(back);
    FUZZ_CHECK(RunSave::BuildBoard(*back) == board);
    return 0;
}
