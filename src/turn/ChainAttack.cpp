#include "turn/ChainAttack.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Immunity.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffect.h"
#include "enemies/EnemyKindTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "progression/Achievements.h"
#include "progression/CaveUpgradeType.h"
#include "progression/Unlockables.h"
#include "scene/Colors.h"
#include "scene/EffectPrefab.h"
#include "scene/GameManager.h"
#include "scene/Prefab.h"
#include "scene/PrefabManager.h"
#include "scene/TileView.h"
#include "tile/Shape.h"
#include "turn/TurnFlow.h"

namespace grusk {

namespace {

using Color = CombatLog::Color;
using TextType = CombatLog::TextType;

// Gold that the pickpocket's fingers find on every enemy the chain hurts and leaves alive.
constexpr int kPickpocketGold = 10;
// The share of humanoids that rise again during an unholy ritual without a necromancer.
constexpr float kUnholyRitualRiseChance = 0.2f;

int Trunc(float v) {
    return static_cast<int>(v);
}

// The translation field of an enemy's name. Log events carry field names as views, so the
// composed names of every kind are made once and kept for the program's life.
std::string_view NameField(const Enemy& enemy) {
    static const std::array<std::string, kEnemyTypeCount> fields = [] {
        std::array<std::string, kEnemyTypeCount> out;
        for (int i = 0; i < kEnemyTypeCount; ++i)
            if (const auto* kind = EnemyConfigurations::FindEnemyKind(static_cast<EnemyType>(i)))
                out[static_cast<size_t>(i)] =
                    "enemy_" + std::string(kind->translationKey) + "_name";
        return out;
    }();
    const int i = static_cast<int>(enemy.TypeOfEnemy);
    return i >= 0 && i < kEnemyTypeCount ? std::string_view(fields[static_cast<size_t>(i)])
                                         : std::string_view();
}

void Text(ShapesManager& sm, const Enemy& e, ev::PaletteColor color, std::string_view field,
          int number = 0) {
    sm.events.Emit(ev::BoardText{static_cast<float>(e.Row), static_cast<float>(e.Column), color,
                                 field, number, false});
}

// A line naming the enemy, the name in `nameColor`.
void Named(ShapesManager& sm, std::string_view field, const Enemy& e,
           TextType type = TextType::PlayerSkill, Color nameColor = Color::Red) {
    sm.events.Emit(ev::LogText{type, field, NameField(e), nameColor});
}

// A plural line naming the enemy, the number in red.
void NamedPlural(ShapesManager& sm, std::string_view field, const Enemy& e, int number,
                 TextType type = TextType::PlayerSkill) {
    sm.events.Emit(ev::LogLine{type, field, number, Color::Red, NameField(e), Color::Red});
}

void Plural(ShapesManager& sm, std::string_view field, int number, Color color = Color::Red) {
    sm.events.Emit(ev::LogLine{TextType::PlayerSkill, field, number, color});
}

void Earn(ShapesManager& sm, std::string_view code) {
    sm.events.Emit(ev::AchievementEarned{code});
}

eng::Vec3 PositionOf(ShapesManager& sm, const Shape& s) {
    if (eng::GameObject* go = sm.ObjectOf(&s)) return go->transform().position();
    return sm.positionOfShape(s.Row, s.Column);
}

// An effect template of the scene at a point (or on a parent), gone after `seconds`.
void PlayEffect(ShapesManager& sm, EffectPrefab effect, eng::Vec3 at, float seconds,
                eng::GameObject* parent = nullptr) {
    if (!sm.prefabManager) return;
    if (const Prefab* fx = sm.prefabManager->GetEffect(effect))
        sm.world().Destroy(&fx->Make(sm.world(), at, parent), seconds);
}

// The hit shakes a surviving enemy's tile in scale and in rotation.
void Shake(ShapesManager& sm, const Enemy& e) {
    TileView* view = sm.ViewOf(&e);
    if (!view) return;
    auto& tweens = eng::Tweens::Of(sm.world());
    eng::Transform& t = view->transform();
    view->SetTween(tweens.ShakeScale(t, 0.5f, {0.8f, 0.8f, 0.8f}));
    tweens.ShakeRotation(t, 0.5f, {10, 5, 30});
}

// The Grusk's skills react to an enemy that the chain hurt and left alive: the pickpocket
// lifts some gold off it.
void GruskDamagedEnemy(ShapesManager& sm, const Enemy& e) {
    if (!sm.monster || !sm.monster->HasSkill(Skill::SkillType::Pickpocketing)) return;
    Text(sm, e, ev::PaletteColor::GoldBonus, "floating_pickpocket", kPickpocketGold);
    if (sm.gameManager) sm.gameManager->AddGold(kPickpocketGold);
}

// A hit that strikes the Grusk back; a deadly one only records the cause, the game over
// comes at the end of the turn.
void StrikeBack(ShapesManager& sm, int damage, DamageType type, const char* cause) {
    if (!sm.gameManager) return;
    if (sm.gameManager->DealDamage(damage, true, type, 0, false))
        sm.gameManager->SetCauseOfDeath(cause);
}

}  // namespace

AttackValues ReadAttackValues(const ShapesManager& sm) {
    AttackValues v;
    v.tank = sm.IsThereATank();
    if (!sm.monster) return v;
    const Monster& m = *sm.monster;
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

bool AttackChainEnemy(ShapesManager& sm, TurnResolution& r, Enemy& enemy) {
    const AttackValues& v = r.attack.values;
    eng::Random& rng = sm.world().random();

    // A tank takes the blows meant for the others: they stay untouched.
    if (v.tank && !enemy.HasSkill(SpecialEnemySkills::Tank)) {
        enemy.MarkedForDeletion = false;
        Text(sm, enemy, ev::PaletteColor::ArmorBonus, "floating_protected");
        return false;
    }
    r.hitAnEnemy = true;
    const int base = r.damage.Damage;
    Named(sm, "combat_log_enemy_attacked", enemy);
    Plural(sm, "combat_log_base_damage", base);

    int d = base;
    bool changed = false;
    const int chainEnemies = static_cast<int>(r.chainEnemies.size());
    if (v.tank && chainEnemies > 1) {
        d = base * chainEnemies;
        Plural(sm, "combat_log_tanking", base * (chainEnemies - 1));
        changed = true;
    }
    if (enemy.CanBeDamagedBySneakAttack() && sm.monster) {
        const int bonus = sm.monster->GetSneakAttackDamageBonus();
        d += bonus;
        if (bonus > 0) {
            Text(sm, enemy, ev::PaletteColor::SneakAttack, "floating_sneak_attack");
            Plural(sm, "combat_log_sneak_attack", bonus);
            changed = true;
        }
    }
    if (v.bottomRowDamage > 0 && enemy.Row == 0) {
        d += v.bottomRowDamage;
        Plural(sm, "combat_log_bottom_row_damage", v.bottomRowDamage);
        changed = true;
    }
    if (v.splashDamage > 0) {
        const int n = sm.GetNumberOfAdjacentEnemies(r.totalMatches, enemy);
        if (n > 0) {
            Text(sm, enemy, ev::PaletteColor::SplashDamage, "floating_splash_damage");
            d += n * v.splashDamage;
            Plural(sm, "combat_log_splash_damage", n * v.splashDamage);
            changed = true;
        }
    }
    bool shieldWalled = false;
    if (enemy.HasSkill(SpecialEnemySkills::ShieldWall)) {
        const int n = sm.GetNumberOfEnemiesWithSkillAdjacentTo(enemy.Column, enemy.Row,
                                                               SpecialEnemySkills::ShieldWall);
        if (n >= 1) {
            PlayEffect(sm, EffectPrefab::ArmorGiven, PositionOf(sm, enemy), 1.5f);
            Text(sm, enemy, ev::PaletteColor::ArmorBonus, "floating_shield_wall");
            Named(sm, "combat_log_protected_by_shieldwall", enemy);
            d = std::max(0, d - n);
            shieldWalled = changed = true;
        }
    }
    if (v.impalingBonus > 0 && std::find(r.attack.impaled.begin(), r.attack.impaled.end(),
                                         &enemy) != r.attack.impaled.end()) {
        Text(sm, enemy, ev::PaletteColor::SplashDamage, "floating_impaled");
        d += v.impalingBonus;
        NamedPlural(sm, "combat_log_impaled", enemy, v.impalingBonus);
        changed = true;
    }
    if (rng.Value() < v.criticalChance) {
        Text(sm, enemy, ev::PaletteColor::CriticalHit, "floating_critical_hit");
        const int extra = Trunc(v.criticalFactor * static_cast<float>(d));
        NamedPlural(sm, "combat_log_critical_hit", enemy, extra);
        d += extra;
        changed = true;
    }

    const int healthBefore = enemy.Health;
    enemy.DealDamage(d, v.armorPiercing);
    if (changed) NamedPlural(sm, "combat_log_enemy_damaged", enemy, d);
    if (r.damage.SpeedBonus > 0) Plural(sm, "combat_log_speed_damage", r.damage.SpeedBonus);
    if (r.damage.Demon > 0) Plural(sm, "combat_log_demon_damage", r.damage.Demon);
    if (d > 0 && enemy.Health == healthBefore) Earn(sm, Achievements::WEAKLING);

    // The enemy strikes back.
    if (enemy.HasSkill(SpecialEnemySkills::BurnsPlayerOnHit)) {
        Text(sm, enemy, ev::PaletteColor::PotionBonus, "floating_burn_damage");
        StrikeBack(sm, 1, DamageType::Fire, "cause_of_death_burn_contact");
        NamedPlural(sm, "combat_log_burns_player", enemy, 1, TextType::EnemySkill);
        sm.events.Emit(ev::Sound{SoundEffects::PlayerDamageBurn, ev::SoundChannel::Combat});
    }
    if (enemy.HasSkill(SpecialEnemySkills::Spikes)) {
        Text(sm, enemy, ev::PaletteColor::PotionBonus, "floating_spikes_damage", 1);
        StrikeBack(sm, 1, DamageType::Physical, "cause_of_death_spikes");
        NamedPlural(sm, "combat_log_spikes_player", enemy, 1);
    }
    if (enemy.HasSkill(SpecialEnemySkills::FullSpikes)) {
        // The spikes hurt by what is left of the armour, never by more than the blow.
        const int s = std::min(d, enemy.Armor);
        if (s > 0) {
            Text(sm, enemy, ev::PaletteColor::PotionBonus, "floating_spikes_damage", s);
            StrikeBack(sm, s, DamageType::Physical, "cause_of_death_spikes");
            NamedPlural(sm, "combat_log_spikes_player", enemy, s);
        }
    }

    // Leech: judged on the health before any of this chain's leech is given.
    if (v.lifeLeech > 0 && d > 0 && sm.monster && !sm.monster->HasFullHealth() &&
        (!enemy.Config || enemy.Config->CanLifeBeLeeched())) {
        const int l = std::min(d, v.lifeLeech);
        r.attack.healthLeeched += l;
        Text(sm, enemy, ev::PaletteColor::PotionBonus, "floating_hp_leeched", l);
        NamedPlural(sm, "combat_log_leech_health", enemy, l);
    }

    if (!enemy.Killed()) {
        // A draw from [1, 100): a chance of 0 never stuns, 99 always does.
        if (enemy.CanBeStunned() && rng.Range(1, 100) <= v.stunChance) {
            enemy.AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
            Text(sm, enemy, ev::PaletteColor::Stunned, "floating_stunned");
            Named(sm, "combat_log_enemy_stunned", enemy);
        }
        if (v.bleedingWounds > 0 && !enemy.IsImmune(Immunity::Bleed)) {
            for (int i = 0; i < v.bleedingWounds; ++i)
                enemy.AddStatusEffect(std::make_unique<EnemyEffect::EnemyBleeding>());
            Text(sm, enemy, ev::PaletteColor::PotionBonus, "floating_bleeding");
            Named(sm, "combat_log_starts_bleeding", enemy);
        }
        if (v.weaponPoison > 0 && enemy.CanBePoisoned() && rng.Range(0, 100) <= 49) {
            enemy.AddStatusEffect(std::make_unique<EnemyEffect::EnemyPoisoned>(v.weaponPoison));
            Text(sm, enemy, ev::PaletteColor::Poison, "floating_poisoned");
            Named(sm, "combat_log_enemy_poisoned", enemy);
        }
        if (v.crippleValue > 0 && enemy.Cripple(v.crippleValue)) {
            Text(sm, enemy, ev::PaletteColor::Cripple, "floating_crippled");
            Named(sm, "combat_log_enemy_crippled", enemy);
        }
        Shake(sm, enemy);
        enemy.DamageArmor(v.armorDamage);
        GruskDamagedEnemy(sm, enemy);
        enemy.MarkedForDeletion = false;
        return false;
    }

    switch (enemy.GetGender()) {
        case TextGender::MALE:
            Named(sm, "combat_log_enemy_dies_him", enemy);
            break;
        case TextGender::FEMALE:
            Named(sm, "combat_log_enemy_dies_her", enemy);
            break;
        default:
            Named(sm, "combat_log_enemy_dies_it", enemy);
            break;
    }
    if (enemy.CanBeEaten() && v.carnivoreLevel >= 1) {
        r.attack.healthEaten += v.carnivoreLevel;
        Text(sm, enemy, ev::PaletteColor::Eaten, "floating_eaten");
        Named(sm, "combat_log_enemy_eaten", enemy);
    }
    sm.KilledEnemy(enemy, r.xpGain);
    // The experience of every kill of this chain so far.
    Plural(sm, "combat_log_xp_gain", r.xpGain, Color::Blue);
    if (shieldWalled) Earn(sm, Achievements::FOEHAMMER);
    return true;
}

// --- the dead of a chain ---------------------------------------------------------------------

void HandleKilledEnemies(ShapesManager& sm, TurnResolution& r) {
    const AttackValues& v = r.attack.values;
    GameManager* gm = sm.gameManager;
    const bool cursed = gm && gm->values.wavebonus.cursed;
    const bool ritual = gm && gm->values.wavebonus.unholy_ritual;
    for (Enemy* e : r.killedEnemies) {
        const eng::Vec3 at = PositionOf(sm, *e);
        Enemy* undead = nullptr;
        if (!e->IsUndead() && e->IsHumanoid()) {
            const bool rises = sm.AnyEnemyHasSkill(SpecialEnemySkills::Necromancer, false, false) ||
                               (ritual && sm.world().random().Value() <= kUnholyRitualRiseChance);
            if (rises) {
                Named(sm, "combat_log_respawns_as_undead", *e, TextType::EnemySkill, Color::Blue);
                undead = sm.SpawnNewUndead(e->Row, e->Column, at);
            }
        }
        if (v.scavengerLevel >= 1 && sm.monster) {
            const Monster& m = *sm.monster;
            int amount = 0;
            if (m.Armor_ACT < e->Armor) {
                amount =
                    std::min({m.Armor_MAX - m.Armor_ACT, e->Armor - m.Armor_ACT, v.scavengerLevel});
                if (amount >= 1)
                    Text(sm, *e, ev::PaletteColor::ArmorBonus, "floating_scavenged");
                else
                    amount = 0;
            }
            if (gm) gm->AddArmor(amount, false);
        }
        if (e->AdditionalGoldGain > 0) {
            if (gm) gm->AddGold(e->AdditionalGoldGain);
            PlayEffect(sm, EffectPrefab::ChainGold, at, 2.01f);
        }
        sm.CheckForSpawnOfTentacleAndChest(r.highRiskReward, cursed, v.extraDiamondChance,
                                           undead != nullptr, undead, *e);
        sm.RemoveFromScene(e, true);
    }
}

// --- the controller's part ---------------------------------------------------------------------

void ShapesManager::CheckImpaling(const std::vector<Shape*>& totalMatches,
                                  std::vector<Enemy*>& impaledEnemies, Enemy& enemy) {
    auto it = std::find(totalMatches.begin(), totalMatches.end(), &enemy);
    if (it == totalMatches.end() || std::next(it) == totalMatches.end()) return;
    auto* next = dynamic_cast<Enemy*>(*std::next(it));
    if (!next || next->Column != enemy.Column || std::abs(next->Row - enemy.Row) != 1) return;
    impaledEnemies.push_back(&enemy);
    impaledEnemies.push_back(next);
}

int ShapesManager::GetNumberOfAdjacentEnemies(const std::vector<Shape*>& totalMatches,
                                              const Shape& shape) const {
    int n = 0;
    auto count = [&](const std::vector<Shape*>& tiles) {
        for (const Shape* s : tiles)
            if (s && s != &shape && s->Type == TileType::Enemy &&
                std::find(totalMatches.begin(), totalMatches.end(), s) != totalMatches.end())
                ++n;
    };
    count(shapes.GetLeftOf(shape.Column, shape.Row));
    count(shapes.GetRightOf(shape.Column, shape.Row));
    count(shapes.GetAboveOf(shape.Column, shape.Row));
    count(shapes.GetBelowOf(shape.Column, shape.Row));
    return n;
}

bool ShapesManager::KilledEnemy(Enemy& enemy, int& xpGain) {
    const bool boss = enemy.IsBoss();
    // A boss pays once, however often its death is reported.
    if (boss && !enemy.BossDefeatCounted) {
        int fez = 1;
        if (unlockables && !unlockables->hasUnlocked(enemy.TypeOfEnemyToUnlock)) {
            // Unlocked before the wave ends, so the next wave may already bring the kind.
            unlockables->UnlockType(enemy.TypeOfEnemyToUnlock);
            fez = 2;
        }
        if (gameManager) {
            gameManager->AddFez(fez);
            gameManager->BossKilled(enemy);
        }
    }
    if (unlockables) unlockables->statsCounter.AddKills(boss ? 0 : 1, boss ? 1 : 0);
    if (gameManager) gameManager->AddKillCount(enemy.TypeOfEnemy);
    // The death sound has played with the killing hit (the enemy's own damage rule).
    const int xp = (monster ? monster->GetXPBonus() : 0) + enemy.GetXPGain();
    ShowGainedXPText(xp, PositionOf(*this, enemy));
    xpGain += xp;
    if (monster) monster->Kills += 1;
    if (enemy.TypeOfEnemy == EnemyType::Mimic) Earn(*this, Achievements::ENOUGH_OF_THIS);
    return true;
}

bool ShapesManager::KilledSingleEnemy(Enemy& enemy) {
    int xp = 0;
    KilledEnemy(enemy, xp);
    if (gameManager) gameManager->AddXP(xp);
    return true;
}

void ShapesManager::ShowGainedXPText(int gainedXP, eng::Vec3 position) {
    const std::optional<eng::Vec3> target =
        hudAnchor ? hudAnchor(ev::TextAnchor::XPLabel) : std::nullopt;
    if (!target) return;
    ShowBonusText(position, *target - position, palette().XPColor, "+" + std::to_string(gainedXP));
}

Enemy* ShapesManager::SpawnNewUndead(int row, int col, eng::Vec3 position) {
    if (!ShapesArray::OnBoard(row, col)) return nullptr;
    Enemy* undead = CreateNewEnemyOfType(EnemyType::Skeleton);
    if (!undead) return nullptr;
    undead->Assign(TileType::Enemy, row, col);
    shapes(row, col) = undead;
    undead->MarkedForDeletion = false;
    eng::GameObject* go = ObjectOf(undead);
    if (go) go->transform().SetPosition(position);
    PlayEffect(*this, EffectPrefab::UndeadRise, position, 2.01f, go);
    TriggerEnemiesStartEffects(*undead, false);
    events.Emit(ev::Sound{SoundEffects::SummonUndead, ev::SoundChannel::Combat});
    return undead;
}

bool ShapesManager::CheckForSpawnOfTentacleAndChest(float highRiskBonus, bool cursed,
                                                    float extraDiamondChance, bool spawnedNewEnemy,
                                                    Enemy* newEnemySpawned, Enemy& enemyShape) {
    const DropChances c = GetDropChances(enemyShape, highRiskBonus, cursed, extraDiamondChance,
                                         gameManager ? gameManager->values.CurrentWave : 1,
                                         gameManager ? gameManager->values.EarnedTentacles : 0);
    eng::Random& rng = world().random();
    // A chance of 0 never wins, even on a draw of exactly 0; a promised drop (1) always does.
    auto wins = [&rng](float chance) { return chance > 0 && rng.Value() <= chance; };
    TileType drop;
    if (wins(c.chest))
        drop = TileType::Chest;
    else if (wins(c.tentacle))
        drop = TileType::Tentacle;
    else if (wins(c.diamond))
        drop = TileType::Diamond;
    else
        return false;

    if (spawnedNewEnemy && newEnemySpawned) {
        // The risen dead carries the drop to its second death.
        if (drop == TileType::Chest) newEnemySpawned->SetSpawnChest();
        if (drop == TileType::Tentacle) newEnemySpawned->SetSpawnTentacle();
        if (drop == TileType::Diamond) newEnemySpawned->SetSpawnDiamond();
        return true;
    }
    const int row = enemyShape.Row, column = enemyShape.Column;
    const eng::Vec3 at = PositionOf(*this, enemyShape);
    // A board effect may ask while the dead enemy still holds its cells.
    if (ShapesArray::OnBoard(row, column) && shapes(row, column) == &enemyShape)
        shapes.Remove(&enemyShape);
    InstantiateAndPlaceNewShape(row, column, drop, false);
    PlayVanishEffectAt(at);
    return true;
}

void ShapesManager::TriggerAdditionalBossDefeatedEffects() {
    if (!unlockables || !unlockables->hasUnlocked(CaveUpgrades::BonusType::STUN_UPON_BOSS_KILL))
        return;
    for (Enemy* e : GetAllEnemies())
        if (e && e->Health > 0 && e->CanBeStunned())
            e->AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
}

}  // namespace grusk
