/*
 * Plays a turn from the finished chain to the start of the next turn. PlayTurn leads as a
 * coroutine: it runs CollectAndRefill, shows unlocks and due dialogs, awaits EnemyPhase, ages the
 * tiles, then ends the run or calls AdvanceTurn and StartNewTurn. The rule steps change the model
 * at once, and Recorded catches their events for the presenter to play afterwards. TurnResolution
 * carries the chain's counts and gains from collecting to attack, payout and pauses. Chance comes
 * from the gameplay stream, so the number and order of draws are part of the result.
 */
#include "turn/TurnFlow.h"

#include <algorithm>
#include <optional>

#include "core/Constants.h"
#include "core/WaveBonus.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "player/ActiveSkill.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "tile/BoardGeometry.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardFiller.h"
#include "turn/BoardRules.h"
#include "turn/ChainAttack.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/Kills.h"
#include "turn/RunEnd.h"
#include "turn/TileChanges.h"
#include "turn/TurnContext.h"
#include "turn/enemyphase/BehaviourPass.h"
#include "turn/enemyphase/EnemyAttacks.h"
#include "turn/enemyphase/Vines.h"

namespace grusk {

namespace {

using Color = CombatLog::Color;
using TextType = CombatLog::TextType;

// Health per experience point of potions drunk under the wisdom of potions; the division
// is done in single precision (3 health give 10 experience, 9 give 29).
constexpr float kHealthPerXPRatio = 0.3f;

// Cuts toward zero, so the fraction of a scaled gain is lost: 4.5 becomes 4.
int TurnTrunc(float v) {
    return static_cast<int>(v);
}

// Each call moves the gameplay stream on by one value. Adding, dropping or reordering a draw
// changes what every later draw of the same run yields.
float Draw(TurnContext& turn) {
    return turn.random->Value();
}

void Earn(TurnContext& turn, std::string_view code) {
    Emit(turn.events, ev::AchievementEarned{code});
}

void Log(TurnContext& turn, std::string_view field, int amount, Color color,
         TextType type = TextType::PlayerSkill) {
    Emit(turn.events, ev::LogLine{type, field, amount, color});
}

void Play(TurnContext& turn, SoundEffects effect,
          ev::SoundChannel channel = ev::SoundChannel::PlayerAction) {
    Emit(turn.events, ev::Sound{effect, channel});
}

ev::BoardText TextAt(const Shape& s, ev::PaletteColor color, std::string_view field, int number) {
    return {static_cast<float>(s.Row), static_cast<float>(s.Column), color, field, number, false};
}

// A tile of the chain that gave something leaves with the bonus text when the bonus draw
// (at most the Grusk's chance) doubles its gain.
bool Bonus(TurnContext& turn, const Shape& s, float chance, ev::PaletteColor color) {
    // The draw is made even for a chance of zero, so a tile uses up one value whatever the Grusk's
    // chance is. A draw equal to the chance still wins.
    if (Draw(turn) > chance) return false;
    Emit(turn.events, TextAt(s, color, "floating_bonus", 0));
    return true;
}

Monster& Grusk(TurnContext& turn) {
    return *turn.grusk;
}

// Where a collected tile flies: the health number, the gold, armour or loot icon (or the
// quest's, while a quest takes the gold or the shields), the skill buttons, down off the
// board or, for a chest that unlocked something, to the middle of the screen; none for a
// tile that goes at once.
struct Flight {
    ev::TextAnchor to = ev::TextAnchor::HealthLabel;
    ev::FlightGoal goal = ev::FlightGoal::Counter;
};
// armourFlights is a budget shared by the whole chain and counted down here, so the order of the
// tiles matters. With 2 armour points used and 5 shields, the first two shields fly to the armour
// icon and the other three to the loot goal.
std::optional<Flight> FlightOf(const RunContext& run, const Shape& s, int& armourFlights) {
    switch (s.Type) {
        case TileType::Potion:
        case TileType::PotionEmpty:
        case TileType::PotionPoison:
            return Flight{ev::TextAnchor::HealthLabel};
        case TileType::PotionMana:
            return Flight{ev::TextAnchor::XPLabel, ev::FlightGoal::SkillButtons};
        case TileType::Gold:
        case TileType::Diamond:
            return Flight{ev::TextAnchor::GoldLabel, TileChanges::GoldGoal(run)};
        case TileType::Tentacle:
            return Flight{ev::TextAnchor::GoldLabel, ev::FlightGoal::Icon};
        case TileType::Shield:
            if (armourFlights >= 1) {
                --armourFlights;
                return Flight{ev::TextAnchor::ArmorLabel, ev::FlightGoal::Icon};
            }
            return Flight{ev::TextAnchor::LootLabel, TileChanges::LootGoal(run)};
        case TileType::ShieldBroken:
        case TileType::SwordBroken:
        case TileType::Chain:
            return Flight{ev::TextAnchor::HealthLabel, ev::FlightGoal::BelowTheBoard};
        case TileType::Chest:
            // Both flags are set by Collect, which therefore has to run before this. A chest with
            // gold goes at once, and a mimic's chest is normally dealt with by the caller before
            // it asks for a flight.
            if (s.IsChestWithGold || s.IsMimic) return std::nullopt;
            return Flight{ev::TextAnchor::GoldLabel, ev::FlightGoal::ScreenCentre};
        default:
            return std::nullopt;
    }
}

// A chest that holds no gold unlocks one of the things still locked for good (a feature or a
// blueprint not found); nothing when all is unlocked.
void OpenChest(TurnContext& turn, const Shape& chest) {
    Unlockables* u = turn.unlockables;
    if (!u || !u->HasStillChestsToUnlock()) return;
    const Unlockables::UnlockedData got = u->UnlockAChest(*turn.random);
    // A feature goes before a blueprint when naming the find. Without either the name stays empty
    // and nothing is reported.
    std::string name = got.unlockable  ? got.unlockable->name()
                       : got.blueprint ? got.blueprint->Title
                                       : std::string();
    if (!name.empty()) Emit(turn.events, ev::ChestOpened{chest.Row, chest.Column, std::move(name)});
}

// Books one tile of the chain into the resolution and leaves it on the board. Most gains are only
// summed here and paid out later by CollectAndRefill; quest counters and tentacles are written at
// once. The marks put on a chest decide later how it leaves.
void Collect(TurnContext& turn, TurnResolution& r, Shape& s) {
    // Adds the amount, then the same amount again when the bonus draw succeeds: a tile worth 3
    // gives 3 or 6. The draw is made per tile, so one chain can mix plain and doubled tiles.
    auto add = [&turn](int& gain, int amount, const Shape& tile, float chance, ev::PaletteColor c) {
        gain += amount;
        if (Bonus(turn, tile, chance, c)) gain += amount;
    };
    Monster& m = Grusk(turn);
    GameValues* values = turn.values;
    const int coin =
        TurnTrunc((1.0f + r.highRiskReward) * static_cast<float>(m.GetGoldTileEfficiency()));
    // The factor five is applied before the cut, so a diamond can be worth more than five coins.
    // With an efficiency of 3 and a reward of 0.5, a coin gives 4 (from 4.5) and a diamond 22
    // (from 22.5).
    const int diamond =
        TurnTrunc((1.0f + r.highRiskReward) * 5.0f * static_cast<float>(m.GetGoldTileEfficiency()));
    switch (s.Type) {
        case TileType::Shield:
            ++r.shields;
            add(r.armorGain, m.GetArmorTileEfficiency(), s, m.ArmorBonusChance,
                ev::PaletteColor::ArmorBonus);
            break;
        case TileType::Potion:
            ++r.potions;
            add(r.healthGain, m.GetPotionTileEfficiency(), s, m.PotionBonusChance,
                ev::PaletteColor::PotionBonus);
            break;
        case TileType::Gold:
            ++r.coins;
            add(r.goldGain, coin, s, m.GoldBonusChance, ev::PaletteColor::GoldBonus);
            Play(turn, SoundEffects::GoldCollect);
            break;
        case TileType::Enemy:
            // The cast needs every tile of type Enemy to be an Enemy object. The enemy is only
            // listed here; the blows fall in the attack pass, after all gains are booked.
            r.chainEnemies.push_back(static_cast<Enemy*>(&s));
            break;
        case TileType::PotionPoison:
            // One draw per poisoned potion, so a chain can resist some of them and suffer from the
            // others. Only the unresisted ones add to the damage, which is dealt later in one
            // blow.
            if (Draw(turn) < m.GetResistance(Resistance::Poison)) {
                Emit(turn.events,
                     TextAt(s, ev::PaletteColor::Poison, "floating_resisted_poison", 0));
            } else {
                r.poisonDamage += m.GetPotionTileEfficiency();
                Emit(turn.events, TextAt(s, ev::PaletteColor::Poison, "floating_poison_dmg",
                                         m.GetPotionTileEfficiency()));
            }
            break;
        case TileType::Diamond:
            if (values) values->questValues.diamondsCollected += 1;
            add(r.goldGain, diamond, s, m.GoldBonusChance, ev::PaletteColor::GoldBonus);
            Play(turn, SoundEffects::GoldCollect);
            Earn(turn, Achievements::GRUSKS_BEST_FRIEND);
            break;
        case TileType::Chain:
            ++r.chainTiles;
            break;
        case TileType::Chest:
            if (values) values->questValues.chestsCollected += 1;
            // The mimic draw comes first. A mimic gives neither gold nor an unlock and does not
            // count as an opened chest, though the quest counter above has already taken it.
            if (Draw(turn) < r.mimicChance) {
                s.IsMimic = true;
                break;
            }
            r.openedAChest = true;
            // A second draw decides between gold and a chest reward; with no reward left to
            // unlock every chest holds gold.
            if (Draw(turn) < r.goldChestChance || !turn.unlockables ||
                !turn.unlockables->HasStillChestsToUnlock()) {
                // The high-risk reward scales the gold drawn: 400 with a reward of 0.5 becomes
                // 600. It goes into the same sum as the coins and is paid with them.
                r.goldGain += TurnTrunc((1.0f + r.highRiskReward) *
                                        static_cast<float>(turn.random->Range(300, 600)));
                Emit(turn.events, TextAt(s, ev::PaletteColor::GoldBonus, "floating_gold", 0));
                s.IsChestWithGold = true;
            } else {
                OpenChest(turn, s);
            }
            break;
        case TileType::PotionMana:
            ++r.manaPotions;
            break;
        case TileType::Tentacle:
            if (values) values->EarnedTentacles += 1;
            Emit(turn.events, TextAt(s, ev::PaletteColor::Tentacle, "floating_tentacle", 0));
            break;
        default:
            break;
    }
}

// One flag picks every part of the gain together: the counter, the place and colour of the text,
// and the log line. True is the health potion, false the explosive.
void GainConsumable(TurnContext& turn, bool potion) {
    Monster& m = Grusk(turn);
    (potion ? m.NumberOfConsumableHealthPotions : m.NumberOfConsumableExplosives) += 1;
    Play(turn, SoundEffects::LootBonusSelected);
    Emit(turn.events,
         ev::FloatingText{potion ? ev::TextAnchor::HealthLabel : ev::TextAnchor::LootLabel,
                          potion ? ev::PaletteColor::Health : ev::PaletteColor::LootBonus,
                          potion ? "consumable_potion_floating" : "consumable_explosive_floating",
                          0});
    Emit(turn.events,
         ev::LogText{TextType::Normal,
                     potion ? "combat_log_emergency_potion_gained" : "combat_log_explosives_found",
                     {},
                     Color::Red});
}

// The mimic comes out of its chest and takes the chest's cell.
void MimicAppears(TurnContext& turn, Shape& chest) {
    const int row = chest.Row, column = chest.Column;
    // Without a filler or a new enemy nothing takes the cell, and the chest simply leaves. The
    // caller has to take the chest out of the grid before this call, since the mimic is written
    // straight into its cell.
    Enemy* mimic = turn.filler ? turn.filler->NewEnemy(EnemyType::Mimic) : nullptr;
    if (!mimic) return;
    turn.filler->StartEffects(*mimic, false);
    turn.board->shapes(row, column) = mimic;
    mimic->Assign(TileType::Enemy, row, column);
    mimic->MarkedForDeletion = false;
    Emit(turn.events, ev::TileAppeared{mimic, nullptr});
    Emit(turn.events, ev::VanishShown{nullptr, row, column, 1.01f});
    Emit(turn.events, ev::LogText{TextType::Normal, "combat_log_mimic_appears", {}, Color::Red});
}

}  // namespace

int RefillColumns(TurnContext& turn, const std::vector<int>& columns, bool inBackground) {
    // Zero rows fallen also means that a caller waiting for the fall does not wait.
    if (!turn.filler || columns.empty()) return 0;
    const AlteredShapesInfo info = turn.filler->FillColumns(columns);
    ev::TilesFell fell;
    fell.cells.reserve(info.AlteredShapes().size());
    for (const Shape* s : info.AlteredShapes()) fell.cells.push_back({s->Row, s->Column});
    fell.rows = info.MaxDistance;
    // The time follows the longest fall, so a drop of 3 rows takes three times the minimum
    // duration. EnemyPhase works out its wait with the same formula.
    fell.seconds = Constants::MoveAnimationMinDuration * static_cast<float>(info.MaxDistance);
    fell.inBackground = inBackground;
    Emit(turn.events, fell);
    return info.MaxDistance;
}

void ReduceSkillsCooldownByManaPotion(TurnContext& turn, int manaPotions) {
    if (manaPotions <= 0 || !turn.activeSkills) return;
    // One turn off each waiting skill, however many mana potions were chained.
    for (Skill::ActiveSkill* skill : *turn.activeSkills)
        if (skill && skill->CanCooldownBeReducedBySkill()) skill->ReduceCooldown(1);
}

// Thaws the frozen tiles and takes them out of the chain, so they stay on the board and give
// nothing this turn. Thorns wither on every tile that has them, frozen or not, and cost one damage
// each unless the Grusk is protected. Returns that damage without dealing it.
int CheckThornsAndIce(TurnContext& turn, std::vector<Shape*>& chain) {
    const bool protectedFromThorns = turn.grusk && turn.grusk->IsProtectedFromThorns();
    int damage = 0, ice = 0;
    for (size_t i = 0; i < chain.size();) {
        Shape* s = chain[i];
        bool frozen = false;
        if (s && s->IsFrozen) {
            chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
            TileChanges::Unfreeze(turn, *s);
            // The caller marked the whole chain for deletion, and a thawed tile is no longer part
            // of it, so its mark has to go.
            s->MarkedForDeletion = false;
            ++ice;
            frozen = true;
        }
        if (s && s->HasThorns) {
            TileChanges::RemoveThorns(turn, *s);
            if (!protectedFromThorns) {
                Emit(turn.events, TextAt(*s, ev::PaletteColor::Bleeding, "floating_thorns_dmg", 1));
                ++damage;
            }
        }
        // Erasing moves the next tile into index i, so the index stays put after a frozen tile. In
        // the chain A, B (frozen), C, B is erased at index 1 and C is then looked at under the
        // same index.
        if (!frozen) ++i;
    }
    if (ice > 2) Emit(turn.events, ev::AchievementEarned{Achievements::ICE_BREAKER});
    return damage;
}

// The bonus is a flat addition for each kind with at least five tiles, judged by tiles and not by
// the gain. Five coins and four shields with a bonus of 2 add 2 gold and no armour. The counts are
// plain ints in a mixed order, so mind the order when calling.
void ApplySpeedBonus(int& healthGain, int& armorGain, int& goldGain, int armorTiles, int speedBonus,
                     int goldTiles, int potionTiles) {
    if (speedBonus <= 0) return;
    if (goldTiles > 4) goldGain += speedBonus;
    if (armorTiles > 4) armorGain += speedBonus;
    if (potionTiles > 4) healthGain += speedBonus;
}

// Returns the points that the armour really took. The caller needs this number twice: the rest of
// the gain becomes loot, and it limits how many shields fly to the armour icon.
int GainArmor(TurnContext& turn, int armorGain) {
    const int a = turn.values ? GruskRules::AddArmor(turn, armorGain, false) : 0;
    if (a == 0) return 0;
    Emit(turn.events,
         ev::FloatingText{ev::TextAnchor::ArmorLabel, ev::PaletteColor::ArmorBonus, {}, a});
    Emit(turn.events, ev::Sound{SoundEffects::ArmorCollected, ev::SoundChannel::PlayerAction});
    return a;
}

// Turns the armour points that found no room into loot, ten for each. A gain of 8 with 5 used
// leaves 3, so 30 loot, or 45 with a high-risk bonus of 0.5. Has to run after GainArmor, whose
// result is usedArmor.
int GainLoot(TurnContext& turn, int armorGain, float highRiskBonus, int usedArmor) {
    if (armorGain == usedArmor || !turn.values) return 0;
    const int a = GruskRules::AddLoot(
        turn, TurnTrunc(static_cast<float>((armorGain - usedArmor) * 10) * (1.0f + highRiskBonus)));
    if (a != 0)
        Emit(turn.events,
             ev::FloatingText{ev::TextAnchor::LootLabel, ev::PaletteColor::LootBonus, {}, a});
    Emit(turn.events, ev::Sound{SoundEffects::ArmorCollected, ev::SoundChannel::PlayerAction});
    return a;
}

void ShowGainedGold(TurnContext& turn, int goldGain) {
    if (goldGain == 0 || !turn.values) return;
    const int a = GruskRules::AddGold(turn, goldGain);
    if (a != 0)
        Emit(turn.events,
             ev::FloatingText{ev::TextAnchor::GoldLabel, ev::PaletteColor::GoldBonus, {}, a});
    Emit(turn.events, ev::Sound{SoundEffects::GoldCollect, ev::SoundChannel::PlayerAction});
}

void DealPoisonDamage(TurnContext& turn, int poisonDamage) {
    if (poisonDamage <= 0 || !turn.values) return;
    // DealDamage answers true for a deadly blow, and only then is the cause written, so that a
    // survived poisoning leaves no wrong cause behind.
    if (GruskRules::DealDamage(turn, poisonDamage, true, DamageType::Poison, 0, false))
        turn.values->causeOfDeath = "cause_of_death_poison";
}

// Works through the chain in a fixed order: gains and hurts, then the attack on each enemy, then
// the handling of the kills, and the refill last. The chain comes by value because thawed tiles
// are erased from it. Nothing here waits; the pauses belong to PlayTurn.
TurnResolution CollectAndRefill(TurnContext& turn, std::vector<Shape*> chain) {
    TurnResolution r;
    std::erase(chain, nullptr);
    // The marks are set for the whole chain first and taken back for the tiles that stay: the
    // thawed ones in CheckThornsAndIce and the living enemies in the attack pass.
    for (Shape* s : chain) s->MarkedForDeletion = true;
    turn.turn->increaseAgeOfNewEnemies = false;
    if (!turn.grusk) {
        // Without a Grusk nothing is gained: the chain only leaves and the board refills.
        r.totalMatches = std::move(chain);
    } else {
        Monster& m = Grusk(turn);
        // Read before the thaw shortens the chain, so frozen tiles still count in the chain handed
        // to the damage calculation although they are not collected.
        r.damage = ComputeDamage(chain, true, ReadDamageInputs(turn));
        r.attack.values = ReadAttackValues(turn);
        if (r.damage.Damage > 0 && !chain.empty()) {
            float row = 0, column = 0;
            for (const Shape* s : chain) {
                row += static_cast<float>(s->Row);
                column += static_cast<float>(s->Column);
            }
            // Dividing the sums by the length puts the text at the middle of the chain: tiles in
            // rows 1, 2 and 3 give row 2. The chain is not empty here, so the division is sound.
            const float n = static_cast<float>(chain.size());
            auto weaponText = [&](bool took, std::string_view field) {
                if (took)
                    Emit(turn.events, ev::BoardText{row / n, column / n, ev::PaletteColor::Health,
                                                    field, 0, true});
            };
            weaponText(r.damage.Hacking, "floating_hacked");
            weaponText(r.damage.Slashing, "floating_slashed");
            weaponText(r.damage.MartialArts, "floating_martial_arts");
        }
        const WaveBonus* wave = turn.values ? &turn.values->wavebonus : nullptr;
        const bool cursed = wave && wave->cursed, blessed = wave && wave->blessed;
        r.highRiskReward =
            m.HasStatusEffect(StatusEffectType::HighRisk) ? GruskRules::kHighRiskExtraReward : 0;
        // Curse and blessing combine by multiplying. The mimic chance is 0.15, or 0.30 cursed,
        // 0.075 blessed and 0.15 with both. The gold chance below is 0.25, or 0.125 cursed, 0.30
        // blessed and 0.15 with both.
        r.mimicChance = cursed ? 0.30f : 0.15f;
        if (blessed) r.mimicChance *= 0.5f;
        r.goldChestChance = cursed ? 0.125f : 0.25f;
        if (blessed) r.goldChestChance *= 1.2f;

        r.thornDamage = CheckThornsAndIce(turn, chain);
        // Counted after the thaw, so a single frozen tile in a chain over the whole board keeps
        // the achievement away.
        if (chain.size() == static_cast<size_t>(Constants::Rows * Constants::Columns))
            Earn(turn, Achievements::CLEANER);
        for (Shape* s : chain) Collect(turn, r, *s);
        // Needs the complete list of chain enemies, so it follows the collecting loop, and it
        // fills the impaled list before the attack pass starts.
        if (r.attack.values.impalingBonus >= 1)
            for (Enemy* e : r.chainEnemies) CheckImpaling(chain, r.attack.impaled, *e);
        // Placed between counting and paying: it needs the final tile counts, and the payouts
        // below have to see the raised gains. Diamonds are not among the coins and do not help to
        // reach five.
        ApplySpeedBonus(r.healthGain, r.armorGain, r.goldGain, r.shields, m.GetSpeedBonus(),
                        r.coins, r.potions);
        if (r.chainTiles > 1) Earn(turn, Achievements::MASTER_OF_CHAINS);
        if (r.goldGain > 0) {
            ShowGainedGold(turn, r.goldGain);
            Log(turn, "combat_log_collected_gold", r.goldGain, Color::Yellow);
        }
        const bool wisdom = m.HasStatusEffect(StatusEffectType::WisdomPotions);
        // Asked before poison and thorns are dealt, so it is the health from before this chain's
        // hurts that counts as full.
        if (!wisdom && r.healthGain > 0 && m.HasFullHealth()) Earn(turn, Achievements::DRUNKARD);
        if (r.poisonDamage > 0) {
            DealPoisonDamage(turn, r.poisonDamage);
            Log(turn, "combat_log_poison_damage", r.poisonDamage, Color::Red);
        }
        if (r.thornDamage > 0 && turn.values) {
            // A deadly thorn only records the cause: the chain is still collected and the
            // enemies still act before the game over.
            if (GruskRules::DealDamage(turn, r.thornDamage, true, DamageType::Physical, 0, false))
                turn.values->causeOfDeath = "cause_of_death_thorns";
            Log(turn, "combat_log_thorn_damage", r.thornDamage, Color::Red);
        }
        if (r.healthGain > 0) {
            if (wisdom) {
                const int xp =
                    turn.values
                        ? GruskRules::AddXP(
                              turn, TurnTrunc(static_cast<float>(r.healthGain) / kHealthPerXPRatio))
                        : 0;
                Play(turn, SoundEffects::PotionHeals);
                Emit(turn.events, ev::FloatingText{ev::TextAnchor::XPLabel, ev::PaletteColor::XP,
                                                   "floating_xp", xp});
                Log(turn, "combat_log_wisdom_potion_xp", xp, Color::Red);
            } else {
                // The changed amount is stored back because PlayTurn later reads healthGain to
                // decide on the collect pause.
                r.healthGain = m.DrankPotions(r.healthGain);
                // The number and the log tell the health the Grusk really gained: potions
                // at full health heal nothing.
                const int before = m.Health_ACT;
                if (turn.values) GruskRules::AddHealth(turn, r.healthGain);
                const int healed = turn.values ? m.Health_ACT - before : r.healthGain;
                Play(turn, SoundEffects::PotionHeals);
                if (healed > 0) {
                    Emit(turn.events,
                         ev::FloatingText{
                             ev::TextAnchor::HealthLabel, ev::PaletteColor::Health, {}, healed});
                    Log(turn, "combat_log_health_gain", healed, Color::Red);
                }
            }
        }
        // Both consumable draws are made for every chain with a Grusk, even one without potions or
        // shields, so the stream moves on by the same two values here.
        if (m.GetChanceForConsumableHealthPotion(r.potions) > Draw(turn))
            GainConsumable(turn, true);
        if (m.GetChanceForConsumableExplosive(r.shields) > Draw(turn)) GainConsumable(turn, false);
        // Armour takes its share first, and GainLoot then turns what is left over into loot.
        r.usedArmor = GainArmor(turn, r.armorGain);
        if (r.usedArmor > 0) Log(turn, "combat_log_armor_gain", r.usedArmor, Color::Gray);
        if (const int loot = GainLoot(turn, r.armorGain, r.highRiskReward, r.usedArmor); loot > 0)
            Log(turn, "combat_log_loot_gain", loot, Color::Brown);
        ReduceSkillsCooldownByManaPotion(turn, r.manaPotions);
        // From here on the list holds only the tiles that take part in the collecting and the
        // attack; thawed tiles are already out of it.
        r.totalMatches = std::move(chain);
    }
    // The kill marks of the chain's enemies go.
    ev::KillMarksCleared marks;
    for (const Shape* s : r.totalMatches)
        if (s->Type == TileType::Enemy) marks.tiles.push_back(s);
    if (!marks.tiles.empty()) Emit(turn.events, std::move(marks));

    // The columns that collapse, taken while every tile still knows its cell.
    std::vector<const Shape*> cells(r.totalMatches.begin(), r.totalMatches.end());
    const std::vector<int> columns = Utilities::GetColumns(cells);

    // The attack pass: enemies that live stay; the rest leaves the grid, the intact swords
    // last.
    int armourFlights = r.usedArmor;
    bool intactSwords = false;
    for (Shape* s : r.totalMatches) {
        // Without a Grusk there is no attack, and the chain's enemies leave like any other tile.
        if (auto* enemy = dynamic_cast<Enemy*>(s); enemy && turn.grusk) {
            // False means that the enemy lives: it loses its mark, stays in the grid and is not
            // reported as collected.
            if (!AttackChainEnemy(turn, r, *enemy)) {
                s->MarkedForDeletion = false;
                continue;
            }
        }
        Emit(turn.events, ev::TileCollected{s->Type, s->Row, s->Column});
        // Intact swords stay in the grid until the kills have been handled, and are then removed
        // together with an explosion.
        if (s->IsSword(true)) {
            intactSwords = true;
            r.swords.push_back(s);
            continue;
        }
        // Has to come before the mimic appears, because the mimic takes the very cell that is
        // freed here.
        turn.board->shapes.Remove(s);
        if (s->IsMimic) {
            MimicAppears(turn, *s);
            TileChanges::Remove(turn, *s, false);
            continue;
        }
        // The dead enemy is out of the grid but not yet let go by the board, since
        // HandleKilledEnemies still has to work with it.
        if (auto* enemy = dynamic_cast<Enemy*>(s)) {
            r.killedEnemies.push_back(enemy);
            continue;
        }
        if (const std::optional<Flight> flight = FlightOf(turn, *s, armourFlights)) {
            TileChanges::FlyOff(turn, *s, flight->to, flight->goal);
            continue;
        }
        // A stone goes at once, breaking into chips and dust where it stood.
        if (s->Type == TileType::Stone)
            Emit(turn.events,
                 ev::EffectShown{EffectPrefab::DestroyRock, s, s->Row, s->Column, 6.0f, false});
        TileChanges::Remove(turn, *s, false);
    }
    if (r.attack.healthEaten > 0 && turn.grusk) turn.grusk->HealBy(r.attack.healthEaten);
    // The stored bonus damage is spent only by a chain that hit an enemy; a purely collecting
    // chain keeps it for later.
    if (r.hitAnEnemy && turn.values) turn.values->BonusDamageForNextAttack = 0;
    if (intactSwords && r.hitAnEnemy) Play(turn, SoundEffects::SwordCollected);
    // Twenty tiles or more. Enemies that survived still count, because the list is emptied only at
    // the end.
    if (r.totalMatches.size() > 19) Earn(turn, Achievements::COMBO_MASTER);
    if (r.damage.Damage > 99) Earn(turn, Achievements::OVERKILL);
    if (r.attack.healthLeeched > 0 && turn.grusk) turn.grusk->HealBy(r.attack.healthLeeched);
    HandleKilledEnemies(turn, r);
    if (!r.hitAnEnemy && intactSwords) {
        Earn(turn, Achievements::SWAGGER);
        Play(turn, SoundEffects::SwordsCollectedWithoutEnemies);
    }
    for (Shape* sword : r.swords) TileChanges::Remove(turn, *sword, true);
    // Paid after the kills are handled. The field then holds what AddXP returned, and PlayTurn
    // tests that value for its pause.
    if (turn.values) r.xpGain = GruskRules::AddXP(turn, r.xpGain);

    // Runs last, when the collected tiles have left their cells; a column whose only chain tile
    // was a surviving enemy is passed along too.
    r.fall = RefillColumns(turn, columns, false);
    // The chain's tiles are gone; the enemies that lived are the board's again.
    r.totalMatches.clear();
    r.swords.clear();
    r.killedEnemies.clear();
    return r;
}

// Stores the damage that the enemies now on the board could do, then hands it to the director with
// the Grusk's health and armour. Without a Grusk the stored value is still renewed, but the
// director's metric is not.
void UpdateDifficultyMetric(TurnContext& turn, bool addState) {
    if (!turn.values || !turn.director) return;
    turn.values->PossibleReceivingDamageThisTurn =
        turn.director->GetPotentialDealedDamage(BoardRules::GetAllEnemies(turn.board->shapes));
    if (!turn.grusk) return;
    const Monster& m = *turn.grusk;
    turn.director->UpdateMetric(addState, {m.Health_ACT, m.Armor_ACT, m.Health_MAX,
                                           turn.values->PossibleReceivingDamageThisTurn});
}

void StartNewTurn(TurnContext& turn, TurnScene& scene) {
    TurnState& state = *turn.turn;
    const int number = turn.values ? turn.values->Turn : 0;
    // Once a turn: a dialog closed after the turn had started only gives the board back.
    if (state.startedTurn == number) {
        state.Set(GameState::None);
        return;
    }
    // Set before the quest check, so a second call for the same turn during that check takes the
    // short way above and does not start the turn twice.
    state.startedTurn = number;
    scene.StartQuestCheck();
    // The quest check can end the run. In that case no tiles are spawned, nothing is rated and no
    // start is reported.
    if (IsTerminal(state.state)) return;
    // A board without a possible chain is mended first, so that the director below rates the
    // enemies the player will really face.
    if (turn.filler && !turn.filler->CouldMatchAny3Tiles())
        turn.filler->SpawnNewTilesUntilCombinationPossible();
    // The director rates each new turn once.
    UpdateDifficultyMetric(turn, true);
    state.Set(GameState::None);
    state.increaseAgeOfNewEnemies = true;
    Emit(turn.events, ev::TurnStarted{number});
    if (turn.values && state.lastDisplayedTurn != turn.values->Turn) {
        state.lastDisplayedTurn = turn.values->Turn;
        Emit(turn.events, ev::TurnLine{state.lastDisplayedTurn});
    }
}

// Closes the old turn and counts up the number; it needs no board. The order matters: the
// near-death test reads last turn's flag, then regeneration changes the health, and only then is
// the flag written anew.
void AdvanceTurn(RunContext& run, bool retired) {
    if (!run.values) return;
    GameValues& values = *run.values;
    Monster* m = run.grusk;
    // The flag tells that the turn began with one health, so this rewards a Grusk that lived
    // through it. Regeneration has not run yet.
    if (values.HadOneHealthAtStartOfTurn && m && m->Health_ACT > 0)
        Emit(run.events, ev::AchievementEarned{Achievements::NEAR_DEATH_EXPERIENCE});
    values.Turn += 1;
    if (m) {
        const int regenerated = m->Regenerate();
        if (regenerated > 0)
            Emit(run.events,
                 ev::FloatingText{ev::TextAnchor::HealthLabel, ev::PaletteColor::PotionBonus,
                                  "floating_regeneration_hp", regenerated});
        m->ReduceSuperchargedHealth();
        m->ReduceSuperchargedArmor();
        // Frozen skills do not cool down.
        if (!m->HasStatusEffect(StatusEffectType::SkillsFrozen)) m->ReduceCooldowns();
    }
    // Taken after regeneration: a Grusk with 1 health that regains 2 starts with 3 and the flag is
    // false. For a dead or retired Grusk the old value stays.
    if (m && m->Health_ACT > 0 && !retired) values.HadOneHealthAtStartOfTurn = m->Health_ACT == 1;
    Emit(run.events, ev::TurnAdvanced{values.Turn, m ? m->Armor_MAX : -1});
}

namespace {

// Collects the events of one rule step for the presenter while passing each on to the
// context's own sink.
class StepRecorder final : public CollectingSink {
  public:
    // Puts itself in place of the context's sink for as long as it lives. The destructor restores
    // the old sink, also when a step throws, so the context has to outlive the recorder.
    explicit StepRecorder(TurnContext& turn) : turn_(turn), next_(turn.events) {
        turn_.events = this;
    }
    ~StepRecorder() override { turn_.events = next_; }
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;
    void Emit(const GameEvent& event) override {
        CollectingSink::Emit(event);
        grusk::Emit(next_, event);
    }

