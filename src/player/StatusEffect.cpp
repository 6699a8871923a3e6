/*
 * Runs the Grusk's status effects: how each one ends, what it does to health and potion heals,
 * which texts it shows and how it is saved. An effect is made either from its type, bound to a
 * Grusk at once, or from a saved type key, unbound until FromSaveString has read its fields. After
 * that the effects reach damage, the current wave and random draws through the monster's run, and
 * most of them simply do less when there is none. Saving and loading share one field list per
 * class, apart from Bleeding, which writes fewer fields than it can read. Wave effects stand apart
 * from the ageing ones: they compare a stored wave number with the current one.
 */
#include "player/StatusEffect.h"

#include <algorithm>
#include <functional>
#include <map>

#include "core/SavedFields.h"
#include "core/WaveBonus.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

// The registry and each TypeKey build their keys here, so a saved key and the key looked up on
// load have the same suffix.
std::string Key(std::string_view className) {
    return std::string(className) + std::string(kTypeKeySuffix);
}

// A list's entry for the quote; the quotes change from one look to the next.
std::string OneOf(const std::string& field) {
    // One counter serves every list, so a look at one effect's quote also moves the others on. It
    // advances by one for each non-empty list and wraps by the modulo.
    static size_t next = 0;
    const auto list = i18n::GetList(field);
    // Must come before the modulo, which would divide by zero on an empty list.
    if (list.empty()) return {};
    return list[next++ % list.size()];
}

// Gives null both for a missing monster and for a monster without a run, so callers need one test
// for the two cases.
StatusEffectHost* RunOf(const Monster* m) {
    return m ? m->run : nullptr;
}

// The list is a callable that names each saved field once, and the order of its calls is the order
// in which the fields are handed to the writer.
template <class Self, class List>
std::string Write(const Self& self, List&& list) {
    return eng::json::Dump(saved::WriteFields(self, std::forward<List>(list)));
}

// Fills self through the same kind of list that Write takes.
template <class Self, class List>
bool ReadEffects(const std::string& json, Self& self, List&& list) {
    auto parsed = eng::json::Parse(json);
    // Leaves before any field is touched, so text that does not parse or is not an object keeps
    // the effect as it was.
    if (!parsed || !parsed->is_object()) return false;
    saved::ReadFields(*parsed, self, std::forward<List>(list));
    return true;
}

// Both parameters are generic because writing passes a const effect and reading a mutable one. The
// quoted names are the keys in existing saves; renaming one would make old saves lose that value.
constexpr auto kAgedFields = [](auto& self, auto&& field) {
    field("alive", self.alive);
    field("age", self.age);
};

// Bleeding and burning cost one health a turn, through the armour.
void TakeOne(Monster* m, const char* effect, const char* verb, const char* cause) {
    // The effect and verb words go only into the error text, while cause is the key given to the
    // run as the cause of death.
    StatusEffectHost* run = RunOf(m);
    if (!m || !run) {
        eng::Log::Error(std::string(effect) + "::Cycle(): Can't let the monster " + verb +
                        " because the reference is invalid.");
        return;
    }
    // The first true ignores the armour and the last false keeps the hit out of the combat log.
    // The cause is set only when this hit leaves the Grusk dead, so a survived turn leaves no
    // cause behind.
    if (run->DealDamage(1, true, DamageType::Physical, 0, false)) run->SetCauseOfDeath(cause);
}

}  // namespace

// Needs no effect object, so it can name a type that the Grusk does not have. The keys repeat
// those of the class texts further down and have to change together with them.
std::string StatusEffect::GetStatusEffectName(StatusEffectType effect) {
    switch (effect) {
        case StatusEffectType::Bleed:
            return i18n::GetByProperty("status_bleeding_title");
        case StatusEffectType::Fear:
            return i18n::GetByProperty("status_fear_title");
        case StatusEffectType::Webbed:
            return i18n::GetByProperty("status_webbed_title");
        case StatusEffectType::Burn:
            return i18n::GetByProperty("status_burning_title");
        case StatusEffectType::TreasureHunt:
            return i18n::GetByProperty("status_treasure_hunt_title");
        case StatusEffectType::Disarmed:
            return i18n::GetByProperty("status_disarmed_title");
        case StatusEffectType::SkillsFrozen:
            return i18n::GetByProperty("status_skills_frozen_title");
        case StatusEffectType::DeathWalker:
            return i18n::GetByProperty("status_death_walker_title");
        case StatusEffectType::HighRisk:
            return i18n::GetByProperty("status_highrisk_title");
        // The class behind this type is XPforPotions, hence the different key.
        case StatusEffectType::WisdomPotions:
            return i18n::GetByProperty("status_xpforpotions_title");
        case StatusEffectType::CarryingGnome:
            return i18n::GetByProperty("status_carrying_gnome_title");
        case StatusEffectType::Possessed:
            return i18n::GetByProperty("status_possessed_title");
        case StatusEffectType::ShatteredArmor:
            return i18n::GetByProperty("status_shattered_armor_title");
        // A wave effect's title depends on its EffectType and the sign of its value, which the
        // type alone does not tell.
        case StatusEffectType::WaveStatusEffect:
            break;
    }
    return "UNKNOWN";
}

