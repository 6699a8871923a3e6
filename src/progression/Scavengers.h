// Two small rewards between Vigruns. The scavengers bring a haul of Fez, and sometimes a
// tentacle, every five hours of real time (two and a half with the blueprint); the record of
// the last haul is "scavenger.json" in the write root. The fortune cookie shows one fortune
// per press from a shuffled deck, every text once before any repeats; the deck is
// "cookies.json". The clock is given by the caller (Unix seconds), so a test sets the time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class FileSystem;
class Prefs;
class Random;
}  // namespace eng

namespace grusk {

/// Unix time in seconds.
using UnixClock = std::function<std::int64_t()>;

namespace ScavengerManager {

inline constexpr const char* kFile = "scavenger.json";
inline constexpr std::int64_t kTimeBetweenCollections = 18000;
inline constexpr std::int64_t kFasterTimeBetweenCollections = 9000;

struct Values {
    std::int64_t TimeBetweenCollections = kTimeBetweenCollections;
    std::int64_t lastCollected = 0;
    std::string lastCollectedString;

    bool CanBeCollected(std::int64_t now) const {
        return now - lastCollected >= TimeBetweenCollections;
    }
    /// Never more than one wait: a record from the future is read as taken now.
    std::int64_t SecondsLeft(std::int64_t now) const;
    void SetAsCollected(std::int64_t now);
    std::string ToJson() const;
    /// The record of a file's text; none when it is no record. The time string wins over the
    /// number when it is one; an empty string means "now".
    static std::optional<Values> Parse(std::string_view text, std::int64_t now);
};

/// "hh:mm:ss" of a number of seconds (the hours of the day).
std::string Countdown(std::int64_t seconds);

struct Result {
    int Fezes = 0;
    int Tentacles = 0;
};

/// The haul's draws: 5 to 8 Fez (with the blueprint for more Fez, 2 or 3 more) and one
/// tentacle with a chance of one in ten.
Result DrawHaul(eng::Random& random, bool moreFezes);
/// Adds a haul to the lasting currencies ("FEZ", "TENTACLES") and flushes.
void AddToCurrencies(eng::Prefs& prefs, const Result& result);

/// The scavengers' state with its file.
class Scavengers final {
  public:
    Scavengers(const eng::FileSystem* files, UnixClock clock)
        : files_(files), clock_(std::move(clock)) {}
    /// Reads the file; a missing or unreadable one makes a haul due at once (a damaged one is
    /// kept aside).
    void Load();
    /// A clock set back behind the last haul restarts the wait from now (and says so in the
    /// file), so the chest is shut for one wait at most.
    bool Due();
    std::int64_t SecondsLeft();
    /// Takes a haul when one is due (none otherwise): the record is marked collected now,
    /// the next wait set and the file written.
    std::optional<Result> Collect(eng::Random& random, bool moreFezes, bool higherFrequency);
    /// A haul due at once.
    void Reset();
    const Values& values() const { return values_; }

  private:
    std::int64_t Now() const;
    void Settle();
    void Write() const;
    const eng::FileSystem* files_;
    UnixClock clock_;
    Values values_;
};

}  // namespace ScavengerManager

namespace FortuneCookie {

inline constexpr const char* kFile = "cookies.json";

struct Data {
    std::vector<int> cookiesToShow;
    int numberOfCookies = 0;
    std::string ToJson() const;
    /// None for malformed JSON or a text that is no record.
    static std::optional<Data> Parse(std::string_view text);
};

/// A new deck over `count` texts, each index inserted at a random place.
Data CreateData(int count, eng::Random& random);
/// A deck read for `count` texts: the indices of texts added since are inserted at random
/// places.
void Grow(Data& data, int count, eng::Random& random);

/// The deck with its file.
class Deck final {
  public:
    explicit Deck(const eng::FileSystem* files) : files_(files) {}
    /// Reads the file for `count` texts; a malformed one is kept aside and a new
    /// deck written at once.
    void Load(int count, eng::Random& random);
    /// Draws a text's index; an empty deck is dealt anew first. The deck is written.
    int GetCookieID(int count, eng::Random& random);
    const std::optional<Data>& data() const { return data_; }

  private:
    void Save() const;
    const eng::FileSystem* files_;
    std::optional<Data> data_;
};

}  // namespace FortuneCookie

}  // namespace grusk