  private:
    TurnContext& turn_;
    EventSink* next_;
};

// Runs a rule step with its events recorded, for the presenter.
template <class Step>
std::vector<GameEvent> Recorded(TurnContext& turn, Step&& step) {
    // The step runs to its end before the list is returned, so the model is already in its new
    // state when the presenter begins to play. A step must not suspend, or foreign events could
    // fall into the recording.
    StepRecorder recorder(turn);
    step();
    return recorder.Take();
}

}  // namespace

// Lets the enemies strike, then the vines grow and the behaviours run, and finally refills the
// gaps, with a wait after each part. The context is a copy kept by the coroutine, so swapping its
// sink does not touch the caller's; the presenter is a reference and has to outlive the routine.
eng::Routine EnemyPhase(TurnContext turn, TurnPresenter& presenter) {
    if (turn.turn->state == GameState::Retired) co_return;
    int damage = 0;
    // The step has run by the time Play receives its events, so damage is already set for the test
    // below.
    co_await presenter.Play(Recorded(turn, [&] { damage = EnemiesStrike(turn); }));
    if (damage > 0) {
        turn.turn->Set(GameState::DamageAnimation);
        const float seconds = turn.settings->timings.DamageAnimationDuration;
        // The event carries one and a half times the pause: with 0.4 seconds it gets 0.6, while
        // the turn goes on after 0.4.
        std::vector<GameEvent> struck{ev::EnemiesStruck{damage, seconds * 1.5f}};
        co_await presenter.Play(std::move(struck));
        co_await presenter.Wait(seconds);
    }
    float behaviours = 0;
    co_await presenter.Play(Recorded(turn, [&] {
        // Vines and behaviours share one recording and are played together; the pass returns the
        // seconds to wait for.
        GrowVines(turn);
        behaviours = RunBehaviourPass(turn);
    }));
    co_await presenter.Wait(behaviours);
    int fall = 0;
    co_await presenter.Play(Recorded(turn, [&] {
        // Names all columns from 0 to 5 because, unlike after a chain, there is no list of the
        // cells that the strikes and behaviours emptied.
        fall = RefillColumns(turn, {0, 1, 2, 3, 4, 5}, true);
    }));
    co_await presenter.Wait(Constants::MoveAnimationMinDuration * static_cast<float>(fall));
}

// Leads the whole turn and suspends at each presenter or scene wait. The context is the routine's
// own copy and is refreshed from the scene after waits before the rules go on with it. Presenter
// and scene are references and must live until the routine ends.
eng::Routine PlayTurn(TurnContext turn, std::vector<Shape*> chain, TurnPresenter& presenter,
                      TurnScene& scene) {
    // Under way until the turn has started (or ended the Vigrun): meanwhile a dialog's done
    // handler hands the turn back to this routine instead of starting it.
    scene.ResolutionBegins();
    auto menuOpen = [&scene] { return scene.AnyMenuOpen(); };
    TurnResolution r;
    // What the chests of this chain unlock is what this Vigrun's lists gain meanwhile.
    Unlockables* unlockables = turn.unlockables;
    // Only the lengths are kept, since new unlocks are appended: with 3 entries before and 5
    // after, the last two are shown.
    const size_t featuresBefore =
        unlockables ? unlockables->unlockedThisRun.UnlockedFeatures.size() : 0;
    const size_t blueprintsBefore =
        unlockables ? unlockables->unlockedThisRun.UnlockedBlueprints.size() : 0;
    co_await presenter.Play(Recorded(turn, [&] { r = CollectAndRefill(turn, std::move(chain)); }));

    // The collect pause, when the chain gained anything.
    if (r.xpGain >= 1 || r.healthGain >= 1 || r.armorGain >= 1 || r.goldGain >= 1) {
        // The gains are tested as collected, so potions drunk at full health still bring the
        // pause. Set leaves a finished run's state alone.
        turn.turn->Set(GameState::CollectAnimation);
        co_await presenter.Wait(turn.settings->timings.CollectAnimationDuration);
    }

    // The unlock pop-ups.
    if (r.openedAChest) Emit(turn.events, ev::AchievementEarned{Achievements::TREASURE_HUNTER});
    scene.FocusLastChained(false);
    if (unlockables) {
        const auto& got = unlockables->unlockedThisRun;
        // Copied because each pop-up suspends the routine, and the run's list could change
        // meanwhile. The min keeps the start inside a list that has become shorter, which then
        // shows nothing.
        const std::vector<std::string> features(
            got.UnlockedFeatures.begin() +
                static_cast<std::ptrdiff_t>(std::min(featuresBefore, got.UnlockedFeatures.size())),
            got.UnlockedFeatures.end());
        const std::vector<std::string> blueprints(
            got.UnlockedBlueprints.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                 blueprintsBefore, got.UnlockedBlueprints.size())),
            got.UnlockedBlueprints.end());
        for (const std::string& id : features) co_await scene.ShowUnlockFeature(id);
        for (const std::string& key : blueprints) co_await scene.ShowUnlockBlueprint(key);
    }
    co_await scene.ShowUnlockedEnemies();

    // The gate of dialogs: one at a time, each after the previous one is done. A presenter
    // that does not wait (a test's) leaves the open dialog to its done handler.
    while (scene.OpenDueDialog()) {
        co_await presenter.WaitWhile(menuOpen);
        if (scene.AnyFezUsingMenuOpen()) break;
    }

    // The enemy phase.
    scene.Refresh(turn);
    if (r.hitAnEnemy && turn.grusk) turn.grusk->AttackedEnemies();
    co_await EnemyPhase(turn, presenter);
    scene.FocusLastChained(true);
    co_await scene.ShowUnlockedEnemies();

    // The Grusk's status effects, then the tiles age and the dead enemies leave.
    co_await presenter.Play(Recorded(turn, [&] {
        // Cycled only after the enemy phase, so the effects still hold while the enemies act.
        if (turn.grusk) turn.grusk->CycleStatusEffects();
    }));
    co_await scene.ShowUnlockedEnemies();
    co_await presenter.Play(Recorded(turn, [&] {
        // Ages are raised before the dead are replaced, so the tiles that fall in now do not age
        // in the turn they arrive.
        if (turn.board->shapes.IncreaseAges())
            Emit(turn.events, ev::AchievementEarned{Achievements::NEMESIS});
        RefillColumns(turn, turn::RemoveTheDead(turn), true);
        if (unlockables) unlockables->CheckClassUnlocks();
    }));
    co_await scene.ShowUnlockedEnemies();
    co_await scene.CheckQuest();
    scene.Refresh(turn);

    // The end of the turn: the Vigrun ends, or the turn advances and, once no dialog is due
    // any more, the next one starts.
    if (turn.values && turn.grusk && turn.grusk->Health_ACT <= 0) {
        // A dead Grusk ends the run here, after the enemy phase and the quest check; the turn is
        // neither advanced nor started.
        turn::GameOver(turn, scene);
    } else if (!turn.values || turn.turn->state != GameState::Retired) {
        co_await presenter.WaitWhile(menuOpen);
        scene.Refresh(turn);
        bool dialog = false;
        co_await presenter.Play(Recorded(turn, [&] {
            // The state is read again because it can have become Retired during the wait above.
            // AdvanceTurn stands outside the loop below, so the turn number rises once however
            // many dialogs follow.
            AdvanceTurn(turn, turn.turn->state == GameState::Retired);
            // An open dialog puts off the start of the turn; the loop below then starts it when no
            // further dialog is due.
            dialog = scene.OpenDueDialog();
            if (!dialog) StartNewTurn(turn, scene);
        }));
        while (dialog) {
            co_await presenter.WaitWhile(menuOpen);
            if (scene.AnyFezUsingMenuOpen()) break;
            scene.Refresh(turn);
            co_await presenter.Play(Recorded(turn, [&] {
                dialog = scene.OpenDueDialog();
                if (!dialog) StartNewTurn(turn, scene);
            }));
        }
    }
    // Called only after the turn has started or the run has ended, because until then a dialog's
    // done handler relies on this routine to go on.
    scene.ResolutionEnds();
    scene.FocusLastChained(true);
    scene.ForgetLastChained();
}

}  // namespace grusk
