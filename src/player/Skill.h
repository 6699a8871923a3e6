// The Grusk's skills: 55 kinds, 28 active and 27 passive. What they share lives here: the
// base `iSkill` with its level, cooldown and save text, the two branches `ActiveSkill` (used
// from one of four HUD slots) and `PassiveSkill` (adds to `SkillEffect` all the time), the
// numbering `SkillType`, and the one table that gives every kind its constants (cooldown,
// level required, maximum level, once per wave, classes, unlock, passive contribution).
// Every kind is the table-driven class of its branch; a kind's board effect is started by
// whoever owns that effect through `SkillContext::activate`.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonsterClass.h"
#include "player/SkillEffect.h"

namespace grusk {
class Unlockables;
}

namespace grusk::Skill {

enum class SkillType {
    None = 0,
    Alchemy = 1,
    ArmorBoost = 2,
    Banish = 3,
    BatCall = 4,
    BerserkerRage = 5,
    Bomb = 6,
    CreateManaPotions = 7,
    Drunkard = 8,
    EnchantSword = 9,
    Flight = 10,
    Forge = 11,
    Nitpicking = 12,
    AttackTwoEnemies = 13,
    Berserk = 14,
    CollectTwoCoins = 15,
    ConsiderateConsumer = 16,
    DeathWalker = 17,
    Gambler = 18,
    GoodShot = 19,
    Pickpocketing = 20,
    PoisonedWeapon = 21,
    SuperchargeHealth = 22,
    Carnivore = 23,
    Wisdom = 24,
    IncreaseHealth = 25,
    Scavenger = 26,
    IncreaseBaseDamage = 27,
    ArmorDurability = 28,
    ArmorTileEfficiency = 29,
    PotionTileEfficiency = 30,
    Regeneration = 31,
    Antidote = 32,
    SneakAttack = 33,
    Rage = 34,
    Rejuvenation = 35,
    GetSomeFez = 36,
    PotionOfStrength = 37,
    Shrink = 38,
    Smash = 39,
    SpawnAChain = 40,
    SpikeTrap = 41,
    Steal = 42,
    ThrowingAxes = 43,
    Tinker = 44,
    TreasureHunter = 45,
    VolleyOfArrows = 46,
    WandOfHealing = 47,
    WandOfIce = 48,
    WandOfLightning = 49,
    WandOfMagicMissile = 50,
    WandOfMindControl = 51,
    WisdomPotions = 52,
    MasterThief = 53,
    StrongArmor = 54,
    MartialArts = 55,
};
inline constexpr int kSkillKinds = 55;

/// Which class ids a skill supports: a mask over Newbie 0 .. Guardian 6, and whether ids
/// outside that range pass (the "all but" rules and the three-class rules let them pass).
struct ClassRule final {
    std::uint8_t mask = 0x7f;
    bool outside = true;
    bool Accepts(MonsterClass mc) const;
};

/// What a skill's offer needs besides the base rule.
enum class OfferCondition {
    None,
    NoDrunkardLearned,             // ConsiderateConsumer
    NoConsiderateConsumerLearned,  // Drunkard
    VolleyOfArrowsLearned,         // GoodShot
    ArmorDurabilityBelowCap,       // ArmorDurability: +0.05 stays within the armour's maximum
    PoisonResistanceBelowCap,      // Antidote: +0.05 stays within 1
};

/// The lasting unlock a skill is tied to. `MageWithRaisers`: the Mage class and an enemy
/// kind that raises or calls the dead (Necromancer or Summoner), which Banish answers.
enum class UnlockKind { Always, Feature, Class, MageWithRaisers };

/// One skill kind: every constant its constructor sets, and its passive contribution.
struct SkillRow final {
    SkillType type;
    std::string_view name;  ///< the class name, also the middle of its type key
    bool active;
    std::string_view sprite;  ///< under "Skills/"
    int cooldown;
    int levelRequired;
    int maximumLevel;  ///< 0 or less: none (the cooldown limits the level)
    bool oncePerWave;
    ClassRule classes;
    UnlockKind unlockKind;
    std::string_view unlock;  ///< the feature or class key of `unlockKind`
    bool offerNeedsUnlock;    ///< a locked skill is never offered
    OfferCondition condition;
    bool isWand;
    bool listInCharacterSheet;
    bool listInAvailablePowerUps;
    bool cooldownReducibleBySkill;
    /// The passive contribution of one level count; null for none.
    void (*apply)(SkillEffect&, int level);
};

/// The row of a kind; null for None and numbers outside 1..55.
const SkillRow* RowOf(SkillType type);
/// Every row, in `SkillType` order.
const std::vector<SkillRow>& AllRows();

class ActiveSkill;

/// What the skill rules read of the run around them. The board and the dialogs fill it in;
/// a test fills in what it needs.
struct SkillContext final {
    Unlockables* unlockables = nullptr;
    /// The Grusk's learned skills and class, for the rules that look at other skills.
    std::function<bool(SkillType)> hasLearned;
    float armorDurability = 0;         ///< the Grusk's current armour durability
    float maximumArmorDurability = 1;  ///< its maximum (by armour family)
    float poisonResistance = 0;
    int currentWave = 1;
    int turn = 0;
    bool stateIsNone = true;            ///< the turn controller is in None
    bool waveCompletedShowing = false;  ///< the wave-completed panel is up
    bool skillsFrozen = false;          ///< the Grusk has SkillsFrozen
    /// Called when a click meets frozen skills (the HUD shakes the SkillsFrozen icon).
    std::function<void()> shakeSkillsFrozen;
    /// Flight's own bar on this board (the wave forbids it, an enemy prevents it, a boss is
    /// there); with `showWhy` what stands in the way shakes. Unset, nothing bars it.
    std::function<bool(bool showWhy)> flightBarred;
    /// Starts the kind's effect (board routine or change of the Grusk); false when its own
    /// precondition fails. Without it no skill can be used.
    std::function<bool(ActiveSkill&)> activate;
};

/// What a skill's texts read of the game scene around it: the Grusk's extra spell damage,
/// an axe's damage and the bomb's damage to a boss. The scene refreshes them while it runs;
/// outside a scene (`inScene` false) the texts fall back to their plain forms.
struct SceneTextValues final {
    bool inScene = false;
    int spellPercent = 0;
    int axeDamage = 0;
    int bombDamageToBoss = 0;
};

/// The base of every skill.
class iSkill {
  public:
    explicit iSkill(const SkillRow& row);
    virtual ~iSkill() = default;

