/*
 * Turns JSON event definitions into events with options, weighted results and effects, and answers
 * which of them apply to the current run. Loading resolves type names to enum values through the
 * name tables, and one unknown condition, effect or sound name drops the whole event it sits in.
 * After loading, a caller draws an event against a deck of ids that it owns, asks the event for
 * its viable options, then asks the chosen option for a random result. Each of those steps tests
 * conditions against the same EventContext, so the answers follow the state of the run at the
 * moment of the call. Effects are typed here but not carried out.
 */
#include "turn/events/RandomEvents.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/EnumRange.h"
#include "core/Utilities.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "player/Monster.h"
#include "progression/Unlockables.h"
#include "turn/GameValues.h"

namespace grusk::Events {

namespace {

using nlohmann::json;

// The position of a name is the numeric value it gets when ByName casts the index to
// Condition::Type. Inserting or reordering entries without the same change in the enum silently
// gives names another meaning.
constexpr std::array<std::string_view, 20> kConditionNames = {"HEALTH_ABOVE",
                                                              "IS_CLASS",
                                                              "HAS_ITEM_WITH_IDENTIFIER",
                                                              "NOT_HAS_ITEM_WITH_IDENTIFIER",
                                                              "ARMOR_ABOVE",
                                                              "ARMOR_BELOW",
                                                              "HAS_COLLECTIBLE",
                                                              "HAS_SKILL",
                                                              "ENEMY_UNLOCKED",
                                                              "IS_NOT_CLASS",
                                                              "GOLD_ABOVE",
                                                              "HAS_UNLOCKED",
                                                              "HAS_NOT_SKILL",
                                                              "HAS_TENTACLES_ABOVE",
                                                              "HAS_FLAG",
                                                              "HAS_NOT_FLAG",
                                                              "GOLD_PERCENT_ABOVE",
                                                              "HAS_STATUS_EFFECT",
                                                              "HAS_NOT_STATUS_EFFECT",
                                                              "GOLD_PERCENT_BELOW"};

// Same positional rule as the condition names: index 0, REMOVE_EVENT, becomes the Effect::Type
// with value 0, index 1 the one with value 1, and so on. New names belong at the position of their
// enumerator.
constexpr std::array<std::string_view, 57> kEffectNames = {"REMOVE_EVENT",
                                                           "GAIN_HEALTH",
                                                           "GET_DAMAGED",
                                                           "WAVE_BONUS_EXTRA_DAMAGE",
                                                           "GAIN_FULL_LOOT",
                                                           "GAIN_LEVEL",
                                                           "GAIN_HALF_LEVEL",
                                                           "GAIN_STATUS_EFFECT",
                                                           "WAVE_BONUS_CURSED",
                                                           "WAVE_BONUS_ALLY_SPIDER",
                                                           "LOSE_ALL_ARMOR",
                                                           "LOSE_ALL_LOOT",
                                                           "LOSE_COLLECTIBLE",
                                                           "GAIN_MAX_HP",
                                                           "GAIN_HALF_GOLD",
                                                           "GAIN_FULL_GOLD",
                                                           "SPAWN_MAGIC_SWORD",
                                                           "GAIN_LOOT_PERCENT",
                                                           "GAIN_COLLECTIBLE",
                                                           "GAIN_GOLD_PERCENT",
                                                           "SPAWN_4_ENEMIES",
                                                           "SPAWN_8_ENEMIES",
                                                           "REMOVE_ENEMIES",
                                                           "REMOVE_FROM_WAVE",
                                                           "INCREASE_SKILL",
                                                           "LOSE_ALL_GOLD",
                                                           "WAVE_BONUS_BLESSED",
                                                           "WAVE_BONUS_SURPRISED",
                                                           "WAVE_BONUS_NO_FLIGHT",
                                                           "WAVE_BONUS_POTION_POTENCY",
                                                           "WAVE_BONUS_EXTRA_MAX_HP",
                                                           "GAIN_LEVEL_PERCENT",
                                                           "WAVE_BONUS_ALLY_DOG",
                                                           "GAIN_ENEMY_XP",
                                                           "GO_BACK_TO_EVENT_INSTEAD_OF_CLOSE",
                                                           "GO_TO_EVENT",
                                                           "ADD_ENEMY_TO_WAVE",
                                                           "CONVERT_GOLD_TO_XP",
                                                           "GAIN_MAX_ARMOR",
                                                           "GAIN_ARMOR",
                                                           "GAIN_WEAPON_TILE_DAMAGE",
                                                           "LOSE_GOLD",
                                                           "STORE_TENTACLES",
                                                           "LOSE_ALL_TENTACLES",
                                                           "SPAWN_ENEMY",
                                                           "PROLONG_WAVE",
                                                           "GET_DAMAGED_PERCENT",
                                                           "LOSE_ITEM_WITH_IDENTIFIER",
                                                           "GAIN_FULL_GOLD_5",
                                                           "WAVE_BONUS_UNHOLY_RITUAL",
                                                           "SPAWN_2_STRONG_ENEMIES",
                                                           "UNLOCK_FEATURE",
                                                           "SET_FLAG",
                                                           "UNSET_FLAG",
                                                           "LOSE_GOLD_PERCENT",
                                                           "LOSE_STATUS_EFFECT",
                                                           "SPAWN_BIG_ENEMY"};

// Indexed by StatusEffectType. Unlike the two tables above, these names are looked up when a
// condition is evaluated and not while loading, so a misspelled status does not drop its event.
constexpr std::array<std::string_view, 14> kStatusNames = {
    "Bleed",        "Fear",          "Webbed",           "Burn",
    "TreasureHunt", "Disarmed",      "SkillsFrozen",     "DeathWalker",
    "HighRisk",     "WisdomPotions", "WaveStatusEffect", "CarryingGnome",
    "Possessed",    "ShatteredArmor"};

// Indexed by the numeric class id in ClassNameOf, which checks the bound before reading.
constexpr std::array<std::string_view, 7> kClassNames = {
    "Newbie", "Adventurer", "Warrior", "Mage", "Berserker", "Thief", "Guardian"};

// Wraps one string in a one-element table so that the comparison follows the same case rules as
// the name lookups.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return IndexOfNameIgnoreCase(std::array<std::string_view, 1>{a}, b).has_value();
}

// The enum type is given by the caller and the table size is deduced. An unknown name yields
// nullopt, which the loaders treat as an error.
template <class Enum, size_t N>
std::optional<Enum> ByName(const std::array<std::string_view, N>& names, std::string_view name) {
    auto i = IndexOfNameIgnoreCase(names, name);
    return i ? std::optional<Enum>(static_cast<Enum>(*i)) : std::nullopt;
}

// An id beyond the table gives an empty string instead of reading out of range, so such a class
// matches no real class name: IS_CLASS fails for it and IS_NOT_CLASS holds.
std::string ClassNameOf(const Monster& m) {
    const auto i = static_cast<size_t>(m.GetClass().GetId());
    return i < kClassNames.size() ? std::string(kClassNames[i]) : std::string();
}

// Item slots may be null and are skipped. The identifier has to match exactly, including case,
// unlike class names.
bool HoldsItem(const Monster& m, std::string_view identifier) {
    for (const auto& item : m.items)
        if (item && ItemIdentifierName(item->identifier) == identifier) return true;
    return false;
}

// Flags live in the preferences under a common prefix. Without preferences a flag reads as 0, the
// same as one that was not set, so HAS_NOT_FLAG holds and HAS_FLAG does not.
int FlagOf(const EventContext& ctx, const std::string& name) {
    return ctx.prefs ? ctx.prefs->GetInt(kFlagPrefix + name, 0) : 0;
}

// Gold held as a percentage of what the next update costs: 150 gold against a required 200 gives
// 75. The casts come before the division because 150 / 200 in integers would be 0.
float GoldPercent(const EventContext& ctx) {
    const int required = ctx.host ? ctx.host->GoldRequiredForUpdate() : 0;
    // A missing host also ends here, because required is then 0. The test guards the division
    // below and reports 0 percent.
    if (!ctx.run.grusk || required <= 0) return 0;
    return static_cast<float>(ctx.run.grusk->Gold) / static_cast<float>(required) * 100.0f;
}

// A weighted walk: r drawn from [0, total]; the first whose chance holds r, else the last.
template <class T>
const T* Walk(const std::vector<const T*>& items, eng::Random& random) {
    // Callers rely on null meaning that there was nothing to choose from.
    if (items.empty()) return nullptr;
    float total = 0;
    for (const T* t : items) total += t->chance;
    float r = random.Range(0.0f, total);
    for (const T* t : items) {
        if (r <= t->chance) return t;
        // Moves r into the range of the next item. With chances 10, 30 and 60 and r = 35, the
        // first item leaves 25, which fits into 30, so the second is picked. Chances are relative
        // weights and need not add up to 100.
        r -= t->chance;
    }
    // Reached when rounding in the float subtractions leaves r slightly above the last chance.
    return items.back();
}

// A missing key and a value of another type both read as empty text. Numeric conditions and
// effects therefore need their value quoted in the JSON: "50" is kept, a bare 50 is lost.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Integers and fractions are both accepted, anything else reads as 0. For an event that default
// matters, since a chance of 0 keeps it out of the random draw.
float Float(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// Appends to out and returns false, with problem filled in, at the first unknown type. Entries
// read before that stay in out, so the caller has to discard the object it was building.
bool ReadConditions(const json& j, std::vector<Condition>& out, std::string& problem) {
    auto it = j.find("conditions");
    // Conditions are optional. An empty list counts as fulfilled in AllHold, so leaving them out
    // means no restriction.
    if (it == j.end() || !it->is_array()) return true;
    for (const json& c : *it) {
        if (!c.is_object()) continue;
        Condition cond{Str(c, "type"), Str(c, "value")};
        auto t = ConditionTypeFromName(cond.type);
        if (!t) {
            problem = "condition '" + cond.type + "' names nothing";
            return false;
        }
        cond.typeAsEnum = *t;
        out.push_back(std::move(cond));
    }
    return true;
}

// Fills r in place and fails on the first name that cannot be resolved. On failure r is only
// partly filled, and ReadEvent throws it away together with the event.
bool ReadResult(const json& j, Result& r, const EventManager::SoundByName& sounds,
                std::string& problem) {
    r.description_key = Str(j, "description_key");
    r.image_name = Str(j, "image_name");
    r.chance = Float(j, "chance");
    r.soundEffect = Str(j, "soundEffect");
    r.achievement = Str(j, "achievement");
    // Only a named sound is looked up, so silent results load even without a lookup function. With
    // an empty function, any result that names a sound fails.
    if (!r.soundEffect.empty()) {
        auto s = sounds ? sounds(r.soundEffect) : std::nullopt;
        if (!s) {
            problem = "sound '" + r.soundEffect + "' names nothing";
            return false;
        }
        r.soundEffectAsEnum = *s;
    }
    if (auto it = j.find("effects"); it != j.end() && it->is_array())
        for (const json& e : *it) {
            if (!e.is_object()) continue;
            Effect eff{Str(e, "type"), Str(e, "value"), Float(e, "wave_scale_factor")};
            auto t = EffectTypeFromName(eff.type);
            if (!t) {
                problem = "effect '" + eff.type + "' names nothing";
                return false;
            }
            eff.typeAsEnum = *t;
            r.effects.push_back(std::move(eff));
        }
    return ReadConditions(j, r.conditions, problem);
}

// Builds the event in a local and hands it out only once every part has been read, so a half-read
// event cannot reach the manager.
std::optional<Event> ReadEvent(const json& j, const EventManager::SoundByName& sounds,
                               std::string& problem) {
    Event ev;
    // Only an integer is taken as id. Otherwise the event keeps the default from its type.
    if (auto it = j.find("id"); it != j.end() && it->is_number_integer()) ev.id = it->get<int>();
    ev.name_key = Str(j, "name_key");
    ev.description_key = Str(j, "description_key");
    ev.image_name = Str(j, "image_name");
    ev.chance = Float(j, "chance");
    if (!ReadConditions(j, ev.conditions, problem)) return std::nullopt;
    if (auto it = j.find("options"); it != j.end() && it->is_array())
        for (const json& o : *it) {
            if (!o.is_object()) continue;
            Option opt;
            opt.description_key = Str(o, "description_key");
            opt.icon_name = Str(o, "icon_name");
            if (!ReadConditions(o, opt.conditions, problem)) return std::nullopt;
            if (auto rs = o.find("results"); rs != o.end() && rs->is_array())
                for (const json& r : *rs) {
                    if (!r.is_object()) continue;
                    Result res;
                    if (!ReadResult(r, res, sounds, problem)) return std::nullopt;
                    opt.results.push_back(std::move(res));
                }
            ev.options.push_back(std::move(opt));
        }
    return ev;
}

}  // namespace

// The vector is new on each call, but the views point at string literals and stay valid for the
// whole program. The order is that of the enum values.
std::vector<std::string_view> ConditionTypeNames() {
    return {kConditionNames.begin(), kConditionNames.end()};
}
std::vector<std::string_view> EffectTypeNames() {
    return {kEffectNames.begin(), kEffectNames.end()};
}
std::optional<Condition::Type> ConditionTypeFromName(std::string_view name) {
    return ByName<Condition::Type>(kConditionNames, name);
}
std::optional<Effect::Type> EffectTypeFromName(std::string_view name) {
    return ByName<Effect::Type>(kEffectNames, name);
}
// Goes through IndexOfName and not the IgnoreCase variant that ByName uses for condition and
// effect types.
std::optional<StatusEffectType> StatusEffectTypeFromName(std::string_view name) {
    auto i = IndexOfName(kStatusNames, name);
    return i ? std::optional<StatusEffectType>(static_cast<StatusEffectType>(*i)) : std::nullopt;
}

// --- conditions -----------------------------------------------------------------------------

bool Condition::IsFulfilled(const EventContext& ctx) const {
    const Monster* m = ctx.run.grusk;
    // Parsed up front for all types, although only the numeric ones use it. Those test number as
    // well as n, because n falls back to 0 and text that is not a number would otherwise be
    // compared as 0.
    const auto number = Utilities::ParseWholeInt(value);
    const int n = number.value_or(0);
    switch (typeAsEnum) {
        case Type::HEALTH_ABOVE:
            return m && number && m->Health_ACT > n;
        case Type::IS_CLASS:
            return m && SameIgnoringCase(ClassNameOf(*m), value);
        case Type::HAS_ITEM_WITH_IDENTIFIER:
            return m && HoldsItem(*m, value);
        case Type::NOT_HAS_ITEM_WITH_IDENTIFIER:
            return !m || !HoldsItem(*m, value);
        case Type::ARMOR_ABOVE:
            return m && number && m->Armor_ACT > n;
        case Type::ARMOR_BELOW:
            return m && number && m->Armor_ACT < n;
        // Two collectibles are known here, matched by exact spelling. Any other name counts as not
        // owned.
        case Type::HAS_COLLECTIBLE:
            if (!m) return false;
            if (value == "Explosives") return m->NumberOfConsumableExplosives > 0;
            if (value == "EmergencyPotion") return m->NumberOfConsumableHealthPotions > 0;
            return false;
        case Type::HAS_SKILL:
            return m && m->HasSkill(std::string_view(value));
        case Type::HAS_NOT_SKILL:
            return !m || !m->HasSkill(std::string_view(value));
        case Type::ENEMY_UNLOCKED: {
            auto kind = ParseEnemyTypeIgnoreCase(value);
            // The lookup ignores case, but the comparison with the canonical name then demands the
            // exact spelling, so a name that differs only in case is not fulfilled.
            return kind && EnemyTypeName(*kind) == value && ctx.run.unlockables &&
                   ctx.run.unlockables->hasUnlocked(*kind);
        }
        case Type::IS_NOT_CLASS:
            return !m || !SameIgnoringCase(ClassNameOf(*m), value);
        case Type::GOLD_ABOVE:
            return m && number && m->Gold > n;
        case Type::HAS_UNLOCKED:
            return ctx.run.unlockables && ctx.run.unlockables->hasUnlocked(std::string_view(value));
        case Type::HAS_TENTACLES_ABOVE:
            return ctx.run.values && number && ctx.run.values->EarnedTentacles > n;
        case Type::HAS_FLAG:
            // Exactly 1 counts as set and exactly 0 as not set. A flag holding another number,
            // such as 2, fulfils neither condition.
            return FlagOf(ctx, value) == 1;
        case Type::HAS_NOT_FLAG:
            return FlagOf(ctx, value) == 0;
        case Type::GOLD_PERCENT_ABOVE:
            return number && GoldPercent(ctx) > static_cast<float>(n);
        case Type::GOLD_PERCENT_BELOW:
            // Includes equality so that it is the exact opposite of GOLD_PERCENT_ABOVE. At 75
            // percent with n = 75, ABOVE fails and BELOW holds. When no percentage can be computed
            // it is 0, so BELOW holds for any n from 0 upwards.
            return number && GoldPercent(ctx) <= static_cast<float>(n);
        case Type::HAS_STATUS_EFFECT:
        case Type::HAS_NOT_STATUS_EFFECT: {
            auto se = StatusEffectTypeFromName(value);
            const bool has = m && se && m->HasStatusEffect(*se);
            // An unknown status name fails both forms, which is why the negated form tests se as
            // well: without it, a typo would read as the effect being absent.
            return typeAsEnum == Type::HAS_STATUS_EFFECT ? has : se && !has;
        }
    }
    return true;
}

// Tells the display to show the requirement as a negation. IsFulfilled does not use it, as each
// negated type has its own case there.
bool Condition::IsInverted() const {
    switch (typeAsEnum) {
        case Type::NOT_HAS_ITEM_WITH_IDENTIFIER:
        case Type::IS_NOT_CLASS:
        case Type::HAS_NOT_SKILL:
        case Type::HAS_NOT_STATUS_EFFECT:
        case Type::GOLD_PERCENT_BELOW:
            return true;
        default:
            return false;
    }
}

// None means that the condition has no picture, and GetConditionImages leaves it out. Among the
// inverted types only GOLD_PERCENT_BELOW has an icon.
Condition::Icon Condition::GetIcon() const {
    switch (typeAsEnum) {
        case Type::IS_CLASS:
            return Icon::Class;
        case Type::HAS_COLLECTIBLE:
            return value == "Explosives"        ? Icon::Explosives
                   : value == "EmergencyPotion" ? Icon::EmergencyPotion
                                                : Icon::None;
        case Type::HAS_UNLOCKED:
            return Icon::Feature;
        case Type::GOLD_PERCENT_ABOVE:
        case Type::GOLD_PERCENT_BELOW:
            return Icon::GoldCoin;
        default:
            return Icon::None;
    }
}

// --- viability and draws --------------------------------------------------------------------

namespace {
// Conditions are joined by AND and evaluation stops at the first failure. An either-or choice has
// to be modelled as separate options or results.
bool AllHold(const std::vector<Condition>& conditions, const EventContext& ctx) {
    for (const Condition& c : conditions)
        if (!c.IsFulfilled(ctx)) return false;
    return true;
}
}  // namespace

bool Result::IsViable(const EventContext& ctx) const {
    return AllHold(conditions, ctx);
}

bool Option::IsViable(const EventContext& ctx) const {
    return AllHold(conditions, ctx);
}

// The pointers refer to elements of results, so they hold only as long as this option exists and
// its results are not changed.
std::vector<const Result*> Option::GetViableResults(const EventContext& ctx) const {
    std::vector<const Result*> out;
    for (const Result& r : results)
        if (r.IsViable(ctx)) out.push_back(&r);
    return out;
}

// Null when no result is viable, so the caller has to check. Weights count among viable results
// only: with chances 50, 30 and 20 and the first one ruled out, the others are drawn at 30 to 20.
// The temporary list may go away because the result points into the option.
const Result* Option::GetRandomResult(const EventContext& ctx, eng::Random& random) const {
    return Walk(GetViableResults(ctx), random);
}

// Ignores whether the conditions hold, so an option's requirements can be shown even while it is
// not available. The order follows the conditions.
std::vector<Option::ConditionImage> Option::GetConditionImages() const {
    std::vector<ConditionImage> out;
    for (const Condition& c : conditions)
        if (c.GetIcon() != Condition::Icon::None)
            out.push_back({c.GetIcon(), c.value, c.IsInverted()});
    return out;
}

// A chance of 0 takes an event out of the random draw while GetEvent can still find it by id,
// which suits events that are reached only from another one.
bool Event::IsViable(const EventContext& ctx) const {
    return chance != 0 && AllHold(conditions, ctx);
}

std::vector<const Option*> Event::GetViableOptions(const EventContext& ctx) const {
    std::vector<const Option*> out;
    for (const Option& o : options)
        if (o.IsViable(ctx)) out.push_back(&o);
    return out;
}

// --- the manager ----------------------------------------------------------------------------

bool EventManager::LoadFromJson(std::string_view text, const SoundByName& sounds) {
    // Happens before parsing, so a failed load leaves the manager empty instead of keeping the
    // previous events. Event pointers handed out earlier are dangling from here on.
    events_.clear();
    // The last argument turns exceptions off. Malformed text gives a discarded value, which is not
    // an object and so ends in the error branch below.
    json root = json::parse(text, nullptr, false);
    auto it = root.is_object() ? root.find("events") : root.end();
    if (!root.is_object() || it == root.end() || !it->is_array()) {
        eng::Log::Error("The event definitions could not be read; the game goes on without events");
        return false;
    }
    for (const json& e : *it) {
        if (!e.is_object()) continue;
        std::string problem;
        if (auto ev = ReadEvent(e, sounds, problem))
            Add(std::move(*ev));
        else
            eng::Log::Warn("Event " + std::to_string(e.value("id", 0)) +
                           " is left out: " + problem);
    }
    // True means that the events array was found, not that every entry was accepted. Entries left
    // out appear only in the log.
    return true;
}

// Inserts in id order, whatever the order in the file: ids 3, 1, 2 are stored as 1, 2, 3. Since
// the deck is filled from this list, a given random sequence draws the same events even if the
// file is rearranged. An event with an id already present goes after the existing one.
void EventManager::Add(Event e) {
    auto at = std::upper_bound(events_.begin(), events_.end(), e.id,
                               [](int id, const Event& other) { return id < other.id; });
    events_.insert(at, std::move(e));
}

// For a duplicate id this returns the one added first, because Add places later ones behind it.
const Event* EventManager::GetEvent(int id) const {
    for (const Event& e : events_)
        if (e.id == id) return &e;
    return nullptr;
}

// Draws without repetition: the picked id leaves the deck, and later calls choose from what
// remains. The deck belongs to the caller and has to be passed in again each time for this to
// work.
const Event* EventManager::GetRandomEvent(std::vector<int>& deck, const EventContext& ctx,
                                          eng::Random& random) const {
    auto fill = [&] {
        deck.clear();
        for (const Event& e : events_) deck.push_back(e.id);
    };
    if (deck.empty()) fill();
    // The first pass uses the deck as it stands, the second a full one. With events 1, 2, 3 and a
    // deck of only 2, which is not viable now, the deck is refilled and 1 or 3 can come up again.
    // Two passes suffice, since a full deck without candidates would stay that way.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<const Event*> candidates;
        // Ids in the deck that no longer match an event are skipped. They stay in the deck until
        // the next refill.
        for (int id : deck)
            if (const Event* e = GetEvent(id); e && e->IsViable(ctx)) candidates.push_back(e);
        if (const Event* picked = Walk(candidates, random)) {
            // The find cannot miss, because the candidates were collected from this same deck.
            // Only one entry is removed.
            deck.erase(std::find(deck.begin(), deck.end(), picked->id));
            return picked;
        }
        // Also runs after the second pass, so when nothing is viable the caller gets null and a
        // full deck for the next attempt.
        fill();
    }
    return nullptr;
}

}  // namespace grusk::Events
