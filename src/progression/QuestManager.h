// The quests known to the game, read once from the shipped definitions ("Quests/quests"),
// by id, and the offer draw: a weighted pick of available quests without repeats, kept
// (the cache) until a quest is completed or aborted or progress is reset, so that the same
// offer comes back across openings, scenes and Vigruns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/Quest.h"

namespace eng {
class Prefs;
class Random;
}  // namespace eng

namespace grusk::Quests {

class QuestManager final {
  public:
    /// Reads the definitions (`{"quests": [...]}`), replacing what was loaded. A quest whose
    /// type names or kinds do not parse is left out with one log line; false (and nothing
    /// loaded) when the text is no such object.
    bool LoadFromJson(std::string_view text);
    /// Adds a quest (tests).
    void Add(Quest q) { quests_.push_back(std::move(q)); }
    /// The first quest with that id, or null (an id the definitions dropped is no quest).
    const Quest* GetQuest(int id) const;
    const std::vector<Quest>& All() const { return quests_; }

    /// The offer: `amount` quests drawn by `chance` among the available ones, none twice. With
    /// `useCache`, a cached offer of exactly `amount` quests comes back unchanged. A full
    /// draw is cached; a draw that ran out of candidates is not.
    std::vector<const Quest*> GetRandomQuests(const Unlockables& unlockables,
                                              const eng::Prefs* prefs, int amount, bool useCache,
                                              eng::Random& random);
    /// Forgets the cached offer (on completion, abort and a progress reset).
    void ClearCache() { lastOffer_.reset(); }
    bool HasCachedOffer() const { return lastOffer_.has_value(); }

  private:
    std::vector<Quest> quests_;
    /// The ids of the last full offer.
    std::optional<std::vector<int>> lastOffer_;
};

}  // namespace grusk::Quests
