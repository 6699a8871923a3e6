/*
 * Works out what a drawn chain does to its enemies and reports it as events. ReadDamageInputs and
 * ComputeDamage turn the tiles into one damage figure, and ReadAttackValues takes a snapshot of
 * the Grusk's bonuses and the tank state. AttackChainEnemy then takes the shared TurnResolution,
 * adjusts that figure for one enemy, applies it and returns true only for a kill. CheckImpaling
 * must have seen an enemy and the one before it in the chain before that enemy is attacked, since
 * the attack only looks it up in the impaled list. Health eaten and leeched is merely summed here,
 * and HandleKilledEnemies passes the collected dead on.
 */
#include "turn/ChainAttack.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/EffectPrefab.h"
#include "core/Immunity.h"
#include "core/WaveBonus.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffect.h"
#include "enemies/EnemyKindTable.h"
#include "engine/core/Random.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "player/StatusEffect.h"
#include "progression/Achievements.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/Kills.h"
#include "turn/TurnContext.h"
#include "turn/TurnFlow.h"

namespace grusk {

namespace {

using Color = CombatLog::Color;
using TextType = CombatLog::TextType;

// Gold that the pickpocket's fingers find on every enemy the chain hurts and leaves alive.
constexpr int kPickpocketGold = 10;
// Rounds towards zero, so fractions of a bonus are lost: 2.9 becomes 2 and -2.9 becomes -2.
int Trunc(float v) {
    return static_cast<int>(v);
}

// The text floats at the enemy's own row and column. `field` is a view, so callers pass literals
// or strings that outlive the event.
void Text(TurnContext& turn, const Enemy& e, ev::PaletteColor color, std::string_view field,
          int number = 0) {
    Emit(turn.events, ev::BoardText{static_cast<float>(e.Row), static_cast<float>(e.Column), color,
                                    field, number, false});
}

// A line naming the enemy, the name in `nameColor`.
void Named(TurnContext& turn, std::string_view field, const Enemy& e,
           TextType type = TextType::PlayerSkill, Color nameColor = Color::Red) {
    Emit(turn.events, ev::LogText{type, field, LogNameField(e), nameColor});
}

// A plural line naming the enemy, the number in red.
void NamedPlural(TurnContext& turn, std::string_view field, const Enemy& e, int number,
                 TextType type = TextType::PlayerSkill) {
    Emit(turn.events, ev::LogLine{type, field, number, Color::Red, LogNameField(e), Color::Red});
}

// A plural line that names no enemy; it belongs to the attack line logged before it, so the order
// of the log calls matters.
void Plural(TurnContext& turn, std::string_view field, int number, Color color = Color::Red) {
    Emit(turn.events, ev::LogLine{TextType::PlayerSkill, field, number, color});
}

void Earn(TurnContext& turn, std::string_view code) {
    Emit(turn.events, ev::AchievementEarned{code});
}

// The Grusk's skills react to an enemy that the chain hurt and left alive: the pickpocket
// lifts some gold off it.
void GruskDamagedEnemy(TurnContext& turn, const Enemy& e) {
    if (!turn.grusk || !turn.grusk->HasSkill(Skill::SkillType::Pickpocketing)) return;
    Text(turn, e, ev::PaletteColor::GoldBonus, "floating_pickpocket", kPickpocketGold);
    if (turn.values) GruskRules::AddGold(turn, kPickpocketGold);
}

// A hit that strikes the Grusk back; a deadly one only records the cause, the game over
// comes at the end of the turn.
void StrikeBack(TurnContext& turn, int damage, DamageType type, const char* cause) {
    if (!turn.values) return;
    if (GruskRules::DealDamage(turn, damage, true, type, 0, false))
        turn.values->causeOfDeath = cause;
}

}  // namespace

// The translation field of an enemy's name. Log events carry field names as views, so the
// composed names of every kind are made once and kept for the program's life.
std::string_view LogNameField(const Enemy& enemy) {
    // Built on the first call and never changed afterwards, so views into these strings stay
    // valid. A kind that isn't found keeps an empty string, which yields an empty view.
    static const std::array<std::string, kEnemyTypeCount> fields = [] {
        std::array<std::string, kEnemyTypeCount> out;
        for (int i = 0; i < kEnemyTypeCount; ++i)
            if (const auto* kind = EnemyConfigurations::FindEnemyKind(static_cast<EnemyType>(i)))
                out[static_cast<size_t>(i)] =
                    "enemy_" + std::string(kind->translationKey) + "_name";
        return out;
    }();
    // The kind is used as an index, so a value outside the table gives an empty view instead of a
    // read past the array.
    const int i = static_cast<int>(enemy.TypeOfEnemy);
    return i >= 0 && i < kEnemyTypeCount ? std::string_view(fields[static_cast<size_t>(i)])
                                         : std::string_view();
}

// A chain of one tile passes, as it does in IsHackingChain. A null entry fails both tests,
// although ComputeDamage skips such entries when it adds up the damage.
bool IsSlashingChain(const std::vector<Shape*>& chain) {
    if (chain.empty() || !chain.front()) return false;
    const int row = chain.front()->Row;
    return std::all_of(chain.begin(), chain.end(),
                       [row](const Shape* s) { return s && s->Row == row; });
}

// Each later tile is compared with the first, not with the one before it: rows 5, 3, 4 in one
// column pass, rows 5, 5 or 5, 6 do not.
bool IsHackingChain(const std::vector<Shape*>& chain) {
    if (chain.empty() || !chain.front()) return false;
    const Shape* first = chain.front();
    for (size_t i = 1; i < chain.size(); ++i)
        if (!chain[i] || chain[i]->Column != first->Column || chain[i]->Row >= first->Row)
            return false;
    return true;
}

// Copies the figures so that ComputeDamage depends on nothing but its arguments. Without run
// values the wave's extra damage and the bonus for the next attack stay 0.
DamageInputs ReadDamageInputs(const RunContext& run) {
    DamageInputs in;
    if (!run.grusk) return in;
    const Monster& m = *run.grusk;
    in.weaponTileDamage = m.GetWeaponTileDamage();
    in.baseDamage = m.Damage_ACT;
    in.waveExtraDamage = run.values ? run.values->wavebonus.extra_damage : 0;
    in.rageBonus = m.GetRageBonus();
    in.speedBonus = m.GetSpeedBonus();
    in.bonusForNextAttack = run.values ? run.values->BonusDamageForNextAttack : 0;
    in.slashingBonus = m.GetSlashingBonus();
    in.hackingBonus = m.GetHackingBonus();
    in.martialArtsFactor = m.GetMartialArtsFactor();
    in.possessed = m.HasStatusEffect(StatusEffectType::Possessed);
    return in;
}

// One pass in chain order, then the bonuses for the chain's form. With a weapon damage of 3, base
// damage 2 and rage 1, the chain sword, sword, enemy, enemy runs 3, 6, then 6 + 2 + 1 = 9 at the
// first enemy and 10 at the second. If nothing else applies, each enemy is hit for 10.
DamageSummary ComputeDamage(const std::vector<Shape*>& objects, bool includeSpeedBonus,
                            const DamageInputs& in) {
    DamageSummary out;
    const int W = in.weaponTileDamage, R = in.rageBonus;
    int d = 0, swords = 0;
    bool enemySeen = false, onlyEnemies = true;
    for (const Shape* s : objects) {
        if (!s) continue;
        if (s->Type == TileType::Sword) {
            d += W;
            ++swords;
        } else if (s->Type == TileType::SwordMagic) {
            // A magic sword weighs as much as five plain ones in damage but is still one sword in
            // the count for the speed bonus.
            d += 5 * W;
            ++swords;
        } else if (s->Type == TileType::Enemy && !enemySeen) {
            // The Grusk's own blow lands once, at the first enemy.
            d = std::max(0, d + in.baseDamage + in.waveExtraDamage);
            // The floor of 0 above applies once, at this first enemy. Swords drawn later add their
            // full damage on top, so the order of the tiles matters when the Grusk's own damage is
            // negative.
            enemySeen = true;
        }
        if (s->Type != TileType::Enemy) onlyEnemies = false;
        // Rage counts per enemy, unlike the Grusk's blow, and it is added after the floor, so it
        // is not used up by a negative base.
        if (s->Type == TileType::Enemy && R > 0) d += R;
    }
    // The form of the chain matters only when it holds an enemy; a chain of swords alone gets none
    // of these three bonuses.
    if (enemySeen) {
        if (IsSlashingChain(objects)) {
            d += in.slashingBonus;
            out.Slashing = in.slashingBonus > 0;
        }
        if (IsHackingChain(objects)) {
            d += in.hackingBonus;
            out.Hacking = in.hackingBonus > 0;
        }
        // Martial arts reward a chain without any weapon or other tile. The bonus is a share of
        // the weapon damage: a factor of 0.5 on a weapon damage of 5 adds 2. The flag stays off
        // when that rounds to 0.
        if (onlyEnemies) {
            const int t = Trunc(in.martialArtsFactor * static_cast<float>(W));
            d += t;
            out.MartialArts = t > 0;
        }
    }
    // The bonus needs at least five swords, and the caller can leave it out. It is kept apart for
    // the log but is also part of the total below.
    out.SpeedBonus = includeSpeedBonus && swords >= 5 ? in.speedBonus : 0;
    // A chain with neither sword nor enemy is no attack, so a stored bonus for the next attack
    // must not give it damage.
    const int total = swords == 0 && !enemySeen ? 0 : out.SpeedBonus + in.bonusForNextAttack + d;
    // The demon's share is the difference to the unscaled total, so Damage already contains it: a
    // total of 7 at a factor of 1.5 would give a Damage of 10 and a share of 3.
    if (in.possessed) {
        out.Damage = Trunc(Possessed::DamageFactor * static_cast<float>(total));
        out.Demon = out.Damage - total;
    } else {
        out.Damage = total;
    }
    return out;
}

AttackValues ReadAttackValues(const TurnContext& turn) {
    AttackValues v;
    // The tank flag comes from the board, so it is read before the return for a missing Grusk. It
    // is not read again during the attack: a tank that dies early in the chain still shields the
    // enemies after it.
    v.tank = BoardRules::IsThereATank(turn.board->shapes);
    if (!turn.grusk) return v;
    const Monster& m = *turn.grusk;
    // Item stats are summed first and rounded afterwards, so two items of 0.5 make 1 and not 0.
    auto items = [&m](ItemStat stat) { return Trunc(m.SumOfItems(stat)); };
    v.impalingBonus = items(ItemStat::ImpalingBonus);
    v.criticalChance = m.GetCriticalHitChance();
    v.criticalFactor = m.GetCriticalHitDamageFactor();
    v.bleedingWounds = items(ItemStat::BleedingWoundAmount);
    v.carnivoreLevel = m.GetCarnivoreLevel();
    v.splashDamage = items(ItemStat::SplashDamage);
    v.weaponPoison = m.GetPoisonDamage();
    v.lifeLeech = items(ItemStat::LifeLeech);
    v.stunChance = items(ItemStat::StunChance);
    v.crippleValue = items(ItemStat::CrippleAmount);
    v.bottomRowDamage = items(ItemStat::AdditionalBottomRowDamage);
    v.armorPiercing = m.GetArmorPiercing();
    v.armorDamage = items(ItemStat::DamageArmorValue);
    v.extraDiamondChance = m.GetExtraDiamondChance();
    v.scavengerLevel = m.GetScavengerLevel();
    return v;
}

// The factors multiply: a tentacle chance of 0.1 with high risk in wave 2 and none earned yet
// becomes 0.1 * 1.2 * 0.5 * 2 = 0.12. The curse sets it to 0 after these steps, so none of them
// can bring it back. An extra diamond chance of 50 makes 0.1 into 0.15, which a curse halves to
// 0.075.
DropChances GetDropChances(const Enemy& enemy, float highRiskBonus, bool cursed,
                           float extraDiamondChance, int currentWave, int earnedTentacles) {
    DropChances c;
    c.chest = enemy.GetChanceOfChest();
    if (cursed) c.chest *= 0.5f;
    c.tentacle = enemy.GetChanceOfTentacle();
    if (highRiskBonus > 0) c.tentacle *= 1.2f;
    if (currentWave < 3) c.tentacle *= 0.5f;
    // The first tentacle of a Vigrun comes sooner.
    if (earnedTentacles == 0) c.tentacle *= 2.0f;
    if (cursed) c.tentacle = 0;
    c.diamond = enemy.GetChanceOfDiamond() * (1.0f + extraDiamondChance / 100.0f);
    if (cursed) c.diamond *= 0.5f;
    return c;
}

// --- the attack on one enemy -----------------------------------------------------------------

bool AttackChainEnemy(TurnContext& turn, TurnResolution& r, Enemy& enemy) {
    // The steps build on each other: flat changes to the damage, the critical hit, the blow
    // itself, the enemy's answer, leech, and only then the split between survivor and dead. Both
    // ways out that return false clear MarkedForDeletion, so the enemy is no longer marked to go
    // with the chain.
    const AttackValues& v = r.attack.values;
    // One generator serves the critical, stun and poison draws, so reordering, adding or skipping
    // a draw shifts the results of those that follow.
    eng::Random& rng = *turn.random;

    // A tank takes the blows meant for the others: they stay untouched.
    if (v.tank && !enemy.HasSkill(SpecialEnemySkills::Tank)) {
        enemy.MarkedForDeletion = false;
        Text(turn, enemy, ev::PaletteColor::ArmorBonus, "floating_protected");
        return false;
    }
    r.hitAnEnemy = true;
    const int base = r.damage.Damage;
    Named(turn, "combat_log_enemy_attacked", enemy);
    Plural(turn, "combat_log_base_damage", base);

    int d = base;
    // Set once the damage has been adjusted for this enemy. The final figure is logged only then,
    // because otherwise it equals the base damage already in the log.
    bool changed = false;
    const int chainEnemies = static_cast<int>(r.chainEnemies.size());
    // Past the check above, the enemy must be a tank when the flag is set. It takes one blow for
    // each enemy in the chain: a base of 6 with three enemies makes 18, of which the log shows the
    // extra 12.
    if (v.tank && chainEnemies > 1) {
        d = base * chainEnemies;
        Plural(turn, "combat_log_tanking", base * (chainEnemies - 1));
        changed = true;
    }
    if (enemy.CanBeDamagedBySneakAttack() && turn.grusk) {
        const int bonus = turn.grusk->GetSneakAttackDamageBonus();
        d += bonus;
        if (bonus > 0) {
            Text(turn, enemy, ev::PaletteColor::SneakAttack, "floating_sneak_attack");
            Plural(turn, "combat_log_sneak_attack", bonus);
            changed = true;
        }
    }
    // Rows count from the bottom, so row 0 is the lowest.
    if (v.bottomRowDamage > 0 && enemy.Row == 0) {
        d += v.bottomRowDamage;
        Plural(turn, "combat_log_bottom_row_damage", v.bottomRowDamage);
        changed = true;
    }
    if (v.splashDamage > 0) {
        // Splash grows with the chained enemies beside this one: two of them at a splash damage of
        // 3 add 6. Enemies outside the chain add nothing.
        const int n = CountChainedNeighbours(turn.board->shapes, r.totalMatches, enemy);
        if (n > 0) {
            Text(turn, enemy, ev::PaletteColor::SplashDamage, "floating_splash_damage");
            d += n * v.splashDamage;
            Plural(turn, "combat_log_splash_damage", n * v.splashDamage);
            changed = true;
        }
    }
    bool shieldWalled = false;
    // The wall needs the skill on both this enemy and a neighbour. Each such neighbour takes off
    // one point, and the floor of 0 keeps a weak blow from turning negative. Impaling and critical
    // damage come later and are not reduced: 2 damage against three neighbours falls to 0, and an
    // impaling bonus of 4 then makes it 4.
    if (enemy.HasSkill(SpecialEnemySkills::ShieldWall)) {
        const int n = BoardRules::GetNumberOfEnemiesWithSkillAdjacentTo(
            turn.board->shapes, enemy.Column, enemy.Row, SpecialEnemySkills::ShieldWall);
        if (n >= 1) {
            Emit(turn.events, ev::EffectShown{EffectPrefab::ArmorGiven, &enemy, enemy.Row,
                                              enemy.Column, 1.5f, false});
            Text(turn, enemy, ev::PaletteColor::ArmorBonus, "floating_shield_wall");
            Named(turn, "combat_log_protected_by_shieldwall", enemy);
            d = std::max(0, d - n);
            shieldWalled = changed = true;
        }
    }
    // An enemy may be listed twice, once for each partner, but the search only asks whether it is
    // there, so the bonus is added once.
    if (v.impalingBonus > 0 && std::find(r.attack.impaled.begin(), r.attack.impaled.end(),
                                         &enemy) != r.attack.impaled.end()) {
        Text(turn, enemy, ev::PaletteColor::SplashDamage, "floating_impaled");
        d += v.impalingBonus;
        NamedPlural(turn, "combat_log_impaled", enemy, v.impalingBonus);
        changed = true;
    }
    // Drawn after the flat bonuses, so the critical hit enlarges them too. The factor is the share
    // added on top: 10 damage at 0.5 gains 5 and becomes 15.
    if (rng.Value() < v.criticalChance) {
        Text(turn, enemy, ev::PaletteColor::CriticalHit, "floating_critical_hit");
        const int extra = Trunc(v.criticalFactor * static_cast<float>(d));
        NamedPlural(turn, "combat_log_critical_hit", enemy, extra);
        d += extra;
        changed = true;
    }

    // Health is remembered because armour can soak up a blow; the comparison below detects a hit
    // with positive damage that cost no health.
    const int healthBefore = enemy.Health;
    enemy.DealDamage(d, v.armorPiercing);
    if (changed) NamedPlural(turn, "combat_log_enemy_damaged", enemy, d);
    // The speed and demon parts are already inside the base damage; these two lines only break it
    // down for the log and add nothing to it.
    if (r.damage.SpeedBonus > 0) Plural(turn, "combat_log_speed_damage", r.damage.SpeedBonus);
    if (r.damage.Demon > 0) Plural(turn, "combat_log_demon_damage", r.damage.Demon);
    if (d > 0 && enemy.Health == healthBefore) Earn(turn, Achievements::WEAKLING);

    // The enemy strikes back.
    if (enemy.HasSkill(SpecialEnemySkills::BurnsPlayerOnHit)) {
        Text(turn, enemy, ev::PaletteColor::PotionBonus, "floating_burn_damage");
        StrikeBack(turn, 1, DamageType::Fire, "cause_of_death_burn_contact");
        NamedPlural(turn, "combat_log_burns_player", enemy, 1, TextType::EnemySkill);
        Emit(turn.events, ev::Sound{SoundEffects::PlayerDamageBurn, ev::SoundChannel::Combat});
    }
    if (enemy.HasSkill(SpecialEnemySkills::Spikes)) {
        Text(turn, enemy, ev::PaletteColor::PotionBonus, "floating_spikes_damage", 1);
        StrikeBack(turn, 1, DamageType::Physical, "cause_of_death_spikes");
        NamedPlural(turn, "combat_log_spikes_player", enemy, 1);
    }
    if (enemy.HasSkill(SpecialEnemySkills::FullSpikes)) {
        // The spikes hurt by what is left of the armour, never by more than the blow.
        const int s = std::min(d, enemy.Armor);
        if (s > 0) {
            Text(turn, enemy, ev::PaletteColor::PotionBonus, "floating_spikes_damage", s);
            StrikeBack(turn, s, DamageType::Physical, "cause_of_death_spikes");
            NamedPlural(turn, "combat_log_spikes_player", enemy, s);
        }
    }

    // Leech: judged on the health before any of this chain's leech is given.
    if (v.lifeLeech > 0 && d > 0 && turn.grusk && !turn.grusk->HasFullHealth() &&
        (!enemy.Config || enemy.Config->CanLifeBeLeeched())) {
        // Limited by the damage dealt as well as by the stat: a leech of 5 on a blow of 3 gives 3.
        const int l = std::min(d, v.lifeLeech);
        r.attack.healthLeeched += l;
        Text(turn, enemy, ev::PaletteColor::PotionBonus, "floating_hp_leeched", l);
        NamedPlural(turn, "combat_log_leech_health", enemy, l);
    }

    // Effects are for survivors only. Each one asks the enemy about its own resistance first, and
    // they do not exclude one another, so a single hit can stun, wound, poison and cripple.
    if (!enemy.Killed()) {
        // A draw from [1, 100): a chance of 0 never stuns, 99 always does.
        if (enemy.CanBeStunned() && rng.Range(1, 100) <= v.stunChance) {
            enemy.AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
            Text(turn, enemy, ev::PaletteColor::Stunned, "floating_stunned");
            Named(turn, "combat_log_enemy_stunned", enemy);
        }
        if (v.bleedingWounds > 0 && !enemy.IsImmune(Immunity::Bleed)) {
            // One effect is added per point, so a value of 3 adds three separate bleedings under a
            // single text.
            for (int i = 0; i < v.bleedingWounds; ++i)
                enemy.AddStatusEffect(std::make_unique<EnemyEffect::EnemyBleeding>());
            Text(turn, enemy, ev::PaletteColor::PotionBonus, "floating_bleeding");
            Named(turn, "combat_log_starts_bleeding", enemy);
        }
        // The draw runs from 0 to 99, so 50 of 100 results poison. It is made only when the weapon
        // has poison and the enemy can take it.
        if (v.weaponPoison > 0 && enemy.CanBePoisoned() && rng.Range(0, 100) <= 49) {
            enemy.AddStatusEffect(std::make_unique<EnemyEffect::EnemyPoisoned>(v.weaponPoison));
            Text(turn, enemy, ev::PaletteColor::Poison, "floating_poisoned");
            Named(turn, "combat_log_enemy_poisoned", enemy);
        }
        // The call both applies the effect and tells whether it took hold; the text follows only
        // on success.
        if (v.crippleValue > 0 && enemy.Cripple(v.crippleValue)) {
            Text(turn, enemy, ev::PaletteColor::Cripple, "floating_crippled");
            Named(turn, "combat_log_enemy_crippled", enemy);
        }
        Emit(turn.events, ev::TileShaken{&enemy});
        // Armour is knocked off after the blow and after the spikes were reckoned, so the loss
        // helps later hits and not this one.
        enemy.DamageArmor(v.armorDamage);
        GruskDamagedEnemy(turn, enemy);
        enemy.MarkedForDeletion = false;
        return false;
    }

    switch (enemy.GetGender()) {
        case TextGender::MALE:
            Named(turn, "combat_log_enemy_dies_him", enemy);
            break;
        case TextGender::FEMALE:
            Named(turn, "combat_log_enemy_dies_her", enemy);
            break;
        default:
            Named(turn, "combat_log_enemy_dies_it", enemy);
            break;
    }
    // The carnivore level is added per edible kill: level 2 and three such enemies store 6 health.
    if (enemy.CanBeEaten() && v.carnivoreLevel >= 1) {
        r.attack.healthEaten += v.carnivoreLevel;
        Text(turn, enemy, ev::PaletteColor::Eaten, "floating_eaten");
        Named(turn, "combat_log_enemy_eaten", enemy);
    }
    // The kill updates the chain's running experience, so the log line below has to follow it.
    turn::KillEnemy(turn, enemy, r.xpGain);
    // The experience of every kill of this chain so far.
    Plural(turn, "combat_log_xp_gain", r.xpGain, Color::Blue);
    // Earned when the wall took part in this very hit and the enemy died all the same.
    if (shieldWalled) Earn(turn, Achievements::FOEHAMMER);
    return true;
}

// --- the dead of a chain ---------------------------------------------------------------------

void HandleKilledEnemies(TurnContext& turn, TurnResolution& r) {
    // Takes the list gathered over the chain, so it belongs after the last attack. Only the high
    // risk reward and two of the Grusk's values go along with it.
    const AttackValues& v = r.attack.values;
    turn::ResolveKills(turn, r.killedEnemies,
                       {r.highRiskReward, v.extraDiamondChance, v.scavengerLevel});
}

// Only the next tile is looked at; the last enemy of a chain gets in through the one before it.
// For enemies drawn down a column at rows 4, 3, 2, the first call lists 4 and 3 and the second 3
// and 2, so the middle one appears twice.
void CheckImpaling(const std::vector<Shape*>& chain, std::vector<Enemy*>& impaled, Enemy& enemy) {
    auto it = std::find(chain.begin(), chain.end(), &enemy);
    if (it == chain.end() || std::next(it) == chain.end()) return;
    // The cast gives null for a missing entry and for a tile that is no enemy, and both end the
    // test.
    auto* next = dynamic_cast<Enemy*>(*std::next(it));
    if (!next || next->Column != enemy.Column || std::abs(next->Row - enemy.Row) != 1) return;
    impaled.push_back(&enemy);
    impaled.push_back(next);
}

// Collects the tiles on the four sides and counts those that are enemies, belong to the chain and
// are not the tile itself. Neighbours are matched by identity, so the chain must hold the same
// tile objects as the grid.
int CountChainedNeighbours(const ShapesArray& shapes, const std::vector<Shape*>& chain,
                           const Shape& shape) {
    int n = 0;
    auto count = [&](const std::vector<Shape*>& tiles) {
        for (const Shape* s : tiles)
            if (s && s != &shape && s->Type == TileType::Enemy &&
                std::find(chain.begin(), chain.end(), s) != chain.end())
                ++n;
    };
    count(shapes.GetLeftOf(shape.Column, shape.Row));
    count(shapes.GetRightOf(shape.Column, shape.Row));
    count(shapes.GetAboveOf(shape.Column, shape.Row));
    count(shapes.GetBelowOf(shape.Column, shape.Row));
    return n;
}

}  // namespace grusk
