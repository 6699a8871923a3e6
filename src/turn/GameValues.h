// The saved state of one Vigrun (line 1 of the run save): turn, wave, the enemy kinds of
// the current wave, the wave bonus, the quest counters, the stored offers, the cause of
// death, rerolls used and tentacles earned. Written as one line of JSON with the keys in
// declaration order; reading overwrites only the keys present. The saved keys are one list
// (in GameValues.cpp) that the writer and the reader both walk.
#pragma once

#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "core/SavedFields.h"
#include "core/WaveBonus.h"
#include "engine/core/Json.h"
#include "turn/QuestValues.h"

namespace grusk {

struct OfferedShopItem final {
    std::string ItemIdentifier;
    std::string BonusIdentifier;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("ItemIdentifier", self.ItemIdentifier);
        field("BonusIdentifier", self.BonusIdentifier);
    }
    template <class J>
    void ReadJson(const J& j) {
        saved::ReadFields(j, *this);
    }
};

struct GameValues final {
    int Turn = 0;
    int ArmorLostByLastHit = 0;
    bool GotDamagedThisWave = false;
    int LastWaveStart = 0;
    int CurrentWave = 1;
    bool HadOneHealthAtStartOfTurn = false;
    int BonusDamageForNextAttack = 0;
    std::vector<std::string> unlockedAchievements;
    /// The kinds the current wave may bring besides peasants.
    std::vector<EnemyType> currentWave;
    int PossibleReceivingDamageThisTurn = 0;
    float AccumulatedExtraDifficulty = 0;
    int EarnedTentacles = 0;
    int SavedTentacles = 0;
    WaveBonus wavebonus;
    std::vector<int> possibleEvents;
    std::string causeOfDeath;
    int rerollsUsed = 0;
    QuestValues questValues;
    std::vector<std::string> offeredSkills;
    std::vector<OfferedShopItem> offeredShopItems;
    std::vector<OfferedShopItem> offeredPowerUps;
    /// What of the wave break is open, so a Vigrun continued after a quit opens it again:
    /// 0 nothing, 1 the wave-break choice, 2 the event card (its event `cardEvent` and, for
    /// each shown option, the option's and its drawn result's index in `cardResults`), 3 the
    /// face-down cards dealt before it (the event under them, drawn as they were dealt, is
    /// `cardEvent`; no option has shown yet).
    int waveBreakOpen = 0;
    int cardEvent = -1;
    std::vector<int> cardResults;
    /// The version of our own run-save format, so a later one can tell old files apart;
    /// readers that do not know the key ignore it. Written last.
    int saveFormat = kSaveFormat;
    static constexpr int kSaveFormat = 1;

    int TurnsInNewWave() const { return Turn - LastWaveStart; }

    /// The one line of JSON (no spaces).
    std::string ToSaveString() const;
    /// Overwrites the fields whose keys are present; false when the text is no JSON object.
    /// An enemy kind outside the enumeration is dropped from `currentWave` with a log line.
    bool FromSaveString(const std::string& text);
};

}  // namespace grusk
