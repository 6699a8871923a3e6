// The Grusk's timed conditions: bleeding, burning, fear, webs, a lost weapon, frozen skills,
// a treasure hunt, the high-risk wave, potions that teach, possession, shattered armour, a
// carried gnome, the death walker's mark and the wave effects of event cards. Each is born
// alive, ages once a turn when the Grusk's effects cycle and dies by its own rule or by
// `Stop()`; a dead effect stays in the list until the end of the next cycle and is never
// saved. Most consequences live in the rules that ask `Monster::HasStatusEffect`; an effect's
// own work is its lifetime, the damage of bleeding, burning and possession, and the change
// of potion heals.
//
// Saved effects are written as a type key and the JSON of their saved fields; the key is
// the class name and a fixed suffix, and `MakeStatusEffect` turns a key back into a fresh
// effect of that class.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DamageType.h"
#include "core/StatusEffectType.h"
#include "core/TypeKeys.h"

namespace grusk {

class Monster;

/// What the effects need of the run: damage to the Grusk, the cause of death, whether the
/// Vigrun is retired, the current wave and the gameplay random stream. The run controller
/// implements it; the Grusk holds it as `Monster::run`.
class StatusEffectHost {
  public:
    virtual ~StatusEffectHost() = default;
    /// Damage to the Grusk; true when it is dead afterwards.
    virtual bool DealDamage(int amount, bool ignoreArmor, DamageType damageType,
                            int amountOfDamageIgnoringDurability, bool printCombatLog) = 0;
    virtual void SetCauseOfDeath(std::string cause) = 0;
    virtual bool IsRetired() const = 0;
    virtual int GetCurrentWave() const = 0;
    /// A draw in [0, 1] of the gameplay stream.
    virtual float RandomValue() = 0;
};

/// The fixed end of every type key: a comma first, none of "#*~|:" and no line break.
inline constexpr std::string_view kTypeKeySuffix = kTypeKeyQualification;

class StatusEffect {
  public:
    virtual ~StatusEffect() = default;

    /// The Grusk's chain attacked enemies.
    virtual void Attacked() {}
    /// The once-per-turn step.
    virtual void Cycle() = 0;
    virtual bool IsAlive() const = 0;
    /// The icon's resource path; empty without one.
    virtual std::string GetSprite() const = 0;
    virtual std::string GetQuote() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual StatusEffectType GetStatusEffectType() const = 0;
    /// May change a potion heal; returns the new heal.
    virtual int DrankPotions(int healthGain) { return healthGain; }
    virtual void Stop() = 0;
    /// The JSON of the saved fields, in declaration order.
    virtual std::string ToSaveString() const = 0;
    /// Overwrites the saved fields present in the JSON (false when it is no object), then
    /// binds the effect to `grusk`.
    virtual bool FromSaveString(const std::string& json, Monster* grusk) = 0;
    /// The class name and `kTypeKeySuffix`.
    virtual std::string TypeKey() const = 0;

    /// The translation field of the effect's title (for the gained-effect log line).
    virtual std::string_view TitleField() const = 0;

    /// The title of a type; "UNKNOWN" for WaveStatusEffect and values outside the list.
    static std::string GetStatusEffectName(StatusEffectType effect);
};

/// A fresh effect of the class that the key names (no Grusk bound); null for a key no class
/// has.
std::unique_ptr<StatusEffect> MakeStatusEffect(std::string_view typeKey);
/// A new effect of that type on the Grusk; null for WaveStatusEffect (made by event cards
/// with their bonus) and values outside the list.
std::unique_ptr<StatusEffect> MakeStatusEffect(StatusEffectType type, Monster& grusk);

/// The effects with a Grusk, an `alive` flag and an `age`.
class AgedStatusEffect : public StatusEffect {
  public:
    Monster* monster = nullptr;
    bool alive = true;
    int age = 0;

    AgedStatusEffect() = default;
    explicit AgedStatusEffect(Monster& grusk) : monster(&grusk) {}
    bool IsAlive() const override { return alive; }
    void Stop() override { alive = false; }
    std::string ToSaveString() const override;
    bool FromSaveString(const std::string& json, Monster* grusk) override;
};

class Bleeding final : public AgedStatusEffect {
  public:
    using AgedStatusEffect::AgedStatusEffect;
    void Cycle() override;
    int DrankPotions(int healthGain) override;
    std::string ToSaveString() const override;
    std::string GetSprite() const override;
    std::string GetQuote() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string_view TitleField() const override { return "status_bleeding_title"; }
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::Bleed; }
    std::string TypeKey() const override;
};

class Burning final : public AgedStatusEffect {
  public:
    using AgedStatusEffect::AgedStatusEffect;
    void Cycle() override;
    std::string GetSprite() const override;
    std::string GetQuote() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string_view TitleField() const override { return "status_burning_title"; }
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::Burn; }
    std::string TypeKey() const override;
};

