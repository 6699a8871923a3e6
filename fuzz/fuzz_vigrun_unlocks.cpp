// This Vigrun's unlocks, the last line of the run save: a refused line leaves the record as
// it was; a taken one holds only enemy kinds that have one and writes back to a line that
// reads back the same.
#include <cstdint>

#include "FuzzCheck.h"
#include "core/EnemyType.h"
#include "progression/Unlockables.h"

using grusk::Unlockables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string text(fuzz::Bytes(data, size));
    Unlockables u;
    u.AddUnlockedAchievement("CLEANER");
    const std::string before = u.GetSaveString();
    if (!u.RestoreSaveString(text)) {
        FUZZ_CHECK(u.GetSaveString() == before);
        return 0;
    }
    for (auto et : u.unlockedThisRun.UnlockedTypes)
        FUZZ_CHECK(grusk::HasKind(et) && grusk::EnemyTypeFromInt(static_cast<int>(et)).has_value());
    const std::string written = u.GetSaveString();
    Unlockables back;
    FUZZ_CHECK(back.RestoreSaveString(written));
    FUZZ_CHECK(back.GetSaveString() == written);
    return 0;
}
