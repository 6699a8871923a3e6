// The timed actions of enemies. A kind gives its enemies behaviours when it sets them up;
// once per enemy phase every awake enemy runs its behaviours in list order. Most count
// down and act when the count goes from 1 to 0 (`CountdownBehaviour`); two act on a chance
// or a threshold. A behaviour keeps its count and a few numbers in the enemy's cell of the
// run save; everything else is given again by the kind at every set-up.
//
// A behaviour only decides when and what: acting on the board (summoning, fleeing,
// swapping, spitting, blowing up) goes through the `BehaviourBoard` it is handed, which the
// board layer implements. The families live in enemies/behaviours/, one file each.
#pragma once

#include <memory>
#include <string>

#include "core/EnemyType.h"
#include "core/SoundEffects.h"
#include "core/TileType.h"
#include "engine/core/Json.h"

namespace eng {
class Random;
}

namespace grusk {

class Enemy;

/// What a behaviour asks of the board its enemy stands on. Every operation is handed the
/// acting enemy; none keeps it. Each returns what the behaviour needs to decide on.
class BehaviourBoard {
  public:
    virtual ~BehaviourBoard() = default;
    /// The gameplay random stream.
    virtual eng::Random& random() = 0;

    // Summoning: a new enemy replaces a random tile in the 8 cells around; false when
    // there is none to replace. `replacing` limits the candidates to tiles of that type.
    virtual bool SummonNextTo(Enemy& summoner, EnemyType kind, SoundEffects sound,
                              bool logAlways) = 0;
    virtual bool SummonReplacingNextTo(Enemy& summoner, EnemyType kind, TileType replacing,
                                       SoundEffects sound) = 0;
    virtual bool SummonElementalNextTo(Enemy& summoner) = 0;

    // Fleeing: the enemy vanishes from the board (with what it stole).
    virtual void Flee(Enemy& enemy) = 0;

    // Transforming: the enemy is set up again as another kind, in its own tile.
    virtual void Transform(Enemy& enemy, EnemyType into) = 0;

    // Growing stronger: the look and the log line of a berserk or a damage increase.
    virtual void WentBerserk(Enemy& enemy) = 0;
    virtual void DamageIncreased(Enemy& enemy) = 0;

    // Spells: one random spell of a caster (the board rolls it); seconds to wait.
    virtual float CastRandomSpell(Enemy& caster) = 0;

    // Shuffling: the enemy swaps with the tile `distance` cells along an axis (the other way
    // when that leaves the board); false when that tile cannot move.
    virtual bool SwapAtDistance(Enemy& enemy, int distance, bool vertical) = 0;
    /// `amount` attempts to swap two random cells; the laugh and its look first.
    virtual void SwapRandomTiles(Enemy& enemy, int amount, SoundEffects sound, bool laughs) = 0;

    // Acid: the spit at the Grusk; seconds to wait.
    virtual float SpitAcid(Enemy& enemy, int damage) = 0;

    // Self-destruct: the count shown on the fuse, then the blast.
    virtual void FuseBurns(Enemy& enemy, int countdown) = 0;
    virtual void BlowUp(Enemy& enemy, int damage, int width, int height) = 0;

    /// The enemy still stands on the board (a behaviour may have taken it off).
    virtual bool StillOnBoard(const Enemy& enemy) const = 0;
};

class EnemyBehaviour {
  public:
    virtual ~EnemyBehaviour() = default;
    /// A copy bound to the same enemy; the caller binds it to its own.
    virtual std::unique_ptr<EnemyBehaviour> Clone() const = 0;

    /// The enemy it belongs to (a plain back reference, set by the enemy that holds it).
    Enemy* enemy = nullptr;
    /// Set by a behaviour that has removed or re-made its enemy: the enemy's pass ends.
    bool abortUpdates = false;

    /// Once per enemy phase; the seconds the phase should wait for what it started.
    virtual float Update(BehaviourBoard& board) = 0;
    virtual float Fire(BehaviourBoard& board) = 0;
    /// The line of the enemy's description.
    virtual std::string GetDescription() const = 0;
    /// The JSON of the saved fields.
    virtual std::string ToSaveString() const = 0;
    /// Overwrites the saved fields present in the object; others keep their values.
    virtual void FromString(const eng::json::OrderedJson& j) = 0;
    /// Damage this behaviour may add to the next enemy phase (for the director).
    virtual int GetDamageThatNextTurnMightBeDealt() const { return 0; }
};

/// Counts down once per phase and fires in the phase in which the count reaches 0. A count
/// at 0 or below is stopped; `Fire` restarts it where the behaviour repeats.
class CountdownBehaviour : public EnemyBehaviour {
  public:
    int Countdown = 0;

    float Update(BehaviourBoard& board) override;
    /// The count went down but did not reach 0.
    virtual void CountdownReduced(BehaviourBoard&) {}
};

/// Writes and reads a behaviour through its own field list (`Derived::Fields`), the base
/// fields first, in the order of the saved record.
template <class Derived, class Base>
class BehaviourRecord : public Base {
  public:
    std::unique_ptr<EnemyBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::string ToSaveString() const override;
    void FromString(const eng::json::OrderedJson& j) override;
};

/// a + b without leaving int's range (saved numbers and repeated growth stay defined).
int SaturatingAdd(int a, int b);

}  // namespace grusk

#include "core/SavedFields.h"

namespace grusk {

template <class Derived, class Base>
std::string BehaviourRecord<Derived, Base>::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(static_cast<const Derived&>(*this),
                                              [](auto& s, auto&& f) { Derived::Fields(s, f); }));
}

template <class Derived, class Base>
void BehaviourRecord<Derived, Base>::FromString(const eng::json::OrderedJson& j) {
    saved::ReadFields(j, static_cast<Derived&>(*this),
                      [](auto& s, auto&& f) { Derived::Fields(s, f); });
}

}  // namespace grusk