// --- the registry of type keys --------------------------------------------------------------

namespace {
using Factory = std::function<std::unique_ptr<StatusEffect>()>;
// Pairs a key with a maker that uses the default constructor, so T must have one and the new
// effect's monster is null.
template <class T>
std::pair<const std::string, Factory> Entry(std::string_view name) {
    return {Key(name), [] { return std::make_unique<T>(); }};
}
// Built on the first call and kept from then on. The transparent std::less<> lets find take a
// string_view without building a string first. A new effect class needs an entry here under
// exactly its class name, or its saved key will find nothing.
const std::map<std::string, Factory, std::less<>>& Registry() {
    static const std::map<std::string, Factory, std::less<>> registry = {
        Entry<Bleeding>("Bleeding"),
        Entry<Burning>("Burning"),
        Entry<CarryingGnome>("CarryingGnome"),
        Entry<DeathWalkerEffect>("DeathWalkerEffect"),
        Entry<Disarmed>("Disarmed"),
        Entry<Fear>("Fear"),
        Entry<HighRisk>("HighRisk"),
        Entry<Possessed>("Possessed"),
        Entry<ShatteredArmor>("ShatteredArmor"),
        Entry<SkillsFrozen>("SkillsFrozen"),
        Entry<TreasureHunt>("TreasureHunt"),
        Entry<WaveStatusEffect>("WaveStatusEffect"),
        Entry<Webbed>("Webbed"),
        Entry<XPforPotions>("XPforPotions"),
    };
    return registry;
}
}  // namespace

// The match covers the whole key, suffix included, so a bare class name gives null. The caller has
// to test for that before loading fields.
std::unique_ptr<StatusEffect> MakeStatusEffect(std::string_view typeKey) {
    const auto& registry = Registry();
    auto it = registry.find(typeKey);
    return it == registry.end() ? nullptr : it->second();
}

// For effects gained in play: the constructors bind the Grusk straight away, and HighRisk also
// notes the current wave, which the key overload cannot do.
std::unique_ptr<StatusEffect> MakeStatusEffect(StatusEffectType type, Monster& grusk) {
    switch (type) {
        case StatusEffectType::Bleed:
            return std::make_unique<Bleeding>(grusk);
        case StatusEffectType::Fear:
            return std::make_unique<Fear>(grusk);
        case StatusEffectType::Webbed:
            return std::make_unique<Webbed>(grusk);
        case StatusEffectType::Burn:
            return std::make_unique<Burning>(grusk);
        case StatusEffectType::TreasureHunt:
            return std::make_unique<TreasureHunt>(grusk);
        case StatusEffectType::Disarmed:
            return std::make_unique<Disarmed>(grusk);
        case StatusEffectType::SkillsFrozen:
            return std::make_unique<SkillsFrozen>(grusk);
        case StatusEffectType::DeathWalker:
            return std::make_unique<DeathWalkerEffect>(grusk);
        case StatusEffectType::HighRisk:
            return std::make_unique<HighRisk>(grusk);
        case StatusEffectType::WisdomPotions:
            return std::make_unique<XPforPotions>(grusk);
        case StatusEffectType::CarryingGnome:
            return std::make_unique<CarryingGnome>(grusk);
        case StatusEffectType::Possessed:
            return std::make_unique<Possessed>(grusk);
        case StatusEffectType::ShatteredArmor:
            return std::make_unique<ShatteredArmor>(grusk);
        // A wave effect also needs an effect number and a value, which this call does not have.
        case StatusEffectType::WaveStatusEffect:
            break;
    }
    return nullptr;
}

// --- saved fields ---------------------------------------------------------------------------

std::string AgedStatusEffect::ToSaveString() const {
    return Write(*this, kAgedFields);
}

