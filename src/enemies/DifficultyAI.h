// The difficulty director of a Vigrun. After every turn it rates how endangered the Grusk
// is, keeps the last ten ratings, derives an advice from them and moves an adaptive extra
// difficulty up or down. From the advice it weighs the tile kinds of every refill and the
// chance that a new enemy is one of the wave's kinds; it says when the wave's boss is due;
// and it owns the enemy difficulty factor's formula. Its state is line 39 of the run save.
// It is plain data: the scene hands it the Grusk's numbers and the board's facts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/TileType.h"

namespace grusk {

class Enemy;

class DifficultyAI final {
  public:
    enum class State { SAFE = 0, NORMAL = 1, ENDANGERED = 2 };
    enum class Advice {
        LET_HIM_REST = 0,
        BUSINESS_AS_USUAL = 1,
        A_BIT_HARDER = 2,
        BRING_IN_THE_MONSTERS = 3
    };

    /// The saved state (run-save line 39).
    struct InternalData {
        /// Adaptive factor; every change keeps it within -0.5 and 4.
        float extraDifficultyFactor = 0.0f;
        /// The last ratings, oldest first, at most `numberOfStatesToConsider`.
        std::vector<State> lastStates;
        Advice currentAdvice = Advice::BUSINESS_AS_USUAL;
        /// The turn in which the last boss was set up.
        int turnLastBoss = 0;

        template <class Self, class Visit>
        static void Fields(Self& self, Visit&& field) {
            field("extraDifficultyFactor", self.extraDifficultyFactor);
            field("lastStates", self.lastStates);
            field("currentAdvice", self.currentAdvice);
            field("turnLastBoss", self.turnLastBoss);
        }
    };

    /// Share of the maximum health at or above which the Grusk is safe.
    float healthPercentageSafe = 0.75f;
    int numberOfStatesToConsider = 10;
    /// Turns over which the linear part of the enemy difficulty factor grows by 0.5.
    float difficultyIncreaseEveryTurns = 50.0f;
    InternalData data;

    // --- the rating -------------------------------------------------------------------------
    /// What a rating reads of the Grusk and the run.
    struct Rating {
        int health = 0, armor = 0, maxHealth = 0;
        /// The damage the enemies could deal in the next enemy phase.
        int possibleDamage = 0;
    };
    /// ENDANGERED when twice the possible damage reaches health plus armour less one, else
    /// SAFE at 75 % health or more, else NORMAL.
    State Rate(const Rating& r) const;
    /// Rates the Grusk; with `addState` records the rating (once a turn) and moves the
    /// extra factor; sets the advice, which stays BUSINESS_AS_USUAL until the history is
    /// full.
    void UpdateMetric(bool addState, const Rating& r);
    /// Three or fewer ratings recorded, or none of them ENDANGERED.
    bool HasBeenQuiet() const;

    // --- spawning ---------------------------------------------------------------------------
    /// What the director reads of the run and the board to weigh the next refill tile.
    struct SpawnContext final {
        int turnsInWave = 0;
        int waveLength = 50;
        bool bossOnBoard = false;
        int bossAge = 0;
        /// An awake enemy that taunts keeps shields off the board.
        bool awakeTaunt = false;
    };
    /// 1 once the wave has lasted its length and no boss is on the board, else 0.
    float GetChanceForBoss(int turnsInWave, int waveLength, bool bossOnBoard) const;
    /// 1 under a quest without peasants; otherwise by the advice (0.05 to 0.3).
    float GetChanceForSpecialEnemy(bool noPeasantsQuest) const;
    /// The refill weight of one tile kind: the enemy weight by the advice, swords 2.5 with a
    /// boss on the board, 1 otherwise.
    float GetChanceFor(TileType type, bool bossOnBoard) const;
    /// Weights of Sword, Shield, Potion, Gold and Enemy for the next refill tile, in that
    /// order (`turnsInWave` <= 1 halves the enemy weight).
    std::array<float, 5> GetSpawnWeights(int turnsInWave) const;
    /// The weights of Sword, Shield, Potion, Gold and Enemy with the board's boss in mind.
    std::array<float, 5> GetSpawnWeights(const SpawnContext& context) const;
    /// The kind of the next refill tile for a draw in [0, 1]: Enemy while the boss is due,
    /// else the first kind whose weight exceeds what is left of draw x the weights' sum.
    TileType GetPrefabToSpawn(const SpawnContext& context, float draw) const;
    /// The damage the given enemies (each once) would deal in the coming enemy phase: the
    /// effective damage of every one that will attack.
    int GetPotentialDealedDamage(const std::vector<Enemy*>& enemies) const;
    /// Notes the turn of the last boss.
    void MarkBossSpawned(int turn) { data.turnLastBoss = turn; }

    // --- the enemy difficulty factor --------------------------------------------------------
    /// The adaptive term of the enemy difficulty factor, between -0.0125 and 0.1.
    float GetExtraDifficultyFactor() const { return data.extraDifficultyFactor * 0.025f; }
    struct FactorInputs {
        int turn = 0;
        int wave = 0;
        bool strong = false;
        bool highRisk = false;
        float accumulatedExtraDifficulty = 0.0f;
    };
    /// ((t / D)^2 + t / 50) / 2 with t the turn (50 more when strong) and D by the wave
    /// (120 below 20 up to 180 from 100), plus 0.75 under high risk, plus what the hard
    /// choices accumulated, plus the adaptive term.
    float GetEnemyDifficultyFactor(const FactorInputs& in) const;
    static constexpr float HighRiskExtraDifficulty = 0.75f;

    // --- the run save -----------------------------------------------------------------------
    /// The JSON of `data`.
    std::string ToSaveString() const;
    /// Overwrites `data` from the JSON (keys that are missing keep their values); false,
    /// with `data` unchanged, for text that is no JSON object or holds a state or advice
    /// outside its range. A history longer than the director keeps is cut to its newest
    /// entries and the factor is held within its bounds.
    bool FromSaveString(const std::string& text);

    /// The tile kinds the weights refer to.
    static constexpr std::array<TileType, 5> kSpawnKinds = {
        TileType::Sword, TileType::Shield, TileType::Potion, TileType::Gold, TileType::Enemy};
    static constexpr float kMinExtraFactor = -0.5f;
    static constexpr float kMaxExtraFactor = 4.0f;
};

}  // namespace grusk
