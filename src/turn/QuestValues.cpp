/*
 * Keeps the counters that quest goals are measured on and carries them between runs in a small
 * JSON file. `Store` writes a scaled copy and leaves the live counters alone; `Restore` reads the
 * first line back and sets a damaged file aside. The kill list grows on demand, so its length
 * depends on the kinds killed so far.
 */
#include "turn/QuestValues.h"

#include <cmath>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace grusk {

namespace {
int Scaled(int value, float v) {
    // Cuts off the fraction: 7 scaled by 0.5 gives 3.
    return static_cast<int>(static_cast<float>(value) * v);
}
}  // namespace

int QuestValues::GetKills(EnemyType et) const {
    auto i = static_cast<size_t>(et);
    // Kinds past the end of the list have not been killed yet and read as 0.
    return i < kills.size() ? kills[i] : 0;
}

void QuestValues::AddKillCount(EnemyType et) {
    auto i = static_cast<size_t>(et);
    // Bounds the growth of the list; a kind beyond the limit is not counted.
    if (i >= kMaxKillEntries) return;
    if (kills.size() <= i) kills.resize(i + 1, 0);
    ++kills[i];
}

void QuestValues::Reset() {
    kills.clear();
    killedBossWithOneHit = wavesSurvived = chestsCollected = diamondsCollected = 0;
    goldCollected = lootCollected = timesFailed = 0;
}

void QuestValues::Multiply(float v) {
    // Waves do not carry over, whatever the factor. `timesFailed` is left unscaled.
    wavesSurvived = 0;
    killedBossWithOneHit = Scaled(killedBossWithOneHit, v);
    chestsCollected = Scaled(chestsCollected, v);
    diamondsCollected = Scaled(diamondsCollected, v);
    goldCollected = Scaled(goldCollected, v);
    lootCollected = Scaled(lootCollected, v);
    for (int& k : kills) k = Scaled(k, v);
}

std::optional<std::filesystem::path> QuestValues::GetFilePath(const eng::FileSystem& files) {
    return files.InWriteRoot(kFileName);
}

bool QuestValues::Store(const eng::FileSystem& files, float v) const {
    auto path = GetFilePath(files);
    if (!path) return false;
    QuestValues copy = *this;
    copy.Multiply(v);
    eng::FileSystem::MakeDirectories(path->parent_path());
    // `Restore` parses just the first line, so the dump must stay on a single line.
    std::string text = eng::json::Dump(copy.ToJson()) + "\n";
    if (!eng::FileSystem::writesInBackground()) {
        auto result = eng::FileSystem::WriteAtomic(*path, text);
        if (!result) eng::Log::Error("Could not write the quest counters: " + result.error);
        return result.ok;
    }
    eng::FileSystem::WriteAtomicSoon(*path, std::move(text), [](const eng::IoResult& result) {
        if (!result) eng::Log::Error("Could not write the quest counters: " + result.error);
    });
    // Here true means that the write was queued; a later failure shows up in the log alone.
    return true;
}

void QuestValues::Restore(const eng::FileSystem& files) {
    auto path = GetFilePath(files);
    if (!path || !eng::FileSystem::Exists(*path)) return;
    auto text = eng::FileSystem::ReadText(*path);
    std::string first = text ? text->substr(0, text->find('\n')) : std::string();
    if (!first.empty() && first.back() == '\r') first.pop_back();
    // A missing or blank file is no damage: the counters stay as they are.
    if (text && first.find_first_not_of(" \t") == std::string::npos) return;  // empty file
    auto j = text ? eng::json::Parse(first) : std::nullopt;
    // Text that could not be read ends up here too, as does valid JSON that is not an object.
    if (!j || !j->is_object()) {
        // Kept aside like the other damaged files, not deleted.
        auto aside = eng::FileSystem::SetAside(*path, "unreadable");
        eng::Log::Warn("The quest counters file is damaged; " +
                       (aside ? "it was kept as " + aside->filename().string()
                              : std::string("it could not be kept aside")) +
                       " and the counters start afresh");
        *this = QuestValues{};
        return;
    }
    ReadJson(*j);
}

void QuestValues::ClearFile(const eng::FileSystem& files) {
    auto path = GetFilePath(files);
    // Removes the file; the counters in memory are untouched.
    if (path && eng::FileSystem::Exists(*path)) eng::FileSystem::Delete(*path);
}

}  // namespace grusk