// The monster is bound only after a successful read, so a failed load leaves the old binding. It
// is not among the saved fields, since a pointer means nothing in a later session.
bool AgedStatusEffect::FromSaveString(const std::string& json, Monster* grusk) {
    if (!ReadEffects(json, *this, kAgedFields)) return false;
    monster = grusk;
    return true;
}

// Age is left out because Bleeding::Cycle never advances it. Loading still goes through the aged
// list; the missing age then keeps its default of 0.
std::string Bleeding::ToSaveString() const {
    return Write(*this, [](auto& self, auto&& field) { field("alive", self.alive); });
}

// --- the family -----------------------------------------------------------------------------

#define GRUSK_TEXTS(Name, Icon, TitleF, DescF, QuoteExpr) \
    std::string Name::GetSprite() const {                 \
        return "StatusEffects/" Icon;                     \
    }                                                     \
    std::string Name::GetTitle() const {                  \
        return i18n::GetByProperty(TitleF);               \
    }                                                     \
    std::string Name::GetDescription() const {            \
        return i18n::GetByProperty(DescF);                \
    }                                                     \
    std::string Name::GetQuote() const {                  \
        return QuoteExpr;                                 \
    }                                                     \
    std::string Name::TypeKey() const {                   \
        return Key(#Name);                                \
    }

// The macro turns the class name into the type key, so renaming a class changes its key and must
// be matched in the registry. The quote argument is an expression evaluated on each call, which is
// what lets OneOf move to the next entry.
GRUSK_TEXTS(Bleeding, "bleed", "status_bleeding_title", "status_bleeding_description",
            i18n::GetByProperty("status_bleeding_quote"))
GRUSK_TEXTS(Burning, "burn", "status_burning_title", "status_burning_description",
            i18n::GetByProperty("status_burning_quote"))
GRUSK_TEXTS(DeathWalkerEffect, "death_walker", "status_death_walker_title",
            "status_death_walker_description", i18n::GetByProperty("status_death_walker_quote"))
GRUSK_TEXTS(HighRisk, "highrisk", "status_highrisk_title", "status_highrisk_description",
            i18n::GetByProperty("status_highrisk_quote"))
GRUSK_TEXTS(Possessed, "possessed", "status_possessed_title", "status_possessed_description",
            OneOf("status_possessed_quotes"))

#define GRUSK_COUNTED_TEXTS(Name, Icon, TitleF, DescF, QuoteExpr) \
    GRUSK_TEXTS(Name, Icon, TitleF, DescF, QuoteExpr)             \
    std::string_view Name::TitleField() const {                   \
        return TitleF;                                            \
    }

GRUSK_COUNTED_TEXTS(CarryingGnome, "carrying_gnome", "status_carrying_gnome_title",
                    "status_carrying_gnome_description", OneOf("status_carrying_gnome_quote"))
GRUSK_COUNTED_TEXTS(Disarmed, "disarmed", "status_disarmed_title", "status_disarmed_description",
                    i18n::GetByProperty("status_disarmed_quote"))
GRUSK_COUNTED_TEXTS(Fear, "fear", "status_fear_title", "status_fear_description",
                    i18n::GetByProperty("status_fear_quote"))
GRUSK_COUNTED_TEXTS(ShatteredArmor, "shattered_armor", "status_shattered_armor_title",
                    "status_shattered_armor_description", OneOf("status_shattered_armor_quote"))
GRUSK_COUNTED_TEXTS(SkillsFrozen, "skills_frozen", "status_skills_frozen_title",
                    "status_skills_frozen_description",
                    i18n::GetByProperty("status_skills_frozen_quote"))
GRUSK_COUNTED_TEXTS(TreasureHunt, "treasure_hunt", "status_treasure_hunt_title",
                    "status_treasure_hunt_description",
                    i18n::GetByProperty("status_treasure_hunt_quote"))
GRUSK_COUNTED_TEXTS(Webbed, "webbed", "status_webbed_title", "status_webbed_description",
                    i18n::GetByProperty("status_webbed_quote"))
GRUSK_COUNTED_TEXTS(XPforPotions, "xpforpotions", "status_xpforpotions_title",
                    "status_xpforpotions_description", OneOf("status_xpforpotions_quote"))
#undef GRUSK_COUNTED_TEXTS
#undef GRUSK_TEXTS

void Bleeding::Cycle() {
    // There is no age limit here: bleeding goes on until a healing potion or Stop() clears the
    // flag.
    if (alive) TakeOne(monster, "Bleed", "bleed", "cause_of_death_bleeding");
}

// The first potion that heals closes the wound and pays for it with a tenth of the heal, rounded
// down but at least 1. A heal of 25 loses 2 and gives 23; a heal of 5 loses 1 and gives 4; a heal
// of 1 gives 0. A heal of zero or less passes unchanged and the bleeding stays.
int Bleeding::DrankPotions(int g) {
    if (g <= 0 || !alive) return g;
    alive = false;
    return g - std::max(1, static_cast<int>(static_cast<float>(g) * 0.1f));
}

void Burning::Cycle() {
    if (!alive) return;
    ++age;
    // Burning deals three hits in all. On the third cycle age becomes 3 and the flag is cleared,
    // yet the damage below still falls, because TakeOne does not look at the flag.
    if (age > 2) alive = false;
    TakeOne(monster, "Burning", "burn", "cause_of_death_burn_status");
}

// Asks the monster instead of the inherited alive flag, so Stop() ends the ageing but not the
// mark. An effect not yet bound to a monster counts as dead.
bool DeathWalkerEffect::IsAlive() const {
    // -1 means no rescue; a rescue in the first turn (turn 0) counts too.
    return monster && monster->DeathWalkerActivatedInTurn >= 0;
}

HighRisk::HighRisk(Monster& grusk) : AgedStatusEffect(grusk) {
    // Without a run the wave stays 0, and any later wave above 0 ends the effect.
    if (StatusEffectHost* run = RunOf(&grusk)) wave = run->GetCurrentWave();
}

// Lives through the wave it began in, however many turns that takes. Begun in wave 4, it survives
// each cycle while the current wave is 4 and dies in the first cycle that sees wave 5. Without a
// run it only ages.
void HighRisk::Cycle() {
    if (!alive) return;
    ++age;
    StatusEffectHost* run = RunOf(monster);
    if (run && wave < run->GetCurrentWave()) alive = false;
}

namespace {
// The wave has to be saved: a reloaded effect with the default 0 would die at its next cycle in
// any wave from 1 on.
constexpr auto kHighRiskFields = [](auto& self, auto&& field) {
    field("alive", self.alive);
    field("age", self.age);
    field("wave", self.wave);
};
// Thirst is saved so that a reload does not calm the demon.
constexpr auto kPossessedFields = [](auto& self, auto&& field) {
    field("alive", self.alive);
    field("age", self.age);
    field("thirst", self.thirst);
};
}  // namespace

std::string HighRisk::ToSaveString() const {
    return Write(*this, kHighRiskFields);
}
// Repeats the base version with its own list, because the base would restore only the flag and the
// age and leave the wave at 0.
bool HighRisk::FromSaveString(const std::string& json, Monster* grusk) {
    if (!ReadEffects(json, *this, kHighRiskFields)) return false;
    monster = grusk;
    return true;
}

// Possession acts whether or not it is alive: a stopped demon still drinks potions and
// thirsts for blood until the next cycle takes it out of the list.
void Possessed::Attacked() {
    // Integer division, then held between 2 and 10: levels up to 23 add 2, level 40 adds 5, and
    // level 80 or more adds 10. Without a monster the 1 is raised to 2.
    const int level = monster ? monster->Level / 8 : 1;
    thirst += std::min(10, std::max(2, level));
}

void Possessed::Cycle() {
    if (!alive) return;
    ++age;
    ++thirst;
    StatusEffectHost* run = RunOf(monster);
    // The demon drinks when thirst is 11 or more and the draw is below 0.2, about one turn in
    // five. The order matters: a number is drawn only once the thirst is high enough and a run
    // exists, but before the retired test. Moving these tests would change how many numbers are
    // taken from the gameplay stream and so shift later draws.
    if (thirst <= 10 || !run || run->RandomValue() >= 0.2f || run->IsRetired()) return;
    // The monster needs no test here, since a non-null run can only have come from one.
    EventSink* events = monster->events;
    // Logged before the damage and the reset, while thirst still holds the amount drunk. The
    // damage call has its own log line switched off, so this entry stands for it.
    Emit(events, ev::LogLine{CombatLog::TextType::Event, "combat_log_demon_consume", thirst,
                             CombatLog::Color::Red});
    if (run->DealDamage(thirst, true, DamageType::Physical, 0, false))
        run->SetCauseOfDeath("cause_of_death_possessed");
    // Starting again from 0, turns without attacks add 1 each, so the next drink can come on the
    // eleventh cycle at the earliest.
    thirst = 0;
    Emit(events, ev::Sound{SoundEffects::BodyHit, ev::SoundChannel::Combat});
    Emit(events, ev::Sound{SoundEffects::EvilLaugh, ev::SoundChannel::Combat});
    Emit(events, ev::StatusEffectActed{StatusEffectType::Possessed});
}

// The demon takes as much of the potion as it is thirsty for, and the heal drops by half of that,
// rounded down. Thirst 7 and heal 20 leave thirst 0 and heal 17; thirst 30 and heal 20 leave
// thirst 10 and heal 10. At least half of the heal therefore reaches the Grusk, and a thirst of 1
// costs nothing.
int Possessed::DrankPotions(int g) {
    if (g <= 0 || thirst <= 0) return g;
    const int q = std::min(thirst, g);
    thirst -= q;
    return g - q / 2;
}

std::string Possessed::ToSaveString() const {
    return Write(*this, kPossessedFields);
}
// Uses its own list so that thirst comes back along with the flag and the age.
bool Possessed::FromSaveString(const std::string& json, Monster* grusk) {
    if (!ReadEffects(json, *this, kPossessedFields)) return false;
    monster = grusk;
    return true;
}

// --- wave effects ---------------------------------------------------------------------------

WaveStatusEffect::WaveStatusEffect(int effectType, int v, Monster& grusk)
    : EffectType(effectType), value(v), monster(&grusk) {
    // This stamp decides the whole lifetime, as Cycle() and Stop() do nothing for wave effects.
    if (StatusEffectHost* run = RunOf(&grusk)) wave = run->GetCurrentWave();
}

// Nothing is stored when the effect ends; it turns dead by itself once the run's wave passes the
// stamp. Stamped 6, it is alive in wave 6 and dead in wave 7. Without a monster or a run there is
// no wave to compare with, and it counts as alive.
bool WaveStatusEffect::IsAlive() const {
    StatusEffectHost* run = RunOf(monster);
    return !run || wave >= run->GetCurrentWave();
}

namespace {
// The icon is a resource path, while title, quote and description are translation keys that the
// getters look up on each call.
struct WaveTexts {
    int type;
    const char* icon;
    const char* title;
    const char* quote;
    const char* description;  // a plain text unless the row says otherwise
};
// Extra damage and extra maximum health have no row, because their texts depend on a sign or a
// number; the getters test for those two before searching here.
constexpr WaveTexts kWaveTexts[] = {
    {WaveStatusEffect::WAVE_BONUS_CURSED, "Events/wave_bonus_cursed",
     "events_wave_status_cursed_title", "events_wave_status_cursed_quote",
     "events_wave_status_cursed_description"},
    {WaveStatusEffect::WAVE_BONUS_ALLY_SPIDER, "Events/wave_bonus_ally_spider",
     "events_wave_status_ally_spider_title", "events_wave_status_ally_spider_quote",
     "events_wave_status_ally_spider_description"},
    {WaveStatusEffect::WAVE_BONUS_BLESSED, "Events/wave_bonus_blessed",
     "events_wave_status_blessed_title", "events_wave_status_blessed_quote",
     "events_wave_status_blessed_description"},
    {WaveStatusEffect::WAVE_BONUS_SURPRISED, "Events/wave_bonus_confused",
     "events_wave_status_surprised_title", "events_wave_status_surprised_quote",
     "events_wave_status_surprised_description"},
    {WaveStatusEffect::WAVE_BONUS_NO_FLIGHT, "Events/wave_bonus_no_flight",
     "events_wave_status_no_flight_title", "events_wave_status_no_flight_quote",
     "events_wave_status_no_flight_description"},
    {WaveStatusEffect::WAVE_BONUS_ALLY_DOG, "Events/wave_bonus_ally_dog",
     "events_wave_status_ally_dog_title", "events_wave_status_ally_dog_quote",
     "events_wave_status_ally_dog_description"},
    {WaveStatusEffect::WAVE_BONUS_UNHOLY_RITUAL, "Events/wave_bonus_unholy_ritual",
     "events_wave_status_unholy_ritual_title", "events_wave_status_unholy_ritual_quote",
     "events_wave_status_unholy_ritual_description"},
};
// Null means that the type has no row, and each getter then supplies its own fallback. The pointer
// leads into a constant table, so it stays valid after the call.
const WaveTexts* PlainRow(int type) {
    for (const auto& row : kWaveTexts)
        if (row.type == type) return &row;
    return nullptr;
}
}  // namespace

std::string WaveStatusEffect::GetSprite() const {
    if (EffectType == WAVE_BONUS_EXTRA_DAMAGE) return "Events/wave_bonus_extra_damage";
    if (EffectType == WAVE_BONUS_EXTRA_MAX_HP) return "Events/wave_bonus_max_hp";
    const WaveTexts* row = PlainRow(EffectType);
    return row ? row->icon : "";
}

// Returns the key itself, not the translated title. The view points at string literals, so it does
// not depend on the effect's lifetime. A type without a row gives an empty key.
std::string_view WaveStatusEffect::TitleField() const {
    if (EffectType == WAVE_BONUS_EXTRA_DAMAGE)
        return value > 0 ? "events_wave_status_extra_damage_title"
                         : "events_wave_status_extra_negative_damage_title";
    if (EffectType == WAVE_BONUS_EXTRA_MAX_HP) return "events_wave_status_extra_hp_title";
    const WaveTexts* row = PlainRow(EffectType);
    return row ? row->title : "";
}

// Makes the same choices as TitleField, so a change to one belongs in the other too; only the
// fallback differs, with "UNKNOWN" in place of an empty key. A value of 0 takes the negative
// title.
std::string WaveStatusEffect::GetTitle() const {
    if (EffectType == WAVE_BONUS_EXTRA_DAMAGE)
        return value > 0 ? i18n::GetByProperty("events_wave_status_extra_damage_title")
                         : i18n::GetByProperty("events_wave_status_extra_negative_damage_title");
    if (EffectType == WAVE_BONUS_EXTRA_MAX_HP)
        return i18n::GetByProperty("events_wave_status_extra_hp_title");
    const WaveTexts* row = PlainRow(EffectType);
    return row ? i18n::GetByProperty(row->title) : "UNKNOWN";
}

// The health quote's key says extra_max_hp where the title's key says extra_hp, so one cannot be
// derived from the other.
std::string WaveStatusEffect::GetQuote() const {
    if (EffectType == WAVE_BONUS_EXTRA_DAMAGE)
        return value > 0 ? i18n::GetByProperty("events_wave_status_extra_damage_quote")
                         : i18n::GetByProperty("events_wave_status_extra_negative_damage_quote");
    if (EffectType == WAVE_BONUS_EXTRA_MAX_HP)
        return i18n::GetByProperty("events_wave_status_extra_max_hp_quote");
    const WaveTexts* row = PlainRow(EffectType);
    return row ? i18n::GetByProperty(row->quote) : "UNKNOWN";
}

std::string WaveStatusEffect::GetDescription() const {
    // The sign is dropped because the title already tells gain from loss: a value of -5 is
    // described with 5.
    if (EffectType == WAVE_BONUS_EXTRA_DAMAGE)
        return i18n::GetPlurals("events_wave_status_extra_damage_description")
            .Get(std::abs(value), "G", "", "");
    if (EffectType == WAVE_BONUS_EXTRA_MAX_HP) {
        // The number comes from the monster's wave bonus at the time of the call, not from this
        // effect's own value, and is 0 when no monster or bonus is there.
        const int hp = monster && monster->waveBonus ? monster->waveBonus->max_hp : 0;
        return i18n::GetPlurals("events_wave_status_extra_max_hp_description").Get(hp, "G", "", "");
    }
    const WaveTexts* row = PlainRow(EffectType);
    return row ? i18n::GetByProperty(row->description) : "UNKNOWN";
}

namespace {
// The wave is part of the save, so an effect whose wave has passed stays dead after loading.
// EffectType keeps its capital letter in the JSON.
constexpr auto kWaveFields = [](auto& self, auto&& field) {
    field("wave", self.wave);
    field("EffectType", self.EffectType);
    field("value", self.value);
};
}  // namespace

std::string WaveStatusEffect::ToSaveString() const {
    return Write(*this, kWaveFields);
}

bool WaveStatusEffect::FromSaveString(const std::string& json, Monster* grusk) {
    if (!ReadEffects(json, *this, kWaveFields)) return false;
    // Without this binding IsAlive() would find no run and report the loaded effect as alive in
    // every wave.
    monster = grusk;
    return true;
}

// Written by hand because this class does not use the text macro; the name must equal its registry
// entry.
std::string WaveStatusEffect::TypeKey() const {
    return Key("WaveStatusEffect");
}

}  // namespace grusk
