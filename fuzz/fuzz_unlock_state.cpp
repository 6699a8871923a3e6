// The unlock state's stored texts: the kind map ("Paladin/True#"), the lifetime statistics
// (JSON) and this Vigrun's unlocks (run save line 40). Whatever the bytes, each reads
// without failing, and what was read writes a text that reads back the same.
#include <cstdint>

#include "FuzzCheck.h"
#include "progression/Unlockables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view text = fuzz::Bytes(data, size);

    const auto map = grusk::ParseKindMap(text);
    const std::string mapText = grusk::KindMapText(map);
    FUZZ_CHECK(grusk::KindMapText(grusk::ParseKindMap(mapText)) == mapText);

    if (auto stats = grusk::ParseStatsCounter(text)) {
        const std::string json = stats->ToJson();
        auto again = grusk::ParseStatsCounter(json);
        FUZZ_CHECK(again && again->ToJson() == json);
    }

    grusk::Unlockables unlocks(nullptr);
    unlocks.RestoreSaveString(text);
    const std::string line = unlocks.GetSaveString();
    grusk::Unlockables back(nullptr);
    back.RestoreSaveString(line);
    FUZZ_CHECK(back.GetSaveString() == line);
    for (grusk::EnemyType k : back.unlockedThisRun.UnlockedTypes) FUZZ_CHECK(grusk::HasKind(k));
    return 0;
}
