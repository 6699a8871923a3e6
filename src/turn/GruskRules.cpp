/*
 * Applies gains and hits to the Grusk and keeps the run's counters in step. Gold and loot are
 * counted before the quest may hold them back, so its progress grows even when the Grusk gets
 * nothing. A hit passes through armour, health, the death walker and then emergency potions, and
 * only after these is death decided. Armour wear and potions draw from `run.random`, so the number
 * and order of draws shape later results.
 */
#include "turn/GruskRules.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Quest.h"
#include "progression/Unlockables.h"
#include "turn/GameValues.h"

namespace grusk::GruskRules {

using Quests::Effect;

bool HasGoldCollectionQuest(const RunContext& run) {
    return run.quest && run.quest->HasEffect(Effect::EffectType::NO_GOLD_TOWARDS_SHOP);
}

bool HasLootCollectionQuest(const RunContext& run) {
    return run.quest && run.quest->HasEffect(Effect::EffectType::NO_SHIELDS_TOWARDS_LOOT);
}

int AddGold(RunContext& run, int amount) {
    // Zero and negative amounts skip the counter and the quest and go straight to the Grusk.
    if (amount > 0) {
        run.values->questValues.goldCollected += amount;
        if (HasGoldCollectionQuest(run)) return 0;
    }
    return run.grusk ? run.grusk->AddGold(amount) : 0;
}

int AddLoot(RunContext& run, int lootGain) {
    if (lootGain > 0 && run.grusk) {
        // The extra share is cut to a whole number: with an ExtraLootPercentage of 0.25, a gain of
        // 10 becomes 10 + 2 = 12 and a gain of 3 stays 3.
        lootGain += static_cast<int>(run.grusk->ExtraLootPercentage * static_cast<float>(lootGain));
        run.values->questValues.lootCollected += lootGain;
        if (lootGain > 0 && HasLootCollectionQuest(run)) return 0;
    }
    return run.grusk ? run.grusk->AddLootValue(lootGain) : 0;
}

int AddXP(RunContext& run, int amount) {
    return run.grusk ? run.grusk->AddXP(amount) : 0;
}

void AddHealth(RunContext& run, int amount) {
    if (run.grusk) run.grusk->HealBy(amount);
}

int AddArmor(RunContext& run, int amount, bool ignoreMaximum) {
    if (!run.grusk) return 0;
    Monster& m = *run.grusk;
    if (!ignoreMaximum && m.Armor_ACT >= m.Armor_MAX) return 0;
    if (amount < 1) return 0;
    const int p = static_cast<int>(m.ArmorEfficiency);
    int gain = 0, used = 0;
    // Finds the fewest shields that fill the armour. At 3 of 10 with 2 per shield and an amount of
    // 5, the fourth shield would reach 11, so gain is 7 and used is 4; with an amount of 3 the
    // loop ends at gain 6, used 3.
    for (int i = 1;; ++i) {
        if (!ignoreMaximum && p * i + m.Armor_ACT >= m.Armor_MAX) {
            gain = m.Armor_MAX - m.Armor_ACT;
            used = i;
            break;
        }
        if (i == amount) {
            gain = p * amount;
            used = amount;
            break;
        }
    }
    // Shattered armour takes away half the gain, rounded down, so 7 becomes 4; the shields count
    // as used all the same.
    if (gain >= 1)
        m.Armor_ACT += gain - (m.HasStatusEffect(StatusEffectType::ShatteredArmor) ? gain / 2 : 0);
    return used;
}

bool DealDamage(RunContext& run, int amount, bool ignoreArmor, DamageType damageType,
                int amountOfDamageIgnoringDurability, bool printCombatLog) {
    GameValues& values = *run.values;
    // Cleared before the early returns, so a hit of 0 doesn't leave the last hit's loss standing.
    values.ArmorLostByLastHit = 0;
    if (!run.grusk) return false;
    Monster& m = *run.grusk;
    if (amount == 0) {
        UpdateDeathWalker(run);
        return false;
    }
    const int a0 = m.Armor_ACT;
    Emit(run.events, ev::Sound{a0 < 1 || amount < 1 || ignoreArmor ? SoundEffects::BodyHit
                                                                   : SoundEffects::ArmorHit,
                               ev::SoundChannel::Combat});
    if (!ignoreArmor) {
        int absorbed = std::min(amount, m.Armor_ACT);
        if (absorbed >= 1 && printCombatLog)
            Emit(run.events,
                 ev::LogLine{CombatLog::TextType::EnemySkill, "combat_log_damage_reduction_armor",
                             absorbed, CombatLog::Color::Gray});
        const int a1 = m.Armor_ACT;
        const float d = m.GetArmorDurability();
        // This part of the loss skips the durability draws. With 5 armour, a hit of 7 and 2 here,
        // armour drops to 3 at once, three draws follow and 7 - 5 = 2 damage reaches health.
        if (amountOfDamageIgnoringDurability >= 1) {
            m.Armor_ACT = std::max(0, m.Armor_ACT - amountOfDamageIgnoringDurability);
            absorbed -= amountOfDamageIgnoringDurability;
        }
        amount -= a1;  // the whole armour stands in the way, whatever is lost of it
        for (int i = 0; i < absorbed && m.Armor_ACT != 0; ++i)
            if (run.random->Value() <= 1.0f - d) m.Armor_ACT -= 1;
    }
    if (amount > 0) {
        m.Health_ACT -= amount;
        values.GotDamagedThisWave = true;
    }
    values.ArmorLostByLastHit = a0 - m.Armor_ACT;
    Emit(run.events,
         ev::GruskHit{std::max(0, amount), m.Health_MAX, values.ArmorLostByLastHit, damageType});
    if (values.ArmorLostByLastHit >= 1 && printCombatLog)
        Emit(run.events, ev::LogLine{CombatLog::TextType::Damage, "combat_log_lost_armor",
                                     values.ArmorLostByLastHit, CombatLog::Color::Gray});
    if (amount >= 1 && printCombatLog)
        Emit(run.events, ev::LogLine{CombatLog::TextType::Damage, "combat_log_damage_total", amount,
                                     CombatLog::Color::Red});
    // Comes before the potions, so a Grusk held at 1 health drinks none.
    UpdateDeathWalker(run);
    const Unlockables* unlocks = run.unlockables;
    if (unlocks && unlocks->hasUnlocked(CaveUpgrades::BonusType::AUTOMATIC_POTION_CONSUMPTION))
        while (m.Health_ACT <= 0 && m.HasEmergencyPotion())
            m.DrinkConsumablePotion(run.random->Value());
    if (m.Health_ACT <= 0 &&
        (damageType == DamageType::Fire || m.HasStatusEffect(StatusEffectType::Burn)))
        Emit(run.events, ev::AchievementEarned{Achievements::GRILLED});
    if (m.Health_ACT > 0) return false;
    m.Health_ACT = 0;
    return true;
}

void UpdateDeathWalker(RunContext& run) {
    const GameValues& values = *run.values;
    if (!run.grusk) return;
    Monster& m = *run.grusk;
    if (m.Health_ACT <= 0) {
        // -1 means the death walker is not in use. Once it fires in turn 12 it holds later deaths
        // of turn 12 at 1 health; in turn 13 the stored turn no longer matches and the health
        // stays at 0 or below.
        if (m.DeathWalkerActivatedInTurn == -1) {
            if (m.HasDeathWalker()) {
                m.DeathWalkerActivatedInTurn = values.Turn;
                m.Health_ACT = 1;
                m.AddStatusEffect(StatusEffectType::DeathWalker);
            }
        } else if (m.DeathWalkerActivatedInTurn == values.Turn) {
            m.Health_ACT = 1;
        }
    } else if (m.Health_ACT > 1) {
        // Only health above 1 arms it again; at exactly 1 the turn stays recorded.
        m.DeathWalkerActivatedInTurn = -1;
    }
}

}  // namespace grusk::GruskRules
