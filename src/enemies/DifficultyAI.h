// The difficulty director of a Vigrun: the linear growth of the enemy difficulty factor,
// its adaptive extra term, the chances of bosses and special enemies and the weights of the
// tile kinds that refills draw. This holds the settings and the tile weights the board
// asks for; the adaptive metric comes with the enemies.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/TileType.h"

namespace grusk {

class Enemy;

class DifficultyAI final {
  public:
    enum class Advice {
        LET_HIM_REST = 0,
        BUSINESS_AS_USUAL = 1,
        A_BIT_HARDER = 2,
        BRING_IN_THE_MONSTERS = 3
    };

    /// Turns over which the linear part of the enemy difficulty factor grows by 0.5.
    float difficultyIncreaseEveryTurns = 50.0f;
    /// The director's extra difficulty value (adaptive; 0 for a new Vigrun).
    float extraDifficulty = 0.0f;
    Advice advice = Advice::BUSINESS_AS_USUAL;

    /// The adaptive term of the enemy difficulty factor.
    float GetExtraDifficultyFactor() const { return extraDifficulty * 0.025f; }
    /// Weights of Sword, Shield, Potion, Gold and Enemy for the next refill tile, in that
    /// order (`turnsInWave` <= 1 halves the enemy weight).
    std::array<float, 5> GetSpawnWeights(int turnsInWave) const;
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
    /// The weights of Sword, Shield, Potion, Gold and Enemy with the board's boss in mind.
    std::array<float, 5> GetSpawnWeights(const SpawnContext& context) const;
    /// The kind of the next refill tile for a draw in [0, 1]: Enemy while the boss is due,
    /// else the first kind whose weight exceeds what is left of draw x the weights' sum.
    TileType GetPrefabToSpawn(const SpawnContext& context, float draw) const;
    /// The damage the given enemies (each once) would deal in the coming enemy phase: the
    /// effective damage of every one that will attack.
    int GetPotentialDealedDamage(const std::vector<Enemy*>& enemies) const;
    /// Notes the turn of the last boss.
    void MarkBossSpawned(int turn) { lastBossTurn = turn; }
    int lastBossTurn = -1;
    /// The last ratings of the Grusk (SAFE 0, NORMAL 1, ENDANGERED 2), oldest first.
    std::vector<int> lastStates;

    /// Line 39 of the run save: "extraDifficultyFactor", "lastStates", "currentAdvice",
    /// "turnLastBoss".
    std::string ToSaveString() const;
    /// Overwrites the keys present; false when the text is no JSON object or holds a value
    /// that cannot be taken (the director is unchanged then).
    bool FromSaveString(const std::string& text);

    /// The tile kinds the weights refer to.
    static constexpr std::array<TileType, 5> kSpawnKinds = {
        TileType::Sword, TileType::Shield, TileType::Potion, TileType::Gold, TileType::Enemy};
};

}  // namespace grusk
