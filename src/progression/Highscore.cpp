/*
 * Keeps the table of finished runs in memory and in a text file with one JSON object per line, and
 * can still read an older format separated by bars. Adding a record loads the table if it is
 * empty, stamps the record's hash, sorts by score and rewrites the whole file. Ranks are positions
 * in that sorted vector. Upload candidates are handed out as indexes into it, so they hold only
 * until the next record is added.
 */
#include "progression/Highscore.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/FileSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace grusk {

namespace {

// The loop runs one step past the end so that a last line without a line break is also closed;
// "a\nb" gives two lines and "a\n" gives "a" and an empty one. The results are views into `text`,
// which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            std::string_view line = text.substr(start, i - start);
            // Drops the carriage return of files with Windows line ends.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.push_back(line);
            start = i + 1;
        }
    return lines;
}

// The whole text must be one number: " 42 " gives 42, while "42x", an empty part or a value too
// large for 64 bits gives nothing.
std::optional<long long> Integer(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // `std::from_chars` takes a minus sign but no plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Out-of-range values stop at the nearest limit instead of wrapping: 3000000000 becomes
// 2147483647.
int Clamp32(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Mixes three numbers into one of the integrity text's parts.
long long Mix(long long a, long long b, long long c, long long fa, long long fb, long long fc) {
    constexpr long long kBase = 1000003;
    // The second remainder keeps negative input in range, so -1 becomes 1000002. With every value
    // below 1000003 and small factors, the sum cannot overflow.
    auto m = [](long long v) { return ((v % kBase) + kBase) % kBase; };
    return (m(a) * fa + m(b) * fb + m(c) * fc) % kBase;
}

// Every screen that reads a damaged table before the next write would keep another copy
// of the same bytes; one is enough.
bool AlreadyKeptAside(const std::filesystem::path& file, const std::string& text) {
    // Copies are expected to be numbered from 1 without gaps: the search stops at the first
    // missing number and does not see a copy beyond it.
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        if (!eng::FileSystem::Exists(aside)) return false;
        if (eng::FileSystem::ReadText(aside) == text) return true;
    }
}

}  // namespace

// Three decimal parts are joined without padding or separator. For score 100, xp 20 and gold 3 the
// first is 100 x 31 + 20 x 17 + 3 x 13 = 3479. Changing a factor or the order gives the same
// record another hash.
std::string Score::calculateHash() const {
    return std::to_string(Mix(score, xp, gold, 31, 17, 13)) +
           std::to_string(Mix(score, loot, kills, 7, 29, 11)) +
           std::to_string(Mix(score, turns, wave, 19, 23, 37));
}

bool Score::CanDollBeShown() const {
    return !headItemName.empty() || !rightHandItemName.empty() || !leftHandItemName.empty() ||
           !armorItemName.empty() || !feetItemName.empty() || !jewelryItemName.empty();
}

// The text must contain no raw line break, because the reader takes each line as a separate
// record.
std::string Score::ToLine() const {
    return eng::json::Dump(saved::WriteFields(*this));
}

// Windows file time counts steps of 100 nanoseconds from 1601, hence ten million per second. Unix
// second 0 becomes 116444736000000000.
std::int64_t Score::FileTimeOfUnixSeconds(std::int64_t unixSeconds) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    return (unixSeconds + kSecondsFrom1601To1970) * 10000000;
}

// A line counts as damaged when it does not parse or is not an object; blank lines are passed over
// without counting. The remaining records keep their file order. `damagedLines` may be null.
std::vector<Score> ParseHighscoreLines(std::string_view text, int* damagedLines) {
    std::vector<Score> out;
    int damaged = 0, number = 0;
    for (std::string_view line : Lines(text)) {
        // Counted before the blank check, so the number in the log matches the line in the file.
        ++number;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        auto j = eng::json::Parse(line);
        if (!j || !j->is_object()) {
            ++damaged;
            eng::Log::Warn("High scores: skipped damaged line " + std::to_string(number));
            continue;
        }
        Score s;
        saved::ReadFields(*j, s);
        out.push_back(std::move(s));
    }
    if (damagedLines) *damagedLines = damaged;
    return out;
}

