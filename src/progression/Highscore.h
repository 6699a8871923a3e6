// The local high-score table: every finished Vigrun, died or retired, is one `Score` in a
// text file of one JSON record per line ("Scores/highscores.json" under the write root),
// best first. The whole file is rewritten atomically on every change. A damaged line is
// skipped with one log line and every good line around it is kept; the file as it was is
// copied aside first ("highscores.json.damaged-<n>"), so the next write, which leaves the
// damaged line out, loses nothing for good. The older "|" form
// ("Scores/highscores.txt") is read only while the JSON file does not exist.
//
// The readers are plain functions over the file's text, so a fuzz target can call them.
// For a logged-in player each class's best record that the online leaderboards have not yet
// accepted waits in `PendingUploads`; the uploader marks it with `MarkUploaded`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonsterClass.h"
#include "core/SavedFields.h"

namespace eng {
class FileSystem;
}

namespace grusk {

struct Score {
    std::int64_t score = 0;
    int xp = 0, gold = 0, loot = 0, kills = 0, turns = 0;
    int wave = 0;  ///< 0 when not recorded
    MonsterClass usedClass = MonsterClass::Newbie;
    std::string usedWeapon, usedArmor, usedOffhand;
    std::string causeOfDeath;
    std::string hash;
    std::string name;
    int name_1 = -1, name_2 = -1;
    bool retired = false;
    /// When it was made, as a Windows file time (100 ns since 1601-01-01 UTC); 0 unknown.
    std::int64_t time = 0;
    int tentacles = -1;
    std::string headItemName, rightHandItemName, leftHandItemName, armorItemName, feetItemName,
        jewelryItemName;
    int Level = -1;
    bool uploaded = false;
    int healthMax = -1, armorMax = -1;
    std::string extra;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("score", self.score);
        field("xp", self.xp);
        field("gold", self.gold);
        field("loot", self.loot);
        field("kills", self.kills);
        field("turns", self.turns);
        field("wave", self.wave);
        field("usedClass", self.usedClass,
              [](MonsterClass c) { return MonsterClassFromInt(static_cast<int>(c)).has_value(); });
        field("usedWeapon", self.usedWeapon);
        field("usedArmor", self.usedArmor);
        field("usedOffhand", self.usedOffhand);
        field("causeOfDeath", self.causeOfDeath);
        field("hash", self.hash);
        field("name", self.name);
        field("name_1", self.name_1);
        field("name_2", self.name_2);
        field("retired", self.retired);
        field("time", self.time);
        field("tentacles", self.tentacles);
        field("headItemName", self.headItemName);
        field("rightHandItemName", self.rightHandItemName);
        field("leftHandItemName", self.leftHandItemName);
        field("armorItemName", self.armorItemName);
        field("feetItemName", self.feetItemName);
        field("jewelryItemName", self.jewelryItemName);
        field("Level", self.Level);
        field("uploaded", self.uploaded);
        field("healthMax", self.healthMax);
        field("armorMax", self.armorMax);
        field("extra", self.extra);
    }

    /// The integrity text of the numbers (never a reason to reject a record).
    std::string calculateHash() const;
    /// At least one of the six looks is known, so a portrait can be dressed from it.
    bool CanDollBeShown() const;
    /// The record's line of the file.
    std::string ToLine() const;
    /// Windows file time of a moment given in Unix seconds.
    static std::int64_t FileTimeOfUnixSeconds(std::int64_t unixSeconds);
};

/// The records of the JSON file, in file order. A line that is not one JSON object is
/// skipped with one log line (counted in `damagedLines` when given); empty lines are ignored.
std::vector<Score> ParseHighscoreLines(std::string_view text, int* damagedLines = nullptr);
/// The records of the older "|" file: score, xp, gold, loot, kills and optionally turns. A
/// line with fewer than 5 parts, or a part that is no integer, is skipped.
std::vector<Score> ParseLegacyHighscores(std::string_view text);

class Highscore final {
  public:
    static constexpr const char* kFolder = "Scores";
    static constexpr const char* kFile = "Scores/highscores.json";
    static constexpr const char* kLegacyFile = "Scores/highscores.txt";
    /// How many records a score screen shows.
    static constexpr int kShown = 20;

    /// The table of the files under `files`' write root; none keeps it in memory only.
    explicit Highscore(const eng::FileSystem* files) : files_(files) {}

    std::vector<Score> scores;

    /// Reads the table from its file (or the older one); leaves it as it is without either.
    void loadScores();
    /// Writes the whole table atomically; an empty table is never written. False when the
    /// write failed.
    bool saveScores() const;
    int GetNumberOfEntries() const { return static_cast<int>(scores.size()); }
    /// Adds a finished Vigrun (its integrity text is computed here), sorts the table best
    /// first, writes it, and returns the new record's 1-based rank.
    int AddScore(Score record);

    struct Ranked {
        int rank;
        const Score* score;
    };
    /// The first `n` records with their ranks.
    std::vector<Ranked> Best(int n = kShown) const;

    /// One class's best record waiting for the online leaderboards.
    struct PendingUpload {
        size_t index;  ///< position in `scores`
        MonsterClass usedClass;
        std::int64_t score;
        std::string extra;
    };
    /// For the classes Newbie to Guardian in order: the class's best record with a run
    /// summary, when it is not uploaded yet (of equal scores the earlier one).
    std::vector<PendingUpload> PendingUploads() const;
    /// The leaderboards accepted the record at `index`: it is marked and the table written.
    bool MarkUploaded(size_t index);

  private:
    const eng::FileSystem* files_;
};

}  // namespace grusk
