/*
 * Reads quest definitions from JSON into `Quest` objects and draws weighted offers from them.
 * Missing fields fall back to defaults, but a type name or goal value that does not parse drops
 * its whole quest while the others stay. The offer is remembered as ids and looked up again
 * through `GetQuest`. Pointers handed out go into `quests_` and can dangle after `Add` or another
 * `LoadFromJson`.
 */
#include "progression/QuestManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace grusk::Quests {

namespace {

using nlohmann::json;

// A value of another type counts as absent; without the check `get` would throw.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
T Num(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    // Any JSON number is accepted and converted: 2.7 read as an int gives 2.
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

template <class Part>
bool ReadParts(const json& j, const char* key, std::vector<Part>& out, std::string& problem,
               void (*fill)(const json&, Part&)) {
    auto it = j.find(key);
    // A missing list, or a value that is no array, counts as an empty list and not as a failure.
    if (it == j.end() || !it->is_array()) return true;
    for (const json& e : *it) {
        if (!e.is_object()) continue;
        Part part;
        part.Type = Str(e, "Type");
        part.Value = Str(e, "Value");
        if (fill) fill(e, part);
        // One unknown name rejects the whole record. Otherwise the part would stay with its
        // default type, which is a real member with its own meaning.
        if (!part.Resolve()) {
            problem = std::string(key) + " type '" + part.Type + "' names nothing";
            return false;
        }
        out.push_back(std::move(part));
    }
    return true;
}

// One quest record (absent keys take their defaults), its types resolved and its goals
// post-processed; none, with the reason, when one does not parse.
std::optional<Quest> ReadQuest(const json& j, std::string& problem) {
    Quest q;
    q.id = Num<int>(j, "id", 0);
    q.chance = Num<float>(j, "chance", 1.0f);
    q.Name_Key = Str(j, "Name_Key");
    q.Description_Key = Str(j, "Description_Key");
    q.Completed_Key = Str(j, "Completed_Key");
    q.Achievement_Key = Str(j, "Achievement_Key");
    q.Resets = Num<int>(j, "Resets", 0);
    q.Affects_Spawn = Num<int>(j, "Affects_Spawn", 0);
    if (auto it = j.find("ConditionsHaveAllToBeFullfilled"); it != j.end() && it->is_boolean())
        q.ConditionsHaveAllToBeFullfilled = it->get<bool>();
    q.TentacleReward = Num<int>(j, "TentacleReward", 1);
    // `&&` stops at the first list that fails, so `problem` describes that one.
    const bool ok =
        ReadParts<UnlockCondition>(j, "UnlockConditions", q.UnlockConditions, problem, nullptr) &&
        ReadParts<Effect>(j, "Effects", q.Effects, problem, nullptr) &&
        ReadParts<Goal>(j, "Goals", q.Goals, problem,
                        [](const json& e, Goal& g) {
                            if (auto it = e.find("Values"); it != e.end() && it->is_array())
                                for (const json& v : *it)
                                    if (v.is_string()) g.Values.push_back(v.get<std::string>());
                        }) &&
        ReadParts<Result>(j, "Results", q.Results, problem,
                          [](const json& e, Result& r) { r.Value2 = Str(e, "Value2"); });
    if (!ok) return std::nullopt;
    // Has to follow `ReadParts`, which resolves the types that `PostProcess` switches on.
    for (Goal& g : q.Goals)
        if (!g.PostProcess()) {
            problem = "goal " + g.Type + " cannot read '" + g.Value + "'";
            return std::nullopt;
        }
    return q;
}

}  // namespace

bool QuestManager::LoadFromJson(std::string_view text) {
    quests_.clear();
    lastOffer_.reset();
    // With exceptions off, malformed text gives a discarded value, which is no object and so ends
    // in the error below.
    json root = json::parse(text, nullptr, false);
    auto it = root.is_object() ? root.find("quests") : root.end();
    if (!root.is_object() || it == root.end() || !it->is_array()) {
        eng::Log::Error("The quest definitions could not be read; the game goes on without quests");
        return false;
    }
    for (const json& e : *it) {
        if (!e.is_object()) continue;
        std::string problem;
        if (auto q = ReadQuest(e, problem))
            quests_.push_back(std::move(*q));
        else
            eng::Log::Warn("Quest " + std::to_string(Num<int>(e, "id", 0)) +
                           " is left out: " + problem);
    }
    return true;
}

const Quest* QuestManager::GetQuest(int id) const {
    for (const auto& q : quests_)
        if (q.id == id) return &q;
    return nullptr;
}

std::vector<const Quest*> QuestManager::GetRandomQuests(const Unlockables& unlockables,
                                                        const eng::Prefs* prefs, int amount,
                                                        bool useCache, eng::Random& random) {
    // A negative amount is compared as 0. Availability is not checked again for a cached offer, so
    // its quests stay on offer even if their conditions have changed since.
    if (useCache && lastOffer_ && lastOffer_->size() == static_cast<size_t>(std::max(amount, 0))) {
        std::vector<const Quest*> cached;
        for (int id : *lastOffer_)
            if (const Quest* q = GetQuest(id)) cached.push_back(q);
        // Definitions that dropped a cached quest make a new offer.
        if (cached.size() == lastOffer_->size()) return cached;
    }
    std::vector<const Quest*> candidates;
    // The sum of the chances still in the pool; it has to shrink with `candidates`, so that `r`
    // spans only what is left.
    float total = 0;
    for (const Quest& q : quests_)
        if (q.IsAvailable(unlockables, prefs)) {
            candidates.push_back(&q);
            total += q.chance;
        }
    std::vector<const Quest*> drawn;
    for (int i = 0; i < amount; ++i) {
        float r = random.Range(0.0f, total);
        // Returning here skips the caching below and leaves `lastOffer_` as it was.
        if (candidates.empty()) return drawn;
        for (auto c = candidates.begin(); c != candidates.end(); ++c) {
            // With chances 1, 2 and 1 the total is 4. An `r` of 2.5 passes the first quest, which
            // leaves 1.5; that is within 2, so the second is drawn and the total falls to 2.
            if (r <= (*c)->chance) {
                drawn.push_back(*c);
                total -= (*c)->chance;
                // `erase` invalidates `c`, so its chance is subtracted before and the loop is left
                // right after.
                candidates.erase(c);
                break;
            }
            r -= (*c)->chance;
        }
    }
    std::vector<int> ids;
    for (const Quest* q : drawn) ids.push_back(q->id);
    lastOffer_ = std::move(ids);
    return drawn;
}

}  // namespace grusk::Quests
