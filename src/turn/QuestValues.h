// The quest counters of a Vigrun (kills per enemy kind, waves survived, chests, diamonds,
// gold, loot, failures), saved inside the run values and, scaled down, in the quest
// counters file `Saves/quest_progress.json`, so a new Vigrun without a run save starts
// from 40 % of the last stored counters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "core/SavedFields.h"
#include "engine/core/Json.h"

namespace eng {
class FileSystem;
}

namespace grusk {

struct QuestValues final {
    int killedBossWithOneHit = 0;
    /// Kills per `EnemyType` number.
    std::vector<int> kills = std::vector<int>(kEnemyTypeCount + 1, 0);
    int wavesSurvived = 0;
    int chestsCollected = 0;
    int diamondsCollected = 0;
    int goldCollected = 0;
    int lootCollected = 0;
    int timesFailed = 0;

    static constexpr const char* kFileName = "Saves/quest_progress.json";
    /// More kill entries than kinds exist can only come from a damaged file.
    static constexpr size_t kMaxKillEntries = kEnemyTypeCount + 1;

    /// The saved keys, in order: the writer and the reader both walk this list.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("killedBossWithOneHit", self.killedBossWithOneHit);
        field("kills", self.kills,
              [](const std::vector<int>& k) { return k.size() <= kMaxKillEntries; });
        field("wavesSurvived", self.wavesSurvived);
        field("chestsCollected", self.chestsCollected);
        field("diamondsCollected", self.diamondsCollected);
        field("goldCollected", self.goldCollected);
        field("lootCollected", self.lootCollected);
        field("timesFailed", self.timesFailed);
    }

    /// The kills of that kind; 0 beyond the end of the list.
    int GetKills(EnemyType et) const;
    void AddKillCount(EnemyType et);
    /// Empties the kill list and zeroes the other counters.
    void Reset();
    /// waves survived 0; every counter but `timesFailed` times `v`, truncated.
    void Multiply(float v);

    /// A copy multiplied by `v` is written to the quest counters file, atomically. The
    /// counters in memory are not changed. False (with a log line) when the write failed; in
    /// the running game it is written in the background, and a failure is only logged.
    bool Store(const eng::FileSystem& files, float v) const;
    /// Overwrites the counters from the file's first line when the file exists. A file that
    /// holds no readable record is deleted and the counters are reset, with a log line.
    void Restore(const eng::FileSystem& files);
    /// Deletes the file when it exists.
    static void ClearFile(const eng::FileSystem& files);
    static std::optional<std::filesystem::path> GetFilePath(const eng::FileSystem& files);

    eng::json::OrderedJson ToJson() const { return saved::WriteFields(*this); }
    /// Overwrites the fields whose keys are present (the saved-record convention).
    template <class J>
    void ReadJson(const J& j) {
        saved::ReadFields(j, *this);
    }
};

}  // namespace grusk
