// The quest counters file (Saves/quest_progress.json), which a new Vigrun starts from: a
// damaged file is kept aside byte for byte and the counters start afresh, an empty one
// changes nothing, and whatever is read writes back (scaled as the game stores it) to
// counters that read the same.
#include <algorithm>
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/core/FileSystem.h"
#include "turn/QuestValues.h"

using grusk::QuestValues;

namespace {
QuestValues Earlier() {
    QuestValues q;
    q.killedBossWithOneHit = 2;
    q.kills[3] = 7;
    q.wavesSurvived = 4;
    q.goldCollected = 120;
    q.timesFailed = 1;
    return q;
}
bool Same(const QuestValues& a, const QuestValues& b) {
    return a.ToJson() == b.ToJson();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::filesystem::path root = fuzz::ScratchFolder() / "quest";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    eng::FileSystem files(root);
    FUZZ_CHECK(files.Write(QuestValues::kFileName, fuzz::Bytes(data, size)).ok);
    const std::filesystem::path file = *QuestValues::GetFilePath(files);

    QuestValues q = Earlier();
    q.Restore(files);
    if (!eng::FileSystem::Exists(file)) {
        // Damaged: kept aside as it was, counters afresh.
        std::filesystem::path aside = file;
        aside += ".unreadable-1";
        const auto kept = eng::FileSystem::ReadBinary(aside);
        FUZZ_CHECK(kept && kept->size() == size && std::equal(kept->begin(), kept->end(), data));
        FUZZ_CHECK(Same(q, QuestValues{}));
        return 0;
    }
    FUZZ_CHECK(q.kills.size() <= static_cast<size_t>(grusk::kEnemyTypeCount) + 1);
    for (int k = -1; k <= grusk::kEnemyTypeCount + 2; ++k) (void)q.GetKills(grusk::EnemyType(k));

    // Stored as the game stores it, and read back.
    FUZZ_CHECK(q.Store(files, 0.4f));
    QuestValues back = Earlier();
    back.Restore(files);
    QuestValues expected = q;
    expected.Multiply(0.4f);
    FUZZ_CHECK(Same(back, expected));
    return 0;
}