    // saved fields, in the order of the save text
    int LevelRequired = 0;
    int MaximumLevel = -1;
    int cooldownReduction = 0;
    SkillType skillType = SkillType::None;
    int level = 0;
    int cooldownRemaining = 0;
    int cooldown = 0;
    /// Not saved: refreshed by the game scene.
    SceneTextValues sceneValues;

    const SkillRow& row() const { return *row_; }
    virtual bool IsActive() const = 0;
    bool IsWand() const { return row_->isWand; }
    bool ListInCharacterSheet() const { return row_->listInCharacterSheet; }
    bool ListInAvailablePowerUps() const { return row_->listInAvailablePowerUps; }
    bool SupportsClass(MonsterClass mc) const { return row_->classes.Accepts(mc); }
    /// The lasting unlock of the kind is owned (always for most kinds).
    bool HasBeenUnlocked(Unlockables* unlockables) const;
    int GetLevel() const { return level; }
    /// The class name without namespace ("WandOfLightning").
    std::string_view ClassName() const { return row_->name; }
    /// The type key (computed once).
    const std::string& GetNameForSavefile() const;

    /// Adds this level's contribution (passive kinds only).
    virtual void ApplyEffect(SkillEffect& effect) const;
    virtual bool CanBeIncreased(const SkillContext& context) const;
    /// Raises the level by one; each raise lowers the cooldown while it is 4 or more above
    /// the reduction.
    void IncreaseLevel();
    /// The Fez the owner adds for each raise (GetSomeFez, whose level stays 0); 0 for others.
    int FezPerRaise() const;
    void SetCooldownReduction(int reduction) { cooldownReduction = reduction; }
    /// A positive remaining cooldown drops by `amount`, not below 0.
    void ReduceCooldown(int amount);
    virtual bool CanBeActivated(bool wantToTrigger, bool setActivationTime,
                                const SkillContext& context);

    /// The JSON of the saved fields.
    virtual std::string ToSaveString() const;
    /// Overwrites the saved fields present; false when the text is no JSON object.
    virtual bool FromSaveString(const std::string& text);

  protected:
    const SkillRow* row_;

  private:
    mutable std::string savefilename_;
};

class ActiveSkill : public iSkill {
  public:
    using iSkill::iSkill;
    int LastWaveActivated = -1;
    bool CanOnlyBeActivatedOncePerWave = false;
    int TurnActivated = -1;
    int LastItemSlotID = -1;

    bool IsActive() const override { return true; }
    bool CanCooldownBeReducedBySkill() const { return row_->cooldownReducibleBySkill; }
    bool IsOnlyUsableOnceAndHasBeenUsed(int currentWave) const {
        return CanOnlyBeActivatedOncePerWave && LastWaveActivated == currentWave;
    }
    bool CanBeActivated(bool wantToTrigger, bool setActivationTime,
                        const SkillContext& context) override;
    /// The common pattern: the checks, then the kind's effect, then the cooldown. False
    /// changes nothing.
    bool ActivateSkill(const SkillContext& context);

    std::string ToSaveString() const override;
    bool FromSaveString(const std::string& text) override;
};

class PassiveSkill : public iSkill {
  public:
    using iSkill::iSkill;
    bool IsActive() const override { return false; }
    void ApplyEffect(SkillEffect& effect) const override;
};

/// A new level-0 skill of that kind; none for numbers outside 1..55.
std::unique_ptr<iSkill> GetSkill(SkillType type);
/// A new level-0 skill of the kind with that class name (exact); none for an unknown name.
std::unique_ptr<iSkill> GetSkill(std::string_view className);
/// The Grusk's full list in its fixed order (52 kinds; MartialArts only with
/// `includeEvenLocked`).
void InitSkills(std::vector<std::unique_ptr<iSkill>>& skills, bool includeEvenLocked);

}  // namespace grusk::Skill
