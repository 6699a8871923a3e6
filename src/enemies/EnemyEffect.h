// The timed status effects of an enemy: bleeding and poison hurt it once a turn, a stun and
// ice keep it from attacking. They are model data in the enemy's list, ticked when the
// enemy ages; an effect never holds its enemy, it is handed the enemy it ticks on, so an
// enemy that is removed or re-made while an effect runs leaves nothing dangling. The
// enemy's view shows each effect's visual (`Visual`) and the end visual of one that ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace grusk {
class Enemy;
}

namespace grusk::EnemyEffect {

/// The pictures the view shows for effects, by the scene's effect templates.
enum class Visual { None, Stun, Bleeding, Frozen, Thaw, Poison };

class EnemyEffect {
  public:
    virtual ~EnemyEffect() = default;
    virtual std::unique_ptr<EnemyEffect> Clone() const = 0;

    /// False once the effect has ended; an ended effect leaves the list at the next tick.
    bool alive = true;
    /// Ticks the effect has had.
    int age = 0;
    /// Tells the effects of one enemy apart for its view (not saved; a loaded effect gets a
    /// fresh one, so its visual is made anew).
    int serial = 0;

    /// The type key written before the effect's record in the enemy's cell.
    virtual std::string_view TypeKey() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
    /// Shown as a child of the tile while the effect is in the list.
    virtual Visual GetVisual() const = 0;
    /// Shown at the tile when the effect has ended and leaves the list.
    virtual Visual GetEndVisual() const { return Visual::None; }
    /// One tick at the end of a turn, on the enemy that carries it.
    virtual void Cycle(Enemy& enemy) = 0;
    virtual bool HindersAttack() const { return false; }
    /// Ends a curable poison; true when this was one.
    virtual bool PoisonCured() { return false; }
    /// The JSON of the saved fields.
    virtual std::string ToSaveString() const;
    /// Overwrites the saved fields present in the JSON; false when it is no object.
    virtual bool FromSaveString(const std::string& json);
};

class EnemyBleeding final : public EnemyEffect {
  public:
    std::unique_ptr<EnemyEffect> Clone() const override {
        return std::make_unique<EnemyBleeding>(*this);
    }
    std::string_view TypeKey() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;
    Visual GetVisual() const override { return Visual::Bleeding; }
    void Cycle(Enemy& enemy) override;
};

class EnemyFrozen final : public EnemyEffect {
  public:
    std::unique_ptr<EnemyEffect> Clone() const override {
        return std::make_unique<EnemyFrozen>(*this);
    }
    std::string_view TypeKey() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;
    Visual GetVisual() const override { return Visual::Frozen; }
    Visual GetEndVisual() const override { return Visual::Thaw; }
    void Cycle(Enemy& enemy) override;
    bool HindersAttack() const override { return true; }
};

class EnemyPoisoned final : public EnemyEffect {
  public:
    EnemyPoisoned() = default;
    explicit EnemyPoisoned(int damagePerTick) : amount(damagePerTick) {}
    std::unique_ptr<EnemyEffect> Clone() const override {
        return std::make_unique<EnemyPoisoned>(*this);
    }
    /// Ticks of a poison; not saved.
    static constexpr int DurationOfPoison = 4;
    /// Damage per tick.
    int amount = 0;

    std::string_view TypeKey() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;
    Visual GetVisual() const override { return Visual::Poison; }
    void Cycle(Enemy& enemy) override;
    bool PoisonCured() override;
    std::string ToSaveString() const override;
    bool FromSaveString(const std::string& json) override;
};

class Stunned final : public EnemyEffect {
  public:
    std::unique_ptr<EnemyEffect> Clone() const override { return std::make_unique<Stunned>(*this); }
    std::string_view TypeKey() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;
    Visual GetVisual() const override { return Visual::Stun; }
    void Cycle(Enemy& enemy) override;
    bool HindersAttack() const override { return true; }
};

/// A fresh effect of the class the type key names; none for a key that names none.
std::unique_ptr<EnemyEffect> CreateEffectFor(std::string_view typeKey);

}  // namespace grusk::EnemyEffect
