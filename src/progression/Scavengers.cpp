/*
 * Keeps two small JSON records under the write root: when the scavengers' haul was last taken, and
 * which fortune cookie texts are still undrawn. `Scavengers` compares the last collection with its
 * clock, draws the haul and stores the new moment; crediting the haul is a separate step,
 * `AddToCurrencies`. `Deck` hands out text indexes from a list and refills it when it runs empty.
 * Both set an unreadable record aside on load and go on with fresh data, and without a file system
 * they work in memory only.
 */
#include "progression/Scavengers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/FileSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "progression/Fez.h"

namespace grusk {

namespace ScavengerManager {

// With a wait of 600, a haul at 1000 and `now` at 1100, 500 seconds are left. The upper bound
// keeps a haul dated in the future from showing more than one wait.
std::int64_t Values::SecondsLeft(std::int64_t now) const {
    return std::clamp<std::int64_t>(lastCollected + TimeBetweenCollections - now, 0,
                                    TimeBetweenCollections);
}

// The number and its text have to change together, since `Parse` prefers the text when it reads
// the record back.
void Values::SetAsCollected(std::int64_t now) {
    lastCollected = now;
    lastCollectedString = std::to_string(now);
}

std::string Values::ToJson() const {
    eng::json::OrderedJson j;
    j["TimeBetweenCollections"] = TimeBetweenCollections;
    j["lastCollected"] = lastCollected;
    j["lastCollectedString"] = lastCollectedString;
    return j.dump();
}

std::optional<Values> Values::Parse(std::string_view text, std::int64_t now) {
    const auto j = eng::json::OrderedJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Values v;
    if (auto it = j.find("TimeBetweenCollections"); it != j.end() && it->is_number_integer())
        v.TimeBetweenCollections = it->get<std::int64_t>();
    if (auto it = j.find("lastCollected"); it != j.end() && it->is_number_integer())
        v.lastCollected = it->get<std::int64_t>();
    if (auto it = j.find("lastCollectedString"); it != j.end() && it->is_string())
        v.lastCollectedString = it->get<std::string>();
    // Only the two waits the game knows: a damaged one could make the haul due at every
    // frame or never.
    if (v.TimeBetweenCollections != kFasterTimeBetweenCollections)
        v.TimeBetweenCollections = kTimeBetweenCollections;
    // The text outranks the number. An empty one counts as a haul taken now; one that is not
    // wholly an integer, such as 12x, leaves the number in force.
    if (v.lastCollectedString.empty()) {
        v.lastCollected = now;
    } else {
        std::int64_t parsed = 0;
        const char* b = v.lastCollectedString.data();
        const char* e = b + v.lastCollectedString.size();
        // `from_chars` stops at the first character it cannot use and still reports success, so `p
        // == e` is what rejects trailing text.
        if (auto [p, ec] = std::from_chars(b, e, parsed); ec == std::errc() && p == e)
            v.lastCollected = parsed;
    }
    // A haul taken "in the future" (a clock set back since) counts as taken now: it neither
    // pays again nor keeps the chest shut for longer than one wait.
    if (v.lastCollected > now) v.lastCollected = now;
    return v;
}

std::string Countdown(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Whole days are dropped, which keeps the hours below 24 and the text within the buffer: 90061
    // seconds leave 3661, shown as 01:01:01.
    const long long s = seconds % 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

Result DrawHaul(eng::Random& random, bool moreFezes) {
    Result r;
    const float v = random.Value();
    // The thresholds add up on a single draw: 0.3 gives 5 Fezes, 0.6 gives 6, 0.8 gives 7 and 0.95
    // gives 8.
    r.Fezes = 5 + (v >= 0.5f ? 1 : 0) + (v >= 0.75f ? 1 : 0) + (v >= 0.9f ? 1 : 0);
    // The bonus takes a draw of its own only when `moreFezes` is set, so the flag also shifts
    // which draw decides the tentacle.
    if (moreFezes) r.Fezes += random.Value() > 0.5f ? 3 : 2;
    r.Tentacles = random.Value() >= 0.9f ? 1 : 0;
    return r;
}

void AddToCurrencies(eng::Prefs& prefs, const Result& result) {
    if (result.Fezes > 0) prefs.SetInt(Fez::kKey, Fez::Read(prefs) + result.Fezes);
    if (result.Tentacles > 0)
        prefs.SetInt("TENTACLES", prefs.GetInt("TENTACLES", 0) + result.Tentacles);
    prefs.Save();
}

std::int64_t Scavengers::Now() const {
    return clock_ ? clock_() : 0;
}

void Scavengers::Load() {
    // Reset first, so that the early returns below leave a fresh record and not values from an
    // earlier load.
    values_ = {};
    if (!files_) return;
    const auto path = files_->InWriteRoot(kFile);
    if (!path) return;
    const auto text = eng::FileSystem::ReadText(*path);
    if (!text) return;
    if (auto v = Values::Parse(*text, Now()))
        values_ = *v;
    else  // kept for a look; the haul is due at once, as for a new player
        eng::FileSystem::SetAside(*path, "unreadable");
}

// `Parse` corrects a future time only at load. This does it while the game runs, so a clock set
// back in between costs at most one full wait. The file is written only when something changed.
void Scavengers::Settle() {
    const std::int64_t now = Now();
    if (values_.lastCollected <= now) return;
    values_.SetAsCollected(now);
    Write();
}

bool Scavengers::Due() {
    Settle();
    return values_.CanBeCollected(Now());
}

std::int64_t Scavengers::SecondsLeft() {
    Settle();
    return values_.SecondsLeft(Now());
}

std::optional<Result> Scavengers::Collect(eng::Random& random, bool moreFezes,
                                          bool higherFrequency) {
    if (!Due()) return std::nullopt;
    Result r = DrawHaul(random, moreFezes);
    values_.SetAsCollected(Now());
    // Sets the wait for the haul after this one; a later change of `higherFrequency` has no effect
    // until the next collection.
    values_.TimeBetweenCollections =
        higherFrequency ? kFasterTimeBetweenCollections : kTimeBetweenCollections;
    Write();
    return r;
}

void Scavengers::Reset() {
    values_.lastCollected = 0;
    // Has to be the text 0 and not an empty one, which `Parse` would take as a haul collected now.
    // The length of the wait is kept.
    values_.lastCollectedString = "0";
    Write();
}

void Scavengers::Write() const {
    if (!files_) return;
    const auto path = files_->InWriteRoot(kFile);
    if (!path) return;
    if (auto r = eng::FileSystem::WriteAtomic(*path, values_.ToJson() + "\n"); !r.ok)
        eng::Log::Warn("Could not write the scavengers' record: " + r.error);
}

}  // namespace ScavengerManager

namespace FortuneCookie {

std::string Data::ToJson() const {
    eng::json::OrderedJson j;
    j["cookiesToShow"] = cookiesToShow;
    j["numberOfCookies"] = numberOfCookies;
    return j.dump();
}

std::optional<Data> Data::Parse(std::string_view text) {
    const auto j = eng::json::OrderedJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Data d;
    // Read before the list, because the indexes are checked against it. The clamp comes before the
    // cast, so a huge number cannot wrap: 5000000 becomes 1048576.
    if (auto it = j.find("numberOfCookies"); it != j.end() && it->is_number_integer())
        d.numberOfCookies =
            static_cast<int>(std::clamp<long long>(it->get<long long>(), 0, 1 << 20));
    if (auto it = j.find("cookiesToShow"); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number_integer()) {
                const long long i = v.get<long long>();
                if (i >= 0 && i < d.numberOfCookies) d.cookiesToShow.push_back(static_cast<int>(i));
            }
    return d;
}

namespace {
void InsertAtRandom(std::vector<int>& deck, int index, eng::Random& random) {
    // The bound is the size plus one, so that the new index can also land behind the last one.
    const int at = random.Range(0, static_cast<int>(deck.size()) + 1);
    deck.insert(deck.begin() + at, index);
}
}  // namespace

// The deck holds the indexes 0 to `count` - 1 once each; a count of 0 or less gives an empty deck.
Data CreateData(int count, eng::Random& random) {
    Data d;
    d.numberOfCookies = count;
    for (int i = 0; i < count; ++i) InsertAtRandom(d.cookiesToShow, i, random);
    return d;
}

// Adds only the new texts: going from 10 to 12 inserts 10 and 11, while those already drawn stay
// out. The stored count has to follow, or the next call would insert them again.
void Grow(Data& data, int count, eng::Random& random) {
    if (data.numberOfCookies >= count) return;
    for (int i = data.numberOfCookies; i < count; ++i)
        InsertAtRandom(data.cookiesToShow, i, random);
    data.numberOfCookies = count;
}

void Deck::Load(int count, eng::Random& random) {
    data_.reset();
    if (files_)
        if (const auto path = files_->InWriteRoot(kFile))
            if (const auto text = eng::FileSystem::ReadText(*path)) {
                data_ = Data::Parse(*text);
                if (!data_) eng::FileSystem::SetAside(*path, "unreadable");
            }
    if (data_) {
        // Texts that were dropped from the list since are not drawn.
        std::erase_if(data_->cookiesToShow, [count](int i) { return i >= count; });
        // The grown deck is not written here; until a draw saves it, the next load finds the old
        // count and grows it again.
        Grow(*data_, count, random);
        return;
    }
    data_ = CreateData(count, random);
    Save();
}

int Deck::GetCookieID(int count, eng::Random& random) {
    if (!data_) Load(count, random);
    // A used-up deck is refilled with all indexes below `count`, so a deck made here repeats no
    // text before it is empty again.
    if (data_->cookiesToShow.empty()) data_ = CreateData(count, random);
    // Still empty only for a count of 0 or less; the return keeps the draw below from indexing an
    // empty list.
    if (data_->cookiesToShow.empty()) return 0;
    const int at = random.Range(0, static_cast<int>(data_->cookiesToShow.size()));
    const int id = data_->cookiesToShow[static_cast<size_t>(at)];
    // Taken out and stored at once, so that the text does not come back in this round after a
    // restart.
    data_->cookiesToShow.erase(data_->cookiesToShow.begin() + at);
    Save();
    return id;
}

void Deck::Save() const {
    if (!files_ || !data_) return;
    const auto path = files_->InWriteRoot(kFile);
    if (!path) return;
    if (auto r = eng::FileSystem::WriteAtomic(*path, data_->ToJson()); !r.ok)
        eng::Log::Warn("Could not write the fortune cookies: " + r.error);
}

}  // namespace FortuneCookie

}  // namespace grusk
