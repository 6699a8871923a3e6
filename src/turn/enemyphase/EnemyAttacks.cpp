// The attack step of the enemy phase: every awake enemy charges, is distracted or strikes at
// the Grusk, fires its special skills right after its strike and may be hurt by the Grusk's
// spikes. The strikes are only added up while the enemies act; they reach the Grusk in two
// lumps at the end, once the board is whole again: first what passes by the armour, then
// the rest through it.
#include "turn/enemyphase/EnemyAttacks.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/EnemyType.h"
#include "core/ItemEnums.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKindTable.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardFiller.h"
#include "turn/BoardRules.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/Kills.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk {

namespace {

using Color = CombatLog::Color;
using TextType = CombatLog::TextType;

// More arrows than this in one step earn LIKE_A_HEDGEHOG.
constexpr int kArrowsForHedgehog = 4;
// The chance that a strike is heard.
constexpr float kAttackSoundChance = 0.75f;
constexpr float kChargeChance = 0.5f;
// Each enemy beside a leader adds this share of its damage.
constexpr double kLeaderShare = 0.05;

// What the Grusk brings against the strikes, read once before the first enemy acts, so
// armour or items gained during the step do not change it.
struct Defence {
    int spikes = 0;
    float deflect = 0;
    float block = 0;
    bool pierceable = true;
};

Defence ReadDefence(const Monster* m) {
    Defence d;
    if (!m) return d;
    // The spikes sit on the armour: without armour at the start nothing is reflected.
    d.spikes = m->Armor_ACT > 0 ? static_cast<int>(m->SumOfItems(ItemStat::SpikeDamage)) : 0;
    d.deflect = m->SumOfItems(ItemStat::DeflectChance);
    d.block = static_cast<float>(m->GetBlockProjectilesChance()) / 100.0f;
    d.pierceable = m->CanArmorBePierced();
    return d;
}

ev::Projectile ProjectileOf(RangedType type) {
    switch (type) {
        case RangedType::Arrow:
            return ev::Projectile::Arrow;
        case RangedType::ThrowingStar:
            return ev::Projectile::ThrowingStar;
        case RangedType::Sling:
            return ev::Projectile::Sling;
        case RangedType::None:
            break;
    }
    return ev::Projectile::None;
}

void AddOnce(std::vector<int>& v, int x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

class AttackStep {
  public:
    explicit AttackStep(TurnContext& turn)
        : turn_(turn), rng_(*turn.random), defence_(ReadDefence(turn.grusk)) {}

    int Run();

  private:
    // Still on the board where it stands and alive: an enemy that an earlier enemy killed,
    // ate or chased away in this step does not act.
    bool StillActs(const Enemy& e) const {
        return turn_.board->Owns(&e) && turn_.board->shapes.At(e.Row, e.Column) == &e &&
               !e.Killed() && !e.MarkedForDeletion;
    }
    bool OnBoard(const Enemy& e) const {
        return turn_.board->Owns(&e) && turn_.board->shapes.At(e.Row, e.Column) == &e;
    }
    Enemy* ChooseDistracted(const std::vector<std::shared_ptr<Shape>>& enemies);
    void Act(Enemy& e, const Enemy* distracted);
    void Strike(Enemy& e, AttackType attack);
    /// Books a strike that was neither blocked nor deflected; `damage` may grow.
    void Land(Enemy& e, int& damage);
    void Spikes(Enemy& e, int damage);
    void RefillEmptiedColumns();
    void DealTheLumps();

    void Say(const Enemy& e, TextType type, std::string_view field) {
        Emit(turn_.events, ev::EnemyLogLine{type, field, e.TypeOfEnemy, false, 0, Color::Red});
    }
    void Say(const Enemy& e, std::string_view field, int number) {
        Emit(turn_.events,
             ev::EnemyLogLine{TextType::Damage, field, e.TypeOfEnemy, true, number, Color::Red});
    }
    void Float(const Enemy& e, ev::PaletteColor color, std::string_view field, int number = 0) {
        const eng::Vec2 off = e.GetPositionOffset();
        Emit(turn_.events,
             ev::BoardText{static_cast<float>(e.Row) + off.y, static_cast<float>(e.Column) + off.x,
                           color, field, number, false});
    }
    void Play(SoundEffects effect) {
        if (effect != SoundEffects::None)
            Emit(turn_.events, ev::Sound{effect, ev::SoundChannel::Combat});
    }
    void Earn(std::string_view code) { Emit(turn_.events, ev::AchievementEarned{code}); }
    EnemyType Any(const std::vector<EnemyType>& kinds) {
        return kinds[static_cast<size_t>(rng_.Range(0, static_cast<int>(kinds.size())))];
    }

    TurnContext& turn_;
    eng::Random& rng_;
    const Defence defence_;
    // The tallies of the step.
    int normal_ = 0, ignoreArmor_ = 0, ignoreDurability_ = 0;
    std::vector<EnemyType> ignoreArmorKinds_, landedKinds_;
    std::vector<int> columns_;
    int arrows_ = 0;
};

Enemy* AttackStep::ChooseDistracted(const std::vector<std::shared_ptr<Shape>>& enemies) {
    if (!turn_.values || !turn_.values->wavebonus.allied_dog) return nullptr;
    std::vector<Enemy*> ready;
    for (const auto& s : enemies)
        if (auto* e = dynamic_cast<Enemy*>(s.get()); e && e->WillAttack() && !e->IsBoss())
            ready.push_back(e);
    if (ready.empty()) return nullptr;
    return ready[static_cast<size_t>(rng_.Range(0, static_cast<int>(ready.size())))];
}

int AttackStep::Run() {
    // Who acts, and in which order, is fixed now (rows from the bottom, columns from the
    // left, a big enemy at its first cell). The list holds the tiles, so an entry that a
    // skill takes off the board can still be asked whether it is there.
    std::vector<std::shared_ptr<Shape>> enemies;
    for (Shape* s : turn_.board->shapes.GetAllOfType(TileType::Enemy))
        if (auto held = turn_.board->Share(s); held && dynamic_cast<Enemy*>(s))
            enemies.push_back(std::move(held));
    const Enemy* distracted = ChooseDistracted(enemies);
    for (const auto& held : enemies) {
        auto& e = static_cast<Enemy&>(*held);
        if (!StillActs(e) || !e.WillAttack()) continue;
        Act(e, distracted);
    }
    for (int c : turn::RemoveTheDead(turn_)) columns_.push_back(c);
    RefillEmptiedColumns();
    DealTheLumps();
    return normal_ + ignoreArmor_;
}

void AttackStep::Act(Enemy& e, const Enemy* distracted) {
    if (&e == distracted) {
        Float(e, ev::PaletteColor::Buff, "floating_distracted");
        Say(e, TextType::Normal, "combat_log_distracted_dog");
        return;
    }
    const AttackType attack = e.Config ? e.Config->GetAttackType() : AttackType::Melee;
    if (attack == AttackType::None) return;
    if (e.HasSkill(SpecialEnemySkills::ChargedAttack) && rng_.Value() < kChargeChance) {
        // Charging is the enemy's whole turn: no strike and no skills.
        e.ChargeAttack();
        Float(e, ev::PaletteColor::Buff, "floating_charge_attack");
        Say(e, TextType::Damage, "combat_log_charges_attack");
        return;
    }
    Strike(e, attack);
}

void AttackStep::Strike(Enemy& e, AttackType attack) {
    const bool ranged = attack == AttackType::Ranged;
    int damage = std::max(0, e.GetEffectiveDamage());
    if (damage >= 1) {
        if (ranged && rng_.Value() < defence_.block) {
            Play(SoundEffects::DeflectHit);
            Float(e, ev::PaletteColor::ArmorBonus, "floating_blocked");
            Say(e, TextType::Damage, "combat_log_ranged_deflected");
            damage = 0;
        } else if (rng_.Value() < defence_.deflect) {
            Play(SoundEffects::DeflectHit);
            Float(e, ev::PaletteColor::ArmorBonus, "floating_deflected");
            Say(e, TextType::Damage, "combat_log_melee_deflected");
            damage = 0;
        } else {
            Land(e, damage);
        }
        // A parried strike is still heard.
        if (rng_.Value() <= kAttackSoundChance && e.Config) Play(e.Config->GetAttackSound(&rng_));
    }

    // The skills fire whether the strike landed or not; they are told what it dealt.
    Emit(turn_.events, ev::StrikeDealt{&e, damage});
    for (int c : EnemySkills::FireSkills(turn_, e.Row, e.Column, e, e, damage))
        columns_.push_back(c);

    // A skill may have taken the enemy off the board (it fled, or it was changed into
    // something else): then there is nothing left to show or to hurt.
    if (damage > 0 && OnBoard(e)) {
        const RangedType thrown = ranged && e.Config ? e.Config->GetRangedType() : RangedType::None;
        if (thrown == RangedType::Arrow) ++arrows_;
        Emit(turn_.events, ev::EnemyStrike{e.Row, e.Column, ProjectileOf(thrown)});
        if (!ranged) Spikes(e, damage);
    }
    if (e.HasSkill(SpecialEnemySkills::ChargedAttack)) e.ResetCharge();
}

void AttackStep::Land(Enemy& e, int& damage) {
    const bool pastArmor = defence_.pierceable && e.HasSkill(SpecialEnemySkills::IgnoresArmor);
    int& sum = pastArmor ? ignoreArmor_ : normal_;
    sum += damage;
    if (pastArmor) {
        ignoreArmorKinds_.push_back(e.TypeOfEnemy);
        Say(e, "combat_log_damage_ignore_armor", damage);
    } else {
        Say(e, "combat_log_damage", damage);
    }
    landedKinds_.push_back(e.TypeOfEnemy);
    if (e.HasSkill(SpecialEnemySkills::IgnoreArmorDurability)) {
        // Only a strike that meets the armour can wear it away.
        if (!pastArmor) ignoreDurability_ += damage;
        Emit(turn_.events,
             ev::LogText{TextType::Damage, "combat_log_damage_ignores_armor_durability", {}});
    }
    if (e.HasSkill(SpecialEnemySkills::IncreasedDamageIfAdjacentEnemies)) {
        const auto beside =
            BoardRules::GetTilesAdjacentToOfType(turn_.board->shapes, e, TileType::Enemy);
        const int extra =
            static_cast<int>(static_cast<double>(beside.size()) * kLeaderShare * damage);
        if (extra >= 1) {
            damage += extra;
            sum += extra;
            Say(e, "combat_log_leader_damage", extra);
        }
    }
}

void AttackStep::Spikes(Enemy& e, int damage) {
    if (defence_.spikes <= 0) return;
    const int amount = std::min(defence_.spikes, damage);
    // The spikes go through the attacker's armour; a killed attacker keeps its cell until
    // the deaths are taken after every enemy has acted.
    if (e.DealDamage(amount, std::numeric_limits<int>::max())) {
        Earn(Achievements::HEDGEHOG);
        Say(e, "combat_log_spike_damage_dies", amount);
    } else {
        Say(e, "combat_log_spike_damage", amount);
    }
    Float(e, ev::PaletteColor::Spikes, "floating_spikes_dmg", amount);
    // A chain being drawn through the attacker marks it again as one it would kill or not.
    const auto& chain = turn_.board->chain;
    if (std::find(chain.begin(), chain.end(), &e) != chain.end())
        Emit(turn_.events, ev::ChainPreviewChanged{true});
}

void AttackStep::RefillEmptiedColumns() {
    std::vector<int> columns;
    for (int c : columns_)
        if (c >= 0 && c < ShapesArray::Columns) AddOnce(columns, c);
    // Whatever a skill emptied, every cell holds a tile again before the Grusk is hit.
    for (int c = 0; c < ShapesArray::Columns; ++c)
        for (int r = 0; r < ShapesArray::Rows; ++r)
            if (!turn_.board->shapes(r, c)) AddOnce(columns, c);
    if (columns.empty() || !turn_.filler) return;
    const AlteredShapesInfo info = turn_.filler->FillColumns(columns);
    ev::TilesFell fell;
    fell.cells.reserve(info.AlteredShapes().size());
    for (const Shape* s : info.AlteredShapes()) fell.cells.push_back({s->Row, s->Column});
    fell.rows = info.MaxDistance;
    fell.seconds = Constants::MoveAnimationMinDuration * static_cast<float>(info.MaxDistance);
    Emit(turn_.events, fell);
}

void AttackStep::DealTheLumps() {
    GameValues* values = turn_.values;
    Monster* m = turn_.grusk;
    if (!values || !m) return;
    const int healthBefore = m->Health_ACT;
    if (ignoreArmor_ > 0 &&
        GruskRules::DealDamage(turn_, ignoreArmor_, true, DamageType::Physical, 0, false))
        values->causeOfDeath = "Enemy:" + std::string(EnemyTypeName(Any(ignoreArmorKinds_)));
    // The second lump writes the armour's and the health's lines.
    if (GruskRules::DealDamage(turn_, normal_, false, DamageType::Physical, ignoreDurability_,
                               true) &&
        !landedKinds_.empty())
        values->causeOfDeath = "Enemy:" + std::string(EnemyTypeName(Any(landedKinds_)));
    if (arrows_ > kArrowsForHedgehog) Earn(Achievements::LIKE_A_HEDGEHOG);
    if (normal_ + ignoreArmor_ > 0 && m->Health_ACT == healthBefore)
        Earn(Achievements::THAT_TICKLES);
    if (const int lost = values->ArmorLostByLastHit; lost > 0)
        Emit(turn_.events, ev::ArmorLost{lost, m->Armor_MAX});
}

}  // namespace

int EnemiesStrike(TurnContext& turn) {
    return AttackStep(turn).Run();
}

}  // namespace grusk
