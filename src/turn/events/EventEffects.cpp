// What each effect of an event's result does, the line it writes to the combat log and its
// line on the result side of the card. Gains go through the Grusk's rules (turn/GruskRules.h),
// so the quest counters, the quest's effects and the Grusk's extra percentages apply.
#include <algorithm>
#include <cmath>

#include "core/Utilities.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/Prefs.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"
#include "progression/Unlockables.h"
#include "shell/i18n/i18n.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/events/RandomEvents.h"

namespace grusk::Events {

namespace {

using T = Effect::Type;
using Color = CombatLog::Color;

// Effect values are texts. One that does not parse counts as 0, so a malformed value yields an
// amount of 0 instead of an exception.
int IntOf(const std::string& text) {
    return Utilities::ParseWholeInt(text).value_or(0);
}

// std::stof throws on text without a number and on numbers out of range; both become 0. It reads
// only the leading number, so "0.5x" still gives 0.5.
float FloatOf(const std::string& text) {
    try {
        return std::stof(text);
    } catch (...) {
        return 0.0f;
    }
}

// The log is optional: without one the line is dropped and the effect still applies.
void Log(EventContext& ctx, std::string line) {
    if (ctx.log) ctx.log->Append(CombatLog::TextType::Event, std::move(line));
}

void LogPlural(EventContext& ctx, Color color, const char* field, int amount) {
    Log(ctx, CombatLog::ColorPlural(color, field, amount));
}

// The colour is put around the %1 placeholder first and the name filled in afterwards, so the name
// comes out coloured. Swapping the two steps would leave no placeholder to colour.
void LogNamed(EventContext& ctx, const char* field, const std::string& name) {
    Log(ctx,
        i18n::Replace(CombatLog::ColorPlaceholder(Color::Orange, "%1", i18n::GetByProperty(field)),
                      name));
}

std::string Plural(const char* field, int n, const char* format = "n0") {
    return i18n::GetPlurals(field).Get(n, format);
}

std::string Named(const char* field, const std::string& name) {
    return i18n::Replace(i18n::GetByProperty(field), name);
}

// Gives the display name of an enemy kind for the card. The lookup ignores case, but the
// comparison after it demands the exact spelling; a value that differs only in case is shown as it
// stands, as is one without a configuration.
std::string KindName(const std::string& value) {
    auto kind = ParseEnemyTypeIgnoreCase(value);
    if (!kind || EnemyTypeName(*kind) != value) return value;
    auto config = EnemyConfigurations::CreateConfigFor(*kind);
    return config ? config->GetName() : value;
}

// The same exact-spelling test as in KindName, and the kind must also pass HasKind. Effects that
// remove enemies or edit the wave do nothing on nullopt, while the spawning effects hand it on to
// the host.
std::optional<EnemyType> Kind(const std::string& value) {
    auto kind = ParseEnemyTypeIgnoreCase(value);
    if (!kind || EnemyTypeName(*kind) != value || !HasKind(*kind)) return std::nullopt;
    return kind;
}

// An unknown status name is shown as written.
std::string StatusName(const std::string& value) {
    auto se = StatusEffectTypeFromName(value);
    return se ? StatusEffect::GetStatusEffectName(*se) : value;
}

// The yardstick for gold rewards. Without a host it is 0, and so are the amounts computed from it.
int Gold(const EventContext& ctx) {
    return ctx.host ? ctx.host->GoldRequiredForUpdate() : 0;
}
int Loot(const EventContext& ctx) {
    return ctx.host ? ctx.host->LootRequiredForUpdate() : 0;
}
// The XP between the previous level and the next one. The added 0.5 makes the later cast to int
// round instead of cut: thresholds of 100 and 250 give 150.5, which becomes 150, and a span of
// 149.6 also becomes 150.
float LevelSpan(const EventContext& ctx) {
    return ctx.host
               ? ctx.host->XPRequiredForLevelUp() - ctx.host->XPRequiredForPreviousLevel() + 0.5f
               : 0.0f;
}

// The amounts that do not depend on the Grusk's current holdings.
int GoldAmount(const Effect& e, const EventContext& ctx) {
    switch (e.typeAsEnum) {
        case T::GAIN_HALF_GOLD:
            // Integer division drops the half: a requirement of 75 gives 37.
            return Gold(ctx) / 2;
        case T::GAIN_FULL_GOLD:
            return Gold(ctx);
        case T::GAIN_FULL_GOLD_5:
            // The factor is 5.5: a requirement of 75 gives 412.5, cut to 412.
            return static_cast<int>(static_cast<float>(Gold(ctx)) * 5.5f);
        case T::LOSE_GOLD:
            // A flat amount, kept positive here; Apply turns the sign when it takes the gold.
            return IntOf(e.value);
        default:
            // Serves both percentage effects, gain and loss. The value is a fraction of the host's
            // requirement, not of the gold the Grusk carries: 0.25 of 75 is 18.75, cut to 18.
            return static_cast<int>(FloatOf(e.value) * static_cast<float>(Gold(ctx)));
    }
}

// GAIN_FULL_LOOT multiplies by a whole number, so a value of 2 with a requirement of 40 gives 80.
// The percentage effect reads the value as a fraction: 0.5 gives 20. In the first case a value
// that does not parse gives 0, not one full load.
int LootAmount(const Effect& e, const EventContext& ctx) {
    if (e.typeAsEnum == T::GAIN_FULL_LOOT) return Loot(ctx) * IntOf(e.value);
    return static_cast<int>(FloatOf(e.value) * static_cast<float>(Loot(ctx)));
}

// XP amounts for both Apply and Translated. The whole-level and half-level cases ignore the value
// and use the span of the current level; the others are driven by the value.
int XPAmount(const Effect& e, const EventContext& ctx) {
    const Monster* m = ctx.run.grusk;
    switch (e.typeAsEnum) {
        case T::GAIN_LEVEL:
            return static_cast<int>(LevelSpan(ctx));
        case T::GAIN_HALF_LEVEL:
            // LevelSpan already carries 0.5, and the second 0.5 is halved along with the rest: a
            // span of 150 gives 151 * 0.5 = 75.5, cut to 75.
            return static_cast<int>((LevelSpan(ctx) + 0.5f) * 0.5f);
        case T::GAIN_LEVEL_PERCENT:
            // A fraction of the whole threshold for the next level, not of the span between
            // levels: with thresholds of 100 and 250, a value of 0.5 gives 125 and not 75.
            return static_cast<int>(FloatOf(e.value) *
                                    (ctx.host ? ctx.host->XPRequiredForLevelUp() : 0.0f));
        default:
            // Each unit of the value is worth 10 XP plus the Grusk's bonus: a value of 3 with a
            // bonus of 2 gives 3 * 12 = 36. Without a Grusk the bonus is 0.
            return IntOf(e.value) * ((m ? m->GetXPBonus() : 0) + 10);
    }
}

// Hangs a status on the Grusk that stands for a wave bonus, tagged with the effect type as an
// integer. It does not touch WaveBonus: the callers set that themselves, and both steps are
// needed.
void AddWaveStatus(EventContext& ctx, T type, int value) {
    if (ctx.run.grusk)
        ctx.run.grusk->AddStatusEffect(
            std::make_unique<WaveStatusEffect>(static_cast<int>(type), value, *ctx.run.grusk));
}

}  // namespace

// Scales the value with the wave number. The multiplier never drops below 1, so early waves do not
// shrink the amount. With a factor of 0.2 and a value of 4, wave 3 gives 0.6, raised to 1, so 4;
// wave 12 gives 2.4 * 4 = 9.6, cut to 9. A factor of 0 or a missing run leaves the value unscaled.
int Effect::GetScaledIntValue(const EventContext& ctx) const {
    const int v = IntOf(value);
    if (wave_scale_factor == 0 || !ctx.run.values) return v;
    const float m =
        std::max(1.0f, wave_scale_factor * static_cast<float>(ctx.run.values->CurrentWave));
    return static_cast<int>(m * static_cast<float>(v));
}

// The same multiplier as the integer version, with the fraction kept: a factor of 0.2 in wave 12
// turns 0.5 into 1.2.
float Effect::GetScaledFloatValue(const EventContext& ctx) const {
    const float v = FloatOf(value);
    if (wave_scale_factor == 0 || !ctx.run.values) return v;
    return std::max(1.0f, wave_scale_factor * static_cast<float>(ctx.run.values->CurrentWave)) * v;
}

// Damage from an event cannot ask for the Grusk's last point of health: with 8 health a value of
// 20 becomes 7, and with 1 health it becomes 0 and DealDamage is not called. The return value is
// the capped amount, which Apply logs.
int DamagePlayer(EventContext& ctx, int value) {
    Monster* m = ctx.run.grusk;
    if (!m || value <= 0) return 0;
    const int d = std::min(value, std::max(0, m->Health_ACT - 1));
    if (d > 0) GruskRules::DealDamage(ctx.run, d, true, DamageType::Physical, 0, false);
    return d;
}

// Carries out one effect. It needs both the Grusk and the run values and does nothing if either is
// absent. Amounts come from the same helpers as in Translated, so a change to a formula belongs in
// the helper; changed in one switch only, the card would promise something else than the effect
// gives.
void Effect::Apply(EventContext& ctx) const {
    Monster* m = ctx.run.grusk;
    GameValues* run = ctx.run.values;
    if (!m || !run) return;
    WaveBonus& wave = run->wavebonus;
    switch (typeAsEnum) {
        case T::GAIN_HEALTH: {
            const int a = GetScaledIntValue(ctx);
            GruskRules::AddHealth(ctx.run, a);
            LogPlural(ctx, Color::Yellow, "combat_log_health_gain", a);
            break;
        }
        case T::GET_DAMAGED:
        case T::GET_DAMAGED_PERCENT: {
            const int d =
                typeAsEnum == T::GET_DAMAGED
                    ? GetScaledIntValue(ctx)
                    : static_cast<int>(FloatOf(value) * static_cast<float>(m->Health_MAX));
            // Logs what DamagePlayer returns, so the line can show less than the card: 7 instead
            // of 20 for a Grusk with 8 health.
            LogPlural(ctx, Color::Red, "combat_log_get_damage", DamagePlayer(ctx, d));
            break;
        }
        case T::GAIN_MAX_HP: {
            const int a = GetScaledIntValue(ctx);
            // A lasting gain: the base maximum rises together with the current maximum, and the
            // health itself rises by the same amount. Compare WAVE_BONUS_EXTRA_MAX_HP, which
            // leaves the base alone.
            m->Health_MAX += a;
            m->Health_BASE_MAX += a;
            m->Health_ACT += a;
            LogPlural(ctx, Color::Red, "combat_log_max_health_gain", a);
            break;
        }
        case T::WAVE_BONUS_EXTRA_DAMAGE: {
            const int a = GetScaledIntValue(ctx);
            // Adds up when several events give it, unlike the flags below, which are simply set.
            // The status carries the amount of this one effect, not the sum.
            wave.extra_damage += a;
            AddWaveStatus(ctx, typeAsEnum, a);
            break;
        }
        // This and the other yes-or-no bonuses follow one pattern: set the flag in the wave bonus,
        // then add the status with a value of 0, as there is no amount to carry.
        case T::WAVE_BONUS_CURSED:
            wave.cursed = true;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        case T::WAVE_BONUS_ALLY_SPIDER:
            wave.allied_spider = true;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        case T::WAVE_BONUS_BLESSED:
            wave.blessed = true;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        case T::WAVE_BONUS_SURPRISED:
            wave.surprised = true;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        case T::WAVE_BONUS_NO_FLIGHT:
            wave.no_flight = true;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        case T::WAVE_BONUS_EXTRA_MAX_HP: {
            const int a = GetScaledIntValue(ctx);
            // Raises the maximum for the wave only: the base stays as it is and the current health
            // is not refilled. The sum kept in wave.max_hp records how much of the maximum is owed
            // to the wave.
            m->Health_MAX += a;
            wave.max_hp += a;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        }
        case T::WAVE_BONUS_ALLY_DOG:
            wave.allied_dog = true;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        case T::WAVE_BONUS_UNHOLY_RITUAL:
            wave.unholy_ritual = true;
            AddWaveStatus(ctx, typeAsEnum, 0);
            break;
        case T::WAVE_BONUS_POTION_POTENCY:
            // Adds to what earlier events gave. It gets a log line in place of a status.
            wave.potion_potency += IntOf(value);
            Log(ctx, i18n::GetByProperty("combat_log_potion_potency"));
            break;
        case T::PROLONG_WAVE:
            // Assigned, not added: a second prolonging effect replaces the first.
            wave.longer_wave = IntOf(value);
            Log(ctx, i18n::GetByProperty("combat_log_prolonged_wave"));
            break;
        case T::GAIN_HALF_GOLD:
        case T::GAIN_FULL_GOLD:
        case T::GAIN_GOLD_PERCENT:
        case T::GAIN_FULL_GOLD_5: {
            // The log shows the amount handed to AddGold, before the rules there apply their
            // percentages.
            const int g = GoldAmount(*this, ctx);
            GruskRules::AddGold(ctx.run, g);
            LogPlural(ctx, Color::Yellow, "combat_log_gold_gain", g);
            break;
        }
        case T::LOSE_GOLD:
        case T::LOSE_GOLD_PERCENT: {
            const int g = GoldAmount(*this, ctx);
            // GoldAmount gives a positive figure for losses; the minus sign is set here and the
            // log keeps the positive one.
            GruskRules::AddGold(ctx.run, -g);
            LogPlural(ctx, Color::Yellow, "combat_log_lost_gold", g);
            break;
        }
        case T::LOSE_ALL_GOLD:
            // Logged before the purse is cleared, otherwise the line would report 0. The loot and
            // armour cases below keep the same order.
            LogPlural(ctx, Color::Yellow, "combat_log_lost_gold", m->Gold);
            m->Gold = 0;
            break;
        case T::GAIN_FULL_LOOT:
        case T::GAIN_LOOT_PERCENT: {
            const int l = LootAmount(*this, ctx);
            GruskRules::AddLoot(ctx.run, l);
            LogPlural(ctx, Color::Brown, "combat_log_loot_gain", l);
            break;
        }
        case T::LOSE_ALL_LOOT:
            LogPlural(ctx, Color::Yellow, "combat_log_lost_loot", m->LootValue);
            m->LootValue = 0;
            break;
        case T::GAIN_LEVEL:
        case T::GAIN_HALF_LEVEL:
        case T::GAIN_LEVEL_PERCENT:
        case T::GAIN_ENEMY_XP: {
            const int x = XPAmount(*this, ctx);
            GruskRules::AddXP(ctx.run, x);
            // Only the colour of the line differs: blue for whole and half levels, orange for the
            // other two.
            const bool blue = typeAsEnum == T::GAIN_LEVEL || typeAsEnum == T::GAIN_HALF_LEVEL;
            LogPlural(ctx, blue ? Color::Blue : Color::Orange, "combat_log_xp_gain", x);
            break;
        }
        case T::CONVERT_GOLD_TO_XP: {
            // The gold is read once and kept, because both the XP and the two log lines need the
            // figure after the purse is empty. The rate is one XP for one gold, through the
            // Monster's own methods and not through GruskRules.
            const int u = m->Gold;
            m->AddGold(-u);
            m->AddXP(u);
            LogPlural(ctx, Color::Yellow, "combat_log_lost_gold", u);
            LogPlural(ctx, Color::Orange, "combat_log_xp_gain", u);
            break;
        }
        case T::LOSE_ALL_ARMOR:
            LogPlural(ctx, Color::Yellow, "combat_log_lost_armor", m->Armor_ACT);
            m->Armor_ACT = 0;
            break;
        case T::GAIN_MAX_ARMOR: {
            const int a = GetScaledIntValue(ctx);
            // The base must change before the recalculation, so that the new maximum is worked out
            // from it.
            m->Armor_BASE += a;
            m->CalculateMaxmiumArmorAndDamage();
            LogPlural(ctx, Color::Yellow, "combat_log_max_armor_gain", a);
            break;
        }
        case T::GAIN_ARMOR: {
            const int a = GetScaledIntValue(ctx);
            GruskRules::AddArmor(ctx.run, a, false);
            LogPlural(ctx, Color::Gray, "combat_log_armor_gain", a);
            break;
        }
        case T::GAIN_WEAPON_TILE_DAMAGE: {
            const int a = GetScaledIntValue(ctx);
            m->EventWeaponDamageBonus += a;
            LogPlural(ctx, Color::Yellow, "combat_log_increased_weapon_damage", a);
            break;
        }
        case T::INCREASE_SKILL:
            // HasSkill comes first, so a skill the Grusk lacks is not handed to IncreaseSkill. The
            // line is written only when the increase succeeded.
            if (m->HasSkill(std::string_view(value)) && m->IncreaseSkill(value))
                LogNamed(ctx, "combat_log_increase_skill", value);
            break;
        case T::LOSE_ITEM_WITH_IDENTIFIER:
            // The maxima are worked out again because the item is no longer there to count towards
            // them. The returned item is still read for its name; if no item matches, nothing is
            // changed or logged.
            if (Item* item = m->RemoveItemWithIdentifier(value)) {
                m->CalculateMaxmiumArmorAndDamage();
                LogNamed(ctx, "combat_log_lost_item", item->GetCurrentName());
            }
            break;
        case T::GAIN_STATUS_EFFECT:
            // HighRisk and WaveStatusEffect cannot be given by an event value. A wave status needs
            // a type, a value and its owner, which AddWaveStatus supplies. Unknown names are
            // passed over.
            if (auto se = StatusEffectTypeFromName(value);
                se && *se != StatusEffectType::HighRisk &&
                *se != StatusEffectType::WaveStatusEffect)
                m->AddStatusEffect(*se);
            break;
        case T::LOSE_STATUS_EFFECT:
            // For a known status the line is written whether or not the Grusk had it.
            if (auto se = StatusEffectTypeFromName(value)) {
                m->RemoveStatusEffects(*se);
                LogNamed(ctx, "combat_log_remove_status_effect", StatusName(value));
            }
            break;
        case T::GAIN_COLLECTIBLE:
        case T::LOSE_COLLECTIBLE: {
            // Gain and loss share one path and differ only in this sign. Names other than the two
            // below change nothing, and the card shows the unknown-effect text for them.
            const int step = typeAsEnum == T::GAIN_COLLECTIBLE ? 1 : -1;
            if (value == "Explosives") {
                m->NumberOfConsumableExplosives += step;
                Log(ctx, i18n::GetByProperty(step > 0 ? "combat_log_explosives_gained"
                                                      : "combat_log_explosives_lost"));
            } else if (value == "EmergencyPotion") {
                m->NumberOfConsumableHealthPotions += step;
                Log(ctx, i18n::GetByProperty(step > 0 ? "combat_log_emergency_potion_gained"
                                                      : "combat_log_emergency_potion_lost"));
            }
            break;
        }
        case T::SPAWN_MAGIC_SWORD:
            if (ctx.host) ctx.host->SpawnMagicSwords(IntOf(value));
            LogPlural(ctx, Color::Orange, "combat_log_magic_swords_spawn", IntOf(value));
            break;
        case T::SPAWN_4_ENEMIES:
        case T::SPAWN_8_ENEMIES:
        case T::SPAWN_ENEMY:
        case T::SPAWN_2_STRONG_ENEMIES: {
            // The number comes from the effect type; the value only names the kind.
            const int n = typeAsEnum == T::SPAWN_4_ENEMIES   ? 4
                          : typeAsEnum == T::SPAWN_8_ENEMIES ? 8
                          : typeAsEnum == T::SPAWN_ENEMY     ? 1
                                                             : 2;
            if (ctx.host)
                ctx.host->SpawnEnemies(n, value == RANDOM_ENEMY_KEY ? std::nullopt : Kind(value),
                                       typeAsEnum == T::SPAWN_2_STRONG_ENEMIES);
            break;
        }
        case T::SPAWN_BIG_ENEMY:
            if (!ctx.host) break;
            // With the random key the big enemy is exchanged for four random ones of ordinary
            // strength. In the other case the value is not passed on, which is why Translated
            // names BigDemon by itself.
            if (value == RANDOM_ENEMY_KEY)
                ctx.host->SpawnEnemies(4, std::nullopt, false);
            else
                ctx.host->SpawnBigEnemy();
            break;
        case T::REMOVE_ENEMIES:
            if (auto kind = Kind(value); kind && ctx.host) ctx.host->RemoveEnemies(*kind);
            break;
        case T::REMOVE_FROM_WAVE:
            if (auto kind = Kind(value)) {
                // Erases the first entry of the kind only; a kind that is not in the wave is left
                // at that, since erasing at end() would be undefined.
                auto it = std::find(run->currentWave.begin(), run->currentWave.end(), *kind);
                if (it != run->currentWave.end()) run->currentWave.erase(it);
            }
            break;
        case T::ADD_ENEMY_TO_WAVE:
            // Added only if the wave does not have the kind yet, so this effect creates no
            // duplicate entries.
            if (auto kind = Kind(value);
                kind && std::find(run->currentWave.begin(), run->currentWave.end(), *kind) ==
                            run->currentWave.end())
                run->currentWave.push_back(*kind);
            break;
        case T::STORE_TENTACLES:
            if (ctx.host) ctx.host->StoreAndSaveTentacles();
            break;
        case T::LOSE_ALL_TENTACLES:
            // No line is written when there were no tentacles to lose.
            if (run->EarnedTentacles >= 1) {
                run->EarnedTentacles = 0;
                Log(ctx, i18n::GetByProperty("combat_log_lost_all_tentacles"));
            }
            break;
        case T::UNLOCK_FEATURE:
            // Shown only if UnlockAFeature reports success; the checks run left to right, so the
            // host is asked last.
            if (ctx.run.unlockables && ctx.run.unlockables->UnlockAFeature(value) && ctx.host)
                ctx.host->ShowUnlock(value);
            break;
        case T::SET_FLAG:
        case T::UNSET_FLAG:
            if (ctx.prefs) {
                // A cleared flag is stored as 0, its key is not deleted. Saving at once keeps the
                // flag even if the run is not finished.
                ctx.prefs->SetInt(kFlagPrefix + value, typeAsEnum == T::SET_FLAG ? 1 : 0);
                ctx.prefs->Save();
            }
            break;
        // These steer the events themselves and change nothing on the Grusk or the run, so Apply
        // leaves them alone.
        case T::REMOVE_EVENT:
        case T::GO_BACK_TO_EVENT_INSTEAD_OF_CLOSE:
        case T::GO_TO_EVENT:
            break;
    }
}

// Builds the card's line without changing anything. Unlike Apply it also works without a Grusk,
// using 0 for what would be read from it. The figures are those of the moment, so a later change
// of wave or holdings can alter them.
std::string Effect::Translated(const EventContext& ctx) const {
    const Monster* m = ctx.run.grusk;
    switch (typeAsEnum) {
        case T::GAIN_HEALTH: {
            const int a = GetScaledIntValue(ctx);
            // A negative amount is worded as a loss with its sign turned: -5 reads as losing 5.
            // Zero takes the loss wording too.
            return a <= 0 ? Plural("events_effect_lose_health", -a)
                          : Plural("events_effect_gain_health", a);
        }
        case T::GET_DAMAGED:
            return Plural("events_effect_get_damaged", GetScaledIntValue(ctx));
        case T::GET_DAMAGED_PERCENT:
            // Shows the full share, without the cap that DamagePlayer applies.
            return Plural(
                "events_effect_get_damaged",
                static_cast<int>(FloatOf(value) * static_cast<float>(m ? m->Health_MAX : 0)));
        case T::GAIN_MAX_HP: {
            const int a = GetScaledIntValue(ctx);
            return a <= 0 ? Plural("events_effect_lose_max_hp", -a)
                          : Plural("events_effect_gain_max_hp", a);
        }
        case T::WAVE_BONUS_EXTRA_DAMAGE: {
            const int a = GetScaledIntValue(ctx);
            // The sign is taken from the unscaled value and the figure from the scaled one. They
            // agree because the multiplier is at least 1: -3 in a wave that doubles it reads as 6
            // under the negative wording.
            return IntOf(value) <= 0 ? Plural("events_wave_effect_extra_negative_damage", -a)
                                     : Plural("events_wave_effect_extra_damage", a);
        }
        case T::WAVE_BONUS_CURSED:
            return i18n::GetByProperty("events_effect_get_cursed");
        case T::WAVE_BONUS_ALLY_SPIDER:
            return i18n::GetByProperty("events_effect_gain_ally_spider");
        case T::WAVE_BONUS_BLESSED:
            return i18n::GetByProperty("events_effect_get_blessed");
        case T::WAVE_BONUS_SURPRISED:
            return i18n::GetByProperty("events_effect_get_surprised");
        case T::WAVE_BONUS_NO_FLIGHT:
            return i18n::GetByProperty("events_effect_no_flight");
        case T::WAVE_BONUS_EXTRA_MAX_HP:
            return Plural("events_wave_effect_extra_max_hp", GetScaledIntValue(ctx));
        case T::WAVE_BONUS_ALLY_DOG:
            return i18n::GetByProperty("events_effect_gain_ally_dog");
        case T::WAVE_BONUS_UNHOLY_RITUAL:
            return i18n::GetByProperty("events_wave_effect_unholy_ritual");
        case T::WAVE_BONUS_POTION_POTENCY:
            return Plural("events_wave_effect_potion_potency", IntOf(value));
        case T::PROLONG_WAVE:
            return Plural("events_effect_prolong_wave", IntOf(value), "G");
        case T::GAIN_HALF_GOLD:
        case T::GAIN_FULL_GOLD:
        case T::GAIN_GOLD_PERCENT:
            return Plural("events_effect_get_gold", GoldAmount(*this, ctx));
        case T::GAIN_FULL_GOLD_5:
            // Deliberately without a figure, unlike the other gold gains.
            return i18n::GetByProperty("events_effect_gain_a_lot_of_gold");
        case T::LOSE_GOLD:
        case T::LOSE_GOLD_PERCENT:
            return Plural("events_effect_lose_gold", GoldAmount(*this, ctx), "G");
        case T::LOSE_ALL_GOLD:
            return i18n::GetByProperty("events_effect_lose_all_gold");
        case T::GAIN_FULL_LOOT:
        case T::GAIN_LOOT_PERCENT:
            return Plural("events_wave_effect_gain_full_loot", LootAmount(*this, ctx));
        case T::LOSE_ALL_LOOT:
            return i18n::GetByProperty("events_effect_lose_all_loot");
        case T::GAIN_LEVEL:
            // Here the value only feeds the wording; the XP itself comes from XPAmount, which does
            // not read it for whole and half levels.
            return Plural("events_wave_effect_gain_full_level", IntOf(value));
        case T::GAIN_HALF_LEVEL:
            return Plural("events_wave_effect_gain_half_level", IntOf(value));
        case T::GAIN_LEVEL_PERCENT:
        case T::GAIN_ENEMY_XP:
            return Plural("events_wave_effect_gain_xp", XPAmount(*this, ctx));
        case T::CONVERT_GOLD_TO_XP:
            // All the gold goes, so the figure is the purse as it stands now.
            return Plural("events_wave_effect_convert_gold_to_xp", m ? m->Gold : 0, "G");
        case T::LOSE_ALL_ARMOR:
            return i18n::GetByProperty("events_effect_lose_all_armor");
        case T::GAIN_MAX_ARMOR:
            return Plural("events_effect_gain_max_armor", GetScaledIntValue(ctx));
        case T::GAIN_ARMOR:
            return Plural("events_effect_gain_armor", GetScaledIntValue(ctx), "G");
        case T::GAIN_WEAPON_TILE_DAMAGE:
            return Plural("events_effect_increase_weapon_tile_damage", GetScaledIntValue(ctx), "G");
        case T::INCREASE_SKILL:
            return Named("events_effect_increase_skill", value);
        case T::LOSE_ITEM_WITH_IDENTIFIER:
            return i18n::GetByProperty("events_effect_lose_item");
        case T::GAIN_STATUS_EFFECT:
            return Named("events_wave_effect_gain_status_effect", StatusName(value));
        case T::LOSE_STATUS_EFFECT:
            return Named("events_wave_effect_lose_status_effect", StatusName(value));
        case T::GAIN_COLLECTIBLE:
            if (value == "Explosives")
                return Named("events_effect_get_consumable",
                             i18n::GetByProperty("consumable_explosive_title"));
            if (value == "EmergencyPotion")
                return Named("events_effect_get_consumable",
                             i18n::GetByProperty("consumable_potion_title"));
            return i18n::GetByProperty("events_unknown_effect");
        case T::LOSE_COLLECTIBLE:
            if (value == "Explosives") return Plural("events_effect_lose_explosives", 1, "G");
            if (value == "EmergencyPotion")
                return Plural("events_effect_lose_emergency_potion", 1, "G");
            return i18n::GetByProperty("events_unknown_effect");
        case T::SPAWN_MAGIC_SWORD:
            return Plural("events_effect_spawn_magic_swords", IntOf(value), "G");
        case T::SPAWN_4_ENEMIES:
        case T::SPAWN_ENEMY: {
            const int n = typeAsEnum == T::SPAWN_4_ENEMIES ? 4 : 1;
            if (value == RANDOM_ENEMY_KEY)
                return Plural("events_effect_spawn_random_enemies", n, "G");
            // The plural form is chosen by number first and still holds a placeholder, which then
            // takes the kind's name.
            return i18n::Replace(Plural("events_effect_spawn_enemies", n, "G"), KindName(value));
        }
        case T::SPAWN_8_ENEMIES:
            return i18n::Replace(Plural("events_effect_spawn_enemies", 8, "G"), KindName(value));
        case T::SPAWN_2_STRONG_ENEMIES:
            // Strong enemies of the wave's own kinds, when the value asks for any.
            if (value == RANDOM_ENEMY_KEY)
                return Plural("events_effect_spawn_strong_random_enemies", 2, "G");
            return i18n::Replace(Plural("events_effect_spawn_strong_enemies", 2, "G"),
                                 KindName(value));
        case T::SPAWN_BIG_ENEMY:
            // Mirrors Apply: the random key means four random enemies, anything else the one big
            // demon.
            if (value == RANDOM_ENEMY_KEY)
                return Plural("events_effect_spawn_random_enemies", 4, "G");
            return i18n::Replace(Plural("events_effect_spawn_enemies", 1, "G"),
                                 KindName("BigDemon"));
        case T::REMOVE_ENEMIES:
            return Named("events_effect_remove_enemies", KindName(value));
        case T::REMOVE_FROM_WAVE:
            return Named("events_effect_remove_from_wave", KindName(value));
        case T::ADD_ENEMY_TO_WAVE:
            return Named("events_effect_add_to_wave", KindName(value));
        case T::STORE_TENTACLES:
            return i18n::GetByProperty("events_effect_store_all_tentacles");
        case T::LOSE_ALL_TENTACLES:
            return i18n::GetByProperty("events_effect_lose_all_tentacles");
        case T::UNLOCK_FEATURE: {
            // The feature's own name is used when it can be looked up, otherwise the raw value.
            const Unlockables::Unlockable* f =
                ctx.run.unlockables ? ctx.run.unlockables->GetUnlockableFeature(value) : nullptr;
            return Named("events_effect_unlock_feature", f ? f->name() : value);
        }
        case T::SET_FLAG:
        case T::UNSET_FLAG:
        case T::GO_BACK_TO_EVENT_INSTEAD_OF_CLOSE:
        case T::GO_TO_EVENT:
            // An empty text: these effects have no wording of their own for the card.
            return {};
        case T::REMOVE_EVENT:
            break;
    }
    // Reached by REMOVE_EVENT and by a type that matches no case.
    return i18n::GetByProperty("events_unknown_effect");
}

}  // namespace grusk::Events
