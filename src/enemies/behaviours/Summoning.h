// Summoning. A summoner counts down and then a new enemy takes the place of a random tile in
// the 8 cells around it (never an enemy, a chest or a tentacle). What happens when there is
// no room differs by family, and is kept exactly:
// - of a given kind or of its own kind: the count restarts and it tries again later;
// - elementals (fire or earth, even chances), or a kind that replaces tiles of one type (a
//   mercenary boss hires from gold): without a candidate it never summons again.
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class SummonOfType final : public BehaviourRecord<SummonOfType, CountdownBehaviour> {
  public:
    SummonOfType(int countdown, EnemyType kind, SoundEffects sound)
        : DefaultCountdown(countdown), soundEffect(sound), typeToSummon(kind) {
        Countdown = countdown;
    }
    int DefaultCountdown = 0;
    /// Not saved: the kind gives them again.
    SoundEffects soundEffect = SoundEffects::None;
    EnemyType typeToSummon = EnemyType::Peasant;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
        field("DefaultCountdown", s.DefaultCountdown);
    }
};

class SummonSameType final : public BehaviourRecord<SummonSameType, CountdownBehaviour> {
  public:
    SummonSameType(int countdown, SoundEffects sound)
        : DefaultCountdown(countdown), soundEffect(sound) {
        Countdown = countdown;
    }
    int DefaultCountdown = 0;
    SoundEffects soundEffect = SoundEffects::None;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
        field("DefaultCountdown", s.DefaultCountdown);
    }
};

class SummonElementals final : public BehaviourRecord<SummonElementals, CountdownBehaviour> {
  public:
    explicit SummonElementals(int countdown) : DefaultCountdown(countdown) {
        Countdown = countdown;
    }
    int DefaultCountdown = 0;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
        field("DefaultCountdown", s.DefaultCountdown);
    }
};

class ReplaceAdjacentTileWithEnemy final
    : public BehaviourRecord<ReplaceAdjacentTileWithEnemy, CountdownBehaviour> {
  public:
    ReplaceAdjacentTileWithEnemy(int countdown, TileType replace, EnemyType kind,
                                 SoundEffects sound)
        : DefaultCountdown(countdown),
          soundEffect(sound),
          typeToSummon(kind),
          typeToReplace(replace) {
        Countdown = countdown;
    }
    int DefaultCountdown = 0;
    SoundEffects soundEffect = SoundEffects::None;
    EnemyType typeToSummon = EnemyType::Peasant;
    TileType typeToReplace = TileType::Gold;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
        field("DefaultCountdown", s.DefaultCountdown);
    }
};

}  // namespace grusk