/// An effect that only ages and dies after `Cycles()` cycles (0: lives until stopped).
template <StatusEffectType T, int Cycles>
class CountedStatusEffect : public AgedStatusEffect {
  public:
    using AgedStatusEffect::AgedStatusEffect;
    void Cycle() override {
        if (!alive) return;
        if constexpr (Cycles > 0)
            if (age == Cycles - 1) alive = false;
        ++age;
    }
    StatusEffectType GetStatusEffectType() const override { return T; }
};

#define GRUSK_COUNTED_EFFECT(Name, Type, Cycles)                                    \
    class Name final : public CountedStatusEffect<StatusEffectType::Type, Cycles> { \
      public:                                                                       \
        using CountedStatusEffect::CountedStatusEffect;                             \
        std::string GetSprite() const override;                                     \
        std::string GetQuote() const override;                                      \
        std::string GetTitle() const override;                                      \
        std::string GetDescription() const override;                                \
        std::string_view TitleField() const override;                               \
        std::string TypeKey() const override;                                       \
    }

GRUSK_COUNTED_EFFECT(CarryingGnome, CarryingGnome, 0);
GRUSK_COUNTED_EFFECT(Disarmed, Disarmed, 2);
GRUSK_COUNTED_EFFECT(Fear, Fear, 2);
GRUSK_COUNTED_EFFECT(ShatteredArmor, ShatteredArmor, 10);
GRUSK_COUNTED_EFFECT(SkillsFrozen, SkillsFrozen, 3);
GRUSK_COUNTED_EFFECT(TreasureHunt, TreasureHunt, 1);
GRUSK_COUNTED_EFFECT(Webbed, Webbed, 2);
GRUSK_COUNTED_EFFECT(XPforPotions, WisdomPotions, 2);
#undef GRUSK_COUNTED_EFFECT

/// The death walker's mark: lives while the rescue of that turn holds.
class DeathWalkerEffect final : public AgedStatusEffect {
  public:
    using AgedStatusEffect::AgedStatusEffect;
    void Cycle() override {
        if (alive) ++age;
    }
    bool IsAlive() const override;
    std::string GetSprite() const override;
    std::string GetQuote() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string_view TitleField() const override { return "status_death_walker_title"; }
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::DeathWalker; }
    std::string TypeKey() const override;
};

class HighRisk final : public AgedStatusEffect {
  public:
    int wave = 0;
    HighRisk() = default;
    explicit HighRisk(Monster& grusk);
    void Cycle() override;
    std::string ToSaveString() const override;
    bool FromSaveString(const std::string& json, Monster* grusk) override;
    std::string GetSprite() const override;
    std::string GetQuote() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string_view TitleField() const override { return "status_highrisk_title"; }
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::HighRisk; }
    std::string TypeKey() const override;
};

/// A demon that thirsts a little every turn and more with every attack, and now and then
/// drinks the Grusk's health; a potion quenches some of the thirst.
class Possessed final : public AgedStatusEffect {
  public:
    static constexpr float DamageFactor = 1.5f;
    int thirst = 0;
    using AgedStatusEffect::AgedStatusEffect;
    void Attacked() override;
    void Cycle() override;
    int DrankPotions(int healthGain) override;
    std::string ToSaveString() const override;
    bool FromSaveString(const std::string& json, Monster* grusk) override;
    std::string GetSprite() const override;
    std::string GetQuote() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string_view TitleField() const override { return "status_possessed_title"; }
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::Possessed; }
    std::string TypeKey() const override;
};

/// Shows a wave modifier of an event card for the rest of its wave; the modifier itself
/// lives in the run's wave bonus.
class WaveStatusEffect final : public StatusEffect {
  public:
    /// The event card effects shown by this class (their numbers in the card data).
    enum EffectTypes {
        WAVE_BONUS_EXTRA_DAMAGE = 3,
        WAVE_BONUS_CURSED = 8,
        WAVE_BONUS_ALLY_SPIDER = 9,
        WAVE_BONUS_BLESSED = 26,
        WAVE_BONUS_SURPRISED = 27,
        WAVE_BONUS_NO_FLIGHT = 28,
        WAVE_BONUS_EXTRA_MAX_HP = 30,
        WAVE_BONUS_ALLY_DOG = 32,
        WAVE_BONUS_UNHOLY_RITUAL = 49,
    };
    int wave = 0;
    int EffectType = 0;
    int value = 0;
    /// The Grusk whose wave is current (not saved); may be null.
    Monster* monster = nullptr;

    WaveStatusEffect() = default;
    WaveStatusEffect(int effectType, int value, Monster& grusk);
    void Cycle() override {}
    bool IsAlive() const override;
    void Stop() override {}
    std::string GetSprite() const override;
    std::string GetQuote() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string_view TitleField() const override;
    StatusEffectType GetStatusEffectType() const override {
        return StatusEffectType::WaveStatusEffect;
    }
    std::string ToSaveString() const override;
    bool FromSaveString(const std::string& json, Monster* grusk) override;
    std::string TypeKey() const override;
};

}  // namespace grusk