// The parts are score, xp, gold, loot, kills and an optional sixth, turns; further parts are
// ignored. "1200|300|50|4|9" is accepted with 0 turns.
std::vector<Score> ParseLegacyHighscores(std::string_view text) {
    std::vector<Score> out;
    for (std::string_view line : Lines(text)) {
        std::vector<std::string_view> parts;
        size_t start = 0;
        for (size_t i = 0; i <= line.size(); ++i)
            if (i == line.size() || line[i] == '|') {
                parts.push_back(line.substr(start, i - start));
                start = i + 1;
            }
        if (parts.size() < 5) continue;
        std::vector<long long> n;
        for (size_t i = 0; i < std::min<size_t>(parts.size(), 6); ++i)
            if (auto v = Integer(parts[i]))
                n.push_back(*v);
            else
                break;
        // In "1|2|3|4|5|x" five parts read but six were expected, so the line is dropped rather
        // than taken as one without turns.
        if (n.size() < std::min<size_t>(parts.size(), 6)) continue;  // a part that is no number
        Score s;
        s.score = n[0];
        s.xp = Clamp32(n[1]);
        s.gold = Clamp32(n[2]);
        s.loot = Clamp32(n[3]);
        s.kills = Clamp32(n[4]);
        s.turns = n.size() > 5 ? Clamp32(n[5]) : 0;
        out.push_back(std::move(s));
    }
    return out;
}

// The older file is read only when the JSON file does not exist. A JSON file that exists but
// cannot be read leaves the scores as they are.
void Highscore::loadScores() {
    if (!files_) return;
    auto folder = files_->InWriteRoot(kFolder);
    if (!folder || !eng::FileSystem::IsDirectory(*folder)) return;
    auto json = files_->InWriteRoot(kFile);
    if (json && eng::FileSystem::Exists(*json)) {
        if (auto text = files_->Read(kFile)) {
            int damaged = 0;
            scores = ParseHighscoreLines(*text, &damaged);
            // The next finished Vigrun writes the table anew, without the lines that did not
            // read: a copy of the file as it was is kept beside it first.
            if (damaged > 0 && !AlreadyKeptAside(*json, *text))
                eng::FileSystem::SetAside(*json, "damaged", true);
        }
        return;
    }
    if (auto text = files_->Read(kLegacyFile)) scores = ParseLegacyHighscores(*text);
}

bool Highscore::saveScores() const {
    // An empty table counts as success and writes nothing, so it cannot replace a filled file.
    if (scores.empty() || !files_) return true;
    std::string text;
    for (const Score& s : scores) text += s.ToLine() + "\n";
    eng::IoResult r = files_->Write(kFile, text);
    if (!r) eng::Log::Error("High scores could not be written: " + r.error);
    return r.ok;
}

int Highscore::AddScore(Score record) {
    // Without this, the save below would replace the stored table with the new record alone.
    if (scores.empty()) loadScores();
    record.hash = record.calculateHash();
    scores.push_back(std::move(record));
    std::vector<size_t> order(scores.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indexes, so the new record can still be recognized by its old place at the end. Being
    // stable, the sort puts it below older equals: adding 300 to 500 and 300 returns rank 3.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return scores[a].score > scores[b].score; });
    std::vector<Score> sorted;
    sorted.reserve(scores.size());
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == scores.size() - 1) rank = static_cast<int>(i) + 1;
        sorted.push_back(std::move(scores[order[i]]));
    }
    scores = std::move(sorted);
    saveScores();
    return rank;
}

// The pointers lead into `scores` and become invalid when a record is added. An `n` of 0 or less
// gives an empty list.
std::vector<Highscore::Ranked> Highscore::Best(int n) const {
    std::vector<Ranked> best;
    for (size_t i = 0; i < scores.size() && static_cast<int>(i) < n; ++i)
        best.push_back({static_cast<int>(i) + 1, &scores[i]});
    return best;
}

std::vector<Highscore::PendingUpload> Highscore::PendingUploads() const {
    constexpr int kClasses = 7;  // Newbie 0 to Guardian 6
    std::optional<size_t> best[kClasses];
    for (size_t i = 0; i < scores.size(); ++i) {
        const Score& s = scores[i];
        const int c = static_cast<int>(s.usedClass);
        if (s.extra.empty() || c < 0 || c >= kClasses) continue;
        // The strict comparison keeps the earlier of two equal scores.
        if (!best[c] || scores[*best[c]].score < s.score) best[c] = i;
    }
    std::vector<PendingUpload> pending;
    for (int c = 0; c < kClasses; ++c) {
        // Only the best record of a class matters: if its 900 is already uploaded, a lower 700 is
        // not offered.
        if (!best[c] || scores[*best[c]].uploaded) continue;
        const Score& s = scores[*best[c]];
        pending.push_back({*best[c], s.usedClass, s.score, s.extra});
    }
    return pending;
}

// Takes the index from `PendingUploads`. The result is false for an index outside the table or
// when the write fails.
bool Highscore::MarkUploaded(size_t index) {
    if (index >= scores.size()) return false;
    scores[index].uploaded = true;
    return saveScores();
}

}  // namespace grusk
