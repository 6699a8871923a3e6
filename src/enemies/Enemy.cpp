/*
 * Gives an enemy tile its kind, its combat rules, its texts and its saved form. SetTypeTo creates
 * the kind's Config and Configure lets it fill in the values, skills, behaviours and immunities;
 * loading takes the same path and then lays the saved values over the result. Status effects and
 * behaviours are owned by the enemy, effects ticking in IncreaseAge and behaviours in
 * UpdateBehaviours. The board is held weakly and locked for each use, so an enemy without one
 * still works but reports nothing and gets no neighbour bonus.
 */
#include "enemies/Enemy.h"

#include <array>
#include <limits>
#include <utility>

#include "core/SavedFields.h"
#include "engine/core/Json.h"
#include "shell/i18n/i18n.h"
#include "tile/ShapeFields.h"

namespace grusk {

namespace {

// Indexed by the number of a SpecialEnemySkills value, so the order must follow that enum. The
// size is also the limit SkillsOk sets for saved skill numbers, 0 to 44: a new skill needs its
// entry here or cells that hold it will not load.
constexpr std::array<const char*, 45> kSkillDescriptions = {
    "enemy_skill_collect_armor",
    "enemy_skill_collect_gold",
    "enemy_skill_heal_adjacent",
    "enemy_skill_destroy_potions",
    "enemy_skill_berserk",
    "enemy_skill_buff_adjacent",
    "enemy_skill_kill_undead",
    "enemy_skill_shield_wall",
    "enemy_skill_necromancer",
    "enemy_skill_undead",
    "enemy_skill_burn_player_on_hit",
    "enemy_skill_steal_gold",
    "enemy_skill_drunkard",
    "enemy_skill_bleed",
    "enemy_skill_instill_fear",
    "enemy_skill_shatter_shields",
    "enemy_skill_shatter_swords",
    "enemy_skill_poison_potions",
    "enemy_skill_collect_swords",
    "enemy_skill_throw_web",
    "enemy_skill_wake_enemies",
    "enemy_skill_ignore_armor",
    "enemy_skill_tank",
    "enemy_skill_burn",
    "enemy_skill_buff_all",
    "enemy_skill_reduce_trap_damage",
    "enemy_skill_buff_armor_adjacent",
    "enemy_skill_buff_armor_all",
    "enemy_skill_grow_thorns",
    "enemy_skill_assassin",
    "enemy_skill_disarm",
    "enemy_skill_leader",
    "enemy_skill_strategist",
    "enemy_skill_eats_sheep",
    "enemy_skill_cure_poison",
    "enemy_skill_ignore_armor_durability",
    "enemy_skill_charged_attack",
    "enemy_skill_spikes",
    "enemy_skill_full_spikes",
    "enemy_skill_increased_damaged_if_next_to_naval_captain",
    "enemy_skill_taunt",
    "enemy_skill_prevent_flight",
    "enemy_skill_eats_adjacent_enemies",
    "enemy_skill_increase_damage_adjacent_enemies",
    "enemy_skill_shatter_armor",
};

// Indexed by the number of an Immunity value; the order must follow that enum.
constexpr std::array<const char*, 10> kImmunityNames = {
    "immunity_bleed",        "immunity_fire",   "immunity_corrode",        "immunity_spikes",
    "immunity_stun",         "immunity_poison", "immunity_stealth_attack", "immunity_traps",
    "immunity_mind_control", "immunity_ice",
};

bool IsKnownKind(EnemyType e) {
    return HasKind(e) && EnemyTypeFromInt(static_cast<int>(e)).has_value();
}

// The enemy's own part of its record, after the plain tile's keys; the writer and the
// reader both walk this list (the reader checks the kinds and skills before it reads).
constexpr auto kEnemyFields = [](auto& e, auto&& field) {
    // The quoted keys are the save format. Renaming one makes the value in existing saves go
    // unread.
    field("Health", e.Health);
    field("Armor", e.Armor);
    field("Damage", e.Damage);
    field("MaxHealth", e.MaxHealth);
    field("HealthMaxForWakeup", e.HealthMaxForWakeup);
    field("HasBeenAwaken", e.HasBeenAwaken);
    field("TypeOfEnemy", e.TypeOfEnemy, IsKnownKind);
    field("skills", e.skills);
    field("spawnDiamond", e.spawnDiamond);
    field("spawnChest", e.spawnChest);
    field("spawnTentacle", e.spawnTentacle);
    field("difficultyFactorUsed", e.difficultyFactorUsed);
    field("highRisk", e.highRisk);
    field("strong", e.strong);
    field("ChargeLevel", e.ChargeLevel);
    // The kind's extra visual belongs to the view; its place in the record stays empty.
    field("ExtraEffect", e.id, tilefields::ObjectIdentity{true});
    field("BlinkingEnabled", e.BlinkingEnabled);
    field("AdditionalGoldGain", e.AdditionalGoldGain);
    field("TypeOfEnemyToUnlock", e.TypeOfEnemyToUnlock, IsKnownKind);
};

// Always gives at least one part, and a separator at the end adds an empty one: "a~b~" becomes
// "a", "b" and "". The loader relies on this when it counts parts and skips empty pieces.
std::vector<std::string> SplitText(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// A text of nothing but white space gives an empty one.
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// A kind or skill number in the record must name one; anything else makes the cell
// unreadable rather than an enemy without a kind.
bool KindNumberOk(const eng::json::OrderedJson& j, const char* key, bool required) {
    auto it = j.find(key);
    // A missing key passes unless it is required, since the loader then falls back on the enemy's
    // present kind.
    if (it == j.end()) return !required;
    if (!it->is_number_integer()) return false;
    auto v = EnemyTypeFromInt(it->template get<long long>());
    return v && HasKind(*v);
}

// No skills key is fine, but one bad entry rejects the whole list. The numbers are compared as
// long long, so a value too large for int cannot wrap into the valid range.
bool SkillsOk(const eng::json::OrderedJson& j) {
    auto it = j.find("skills");
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    for (const auto& s : *it)
        if (!s.is_number_integer() || s.template get<long long>() < 0 ||
            s.template get<long long>() >= static_cast<long long>(kSkillDescriptions.size()))
            return false;
    return true;
}

}  // namespace

// The base is copied first, then the assignment does the rest, so the list of members to copy
// exists in one place.
Enemy::Enemy(const Enemy& o) : Shape(o) {
    *this = o;
}

// Makes a deep copy: effects and behaviours are cloned, and the two enemies share none of them. A
// new member has to be added here by hand, or copies will silently lack it.
Enemy& Enemy::operator=(const Enemy& o) {
    if (this == &o) return *this;
    Shape::operator=(o);
    Health = o.Health;
    Armor = o.Armor;
    Damage = o.Damage;
    // The configuration is created afresh from the kind and not shared, because IsBoss is stored
    // in it and MakeNormal changes it for one enemy only.
    Config = o.Config ? EnemyConfigurations::CreateConfigFor(o.TypeOfEnemy) : nullptr;
    if (Config) Config->IsBoss = o.Config->IsBoss;
    MaxHealth = o.MaxHealth;
    HealthMaxForWakeup = o.HealthMaxForWakeup;
    HasBeenAwaken = o.HasBeenAwaken;
    TypeOfEnemy = o.TypeOfEnemy;
    statusEffects.clear();
    // The clones are pushed directly, since AddStatusEffect would give them new serials and
    // advance the counter that is copied below.
    for (const auto& e : o.statusEffects) statusEffects.push_back(e->Clone());
    skills = o.skills;
    behaviours.clear();
    // Goes through AddBehaviour so that each clone points to this enemy and not to the one it was
    // copied from.
    for (const auto& b : o.behaviours) AddBehaviour(b->Clone());
    immunities = o.immunities;
    spawnDiamond = o.spawnDiamond;
    spawnChest = o.spawnChest;
    spawnTentacle = o.spawnTentacle;
    difficultyFactorUsed = o.difficultyFactorUsed;
    highRisk = o.highRisk;
    strong = o.strong;
    ChargeLevel = o.ChargeLevel;
    BlinkingEnabled = o.BlinkingEnabled;
    AdditionalGoldGain = o.AdditionalGoldGain;
    TypeOfEnemyToUnlock = o.TypeOfEnemyToUnlock;
    BossDefeatCounted = o.BossDefeatCounted;
    board = o.board;
    endedEffectVisuals = o.endedEffectVisuals;
    nextEffectSerial_ = o.nextEffectSerial_;
    return *this;
}

// --- set-up ---------------------------------------------------------------------------------

void Enemy::SetTypeTo(EnemyType et, float difficultyFactor, float factorDraw, bool isBoss,
                      bool isHighRisk, bool isStrong, bool ageNewEnemies, eng::Random* rng) {
    TypeOfEnemy = TypeOfEnemyToUnlock = et;
    BossDefeatCounted = false;
    // The draw scales only a positive factor: 1.2 with a draw of 0.5 gives 0.6, while 0 or a
    // negative factor is used as it is.
    const float df = difficultyFactor > 0 ? difficultyFactor * factorDraw : difficultyFactor;
    Config = EnemyConfigurations::CreateConfigFor(et);
    highRisk = isHighRisk;
    strong = isStrong;
    if (Config) {
        // The boss flag, like highRisk and strong above, has to be set before Configure, because
        // the kind's set-up receives this enemy and may read them.
        Config->IsBoss = isBoss;
        Configure(df, ageNewEnemies, rng);
    }
    // Both limits follow the health the set-up gave. A fresh enemy therefore stands exactly at its
    // wake-up limit, and the first health it loses makes WillAttack true.
    MaxHealth = HealthMaxForWakeup = Health;
}

// Rebuilds everything the kind decides and remembers the factor, which MakeNormal needs to run the
// same set-up again. Effects, health limits and the two risk flags are not touched.
void Enemy::Configure(float difficultyFactor, bool ageNewEnemies, eng::Random* rng) {
    difficultyFactorUsed = difficultyFactor;
    skills.clear();
    // During an update pass one of these behaviours may be the caller, further up the stack.
    // Destroying it would leave its running method without an object, so the old ones are parked
    // until the pass is over.
    if (updatingBehaviours_)
        for (auto& b : behaviours) retired_.push_back(std::move(b));
    behaviours.clear();
    // Tells a running UpdateBehaviours that its list has been replaced.
    ++behaviourGeneration_;
    immunities.clear();
    if (Config) Config->Configure(*this, difficultyFactor, rng);
    // An enemy that starts at age 1 passes its minimum attack age one turn sooner. Only age 0 is
    // raised, so setting up an older enemy again does not change its age.
    if (Age == 0 && ageNewEnemies) Age = 1;
}

// Runs the set-up again without the boss flag and keeps the lower of the old and new values, so
// losing the rank never heals or strengthens. A boss at 12 health whose normal form has 20 stays
// at 12, while a damage of 9 against a normal 6 drops to 6.
void Enemy::MakeNormal() {
    if (!Config) return;
    Config->IsBoss = false;
    const int h = Health, a = Armor, d = Damage;
    Configure(difficultyFactorUsed);
    Health = std::min(h, Health);
    Armor = std::min(a, Armor);
    Damage = std::min(d, Damage);
}

// --- combat ---------------------------------------------------------------------------------

bool Enemy::DealDamage(int amount, int armorpiercing) {
    if (Health <= 0) return true;
    // Piercing may be as large as int's maximum: the difference is taken in a wider type.
    const long long left = static_cast<long long>(Armor) - armorpiercing;
    const int effectiveArmor = left > 0 ? static_cast<int>(left) : 0;
    if (effectiveArmor >= amount) return false;
    const int lost = amount - effectiveArmor;
    const int before = Health;
    // Health may go below 0, and it is kept that way because GetOverkillFactor measures the
    // excess.
    Health = before - lost;
    auto listener = board.lock();
    if (listener) {
        // The health before the blow decides: a boss that had already lost some is not a one-hit
        // kill.
        if (Health <= 0 && IsBoss() && before >= HealthMaxForWakeup)
            listener->BossKilledWithOneHit();
        listener->Hurt(*this, lost, Health <= 0);
        if (lost > 0 && TypeOfEnemy == EnemyType::DarkKnight && Health == 1)
            listener->AchievementEarned("TIS_BUT_A_SCRATCH");
    }
    return Health <= 0;
}

// Foretells DealDamage for a living enemy without changing it. With 4 health and 2 armour, 6 kills
// and 5 does not. The sum is formed as long long, so large values cannot overflow.
bool Enemy::WouldBeKilledByDamage(int amount, int armorpiercing) const {
    const long long left = static_cast<long long>(Armor) - armorpiercing;
    return static_cast<long long>(amount) >= Health + std::max(0LL, left);
}

// The excess damage as a share of the maximum: -5 health out of 20 gives 0.25. A living enemy
// gives 0, and so does a maximum of 0, which would otherwise be a division by zero.
float Enemy::GetOverkillFactor() const {
    if (Health > 0 || MaxHealth == 0) return 0.0f;
    return -static_cast<float>(Health) / static_cast<float>(MaxHealth);
}

void Enemy::DamageArmor(int value) {
    if (value != 0 && Armor != 0) Armor = std::max(0, Armor - value);
}

// Lowers the damage but never below 1: 5 less 2 is 3, 3 less 5 is 1. False means that the damage
// was already under 2 and nothing changed.
bool Enemy::Cripple(int value) {
    if (Damage < 2) return false;
    Damage -= value;
    if (Damage < 2) Damage = 1;
    return true;
}

bool Enemy::HealBy(int amount) {
    // Taken before healing, so the result tells whether there was anything to heal.
    const bool wasBelow = Health < MaxHealth;
    Health = std::min(MaxHealth, Health + amount);
    return wasBelow;
}

// The bonuses multiply in this order, and the quarter is cut to a whole number before the charge
// counts. An assassin with 5 damage in row 0 has 10, beside a naval captain 12, and at charge
// level 1 it deals 24.
int Enemy::GetEffectiveDamage() const {
    int d = Damage;
    if (Row == 0 && HasSkill(SpecialEnemySkills::Assassin)) d = 2 * d;
    if (HasSkill(SpecialEnemySkills::IncreasedDamageBy25PercentIfNextToNavalCaptain))
        if (auto b = board.lock();
            b && b->HasOrthogonalNeighbourOfKind(*this, EnemyType::NavalCaptain))
            d = static_cast<int>(static_cast<float>(d) * 1.25f);
    return d * (ChargeLevel + 1);
}

// A living effect that hinders attacks wins over everything else. After that an enemy that was
// hurt or woken attacks at any age, and an untouched one only once it is older than its kind's
// minimum.
bool Enemy::WillAttack() const {
    for (const auto& e : statusEffects)
        if (e->alive && e->HindersAttack()) return false;
    if (Health < HealthMaxForWakeup || HasBeenAwaken) return true;
    if (!Config) return false;
    return Age > Config->GetMinimumAttackAge();
}

// Asks every listed effect, whereas WillAttack passes over those that are no longer alive.
bool Enemy::IsImmobile() const {
    for (const auto& e : statusEffects)
        if (e->HindersAttack()) return true;
    return false;
}

// Only an enemy at most one turn old that is not about to attack can be caught; hurting or waking
// it ends the chance, because WillAttack then turns true.
bool Enemy::CanBeDamagedBySneakAttack() const {
    if (Age > 1 || WillAttack()) return false;
    return !IsImmune(Immunity::SneakAttack);
}

void Enemy::AddStatusEffect(std::unique_ptr<EnemyEffect::EnemyEffect> effect) {
    if (!effect) return;
    // Serials rise in the order of adding and are not reused after an effect ends, so each added
    // effect can be told apart from the others on this enemy.
    effect->serial = nextEffectSerial_++;
    statusEffects.push_back(std::move(effect));
}

bool Enemy::CurePoison() {
    bool cured = false;
    // No early exit: every effect has to be asked, since asking is what cures it. The board hears
    // of it once, however many were cured.
    for (auto& e : statusEffects)
        if (e->PoisonCured()) cured = true;
    if (cured)
        if (auto b = board.lock()) b->PoisonCured(*this);
    return cured;
}

void Enemy::AddBehaviour(std::unique_ptr<EnemyBehaviour> behaviour) {
    if (!behaviour) return;
    // The back pointer is set here, so a behaviour must enter the list through this method before
    // it is updated.
    behaviour->enemy = this;
    behaviours.push_back(std::move(behaviour));
}

// Runs the behaviours in order and returns the largest value any of them gave, not the sum.
float Enemy::UpdateBehaviours(BehaviourBoard& boardOfBehaviours) {
    float longest = 0;
    // A behaviour may cause a nested call for the same enemy. Only the outermost one clears the
    // flag and frees the retired behaviours, as an outer frame may still be using one.
    const bool outer = !updatingBehaviours_;
    updatingBehaviours_ = true;
    const int generation = behaviourGeneration_;
    // An index walk over a list that a behaviour may replace (a transformation): the pass
    // ends as soon as it has been replaced, and the replaced behaviours live on in `retired_`
    // until then.
    for (size_t i = 0; i < behaviours.size(); ++i) {
        EnemyBehaviour& b = *behaviours[i];
        longest = std::max(longest, b.Update(boardOfBehaviours));
        // Reading abortUpdates after Update is sound only because a replaced behaviour is parked
        // in retired_ and not destroyed.
        if (b.abortUpdates || generation != behaviourGeneration_ ||
            !boardOfBehaviours.StillOnBoard(*this))
            break;
    }
    if (outer) {
        updatingBehaviours_ = false;
        retired_.clear();
    }
    return longest;
}

int Enemy::GetAdditionalBehaviourDamage() const {
    int sum = 0;
    for (const auto& b : behaviours)
        sum = SaturatingAdd(sum, b->GetDamageThatNextTurnMightBeDealt());
    return sum;
}

// --- kind, rewards and drops ----------------------------------------------------------------

bool Enemy::IsHumanoid() const {
    // Every kind that is not listed counts as humanoid, so a new beast or spirit has to be added
    // here.
    switch (TypeOfEnemy) {
        case EnemyType::FireElemental:
        case EnemyType::Skeleton:
        case EnemyType::Bear:
        case EnemyType::Wolf:
        case EnemyType::Sheep:
            return false;
        default:
            return true;
    }
}

float Enemy::GetChanceOfDiamond() const {
    // The flag on the tile makes the drop certain; otherwise the kind decides, and without a
    // Config nothing drops. The two methods below work the same way.
    return spawnDiamond ? 1.0f : Config ? Config->GetChanceOfDiamond() : 0.0f;
}
float Enemy::GetChanceOfTentacle() const {
    return spawnTentacle ? 1.0f : Config ? Config->GetChanceOfTentacle() : 0.0f;
}
float Enemy::GetChanceOfChest() const {
    return spawnChest ? 1.0f : Config ? Config->GetChanceOfChestDrop() : 0.0f;
}

int Enemy::GetXPGain() const {
    // A peasant gives 10 and others 20; under high risk that becomes 13 and 27.
    const int base = TypeOfEnemy == EnemyType::Peasant ? 10 : 20;
    if (!highRisk) return base;
    // 1.35 is not exact in binary; in single precision 10 x 1.35 truncates to 13 as meant.
    return static_cast<int>(static_cast<float>(base) * (1.0f + 0.35f));
}

// --- texts ----------------------------------------------------------------------------------

std::string Enemy::GetName() const {
    return Config ? Config->GetName() : GetEnemyName(TypeOfEnemy);
}

std::string Enemy::GetQuote() const {
    return Config ? Config->GetQuote() : std::string();
}

std::string Enemy::GetDescription(const TileNumbers&) const {
    const std::string kind = Config ? Config->GetDescription() : std::string();
    // The immunities bring their own leading line break, so an enemy without any leaves no empty
    // line at the end.
    return "<i>" + kind + "</i>\n" + GetDescriptionsOfSkillsAndBehaviours() +
           GetDescriptionOfImmunities();
}

std::string Enemy::GetDescription(SpecialEnemySkills skill) {
    const auto i = static_cast<size_t>(skill);
    // A number outside the table gives the placeholder; a negative one becomes a huge size_t and
    // is caught by the same test.
    if (i >= kSkillDescriptions.size()) return "<MISSING DESCRIPTION>";
    if (skill == SpecialEnemySkills::IncreasedDamageBy25PercentIfNextToNavalCaptain)
        return i18n::Replace(i18n::GetByProperty(kSkillDescriptions[i]), 25);
    return i18n::GetByProperty(kSkillDescriptions[i]);
}

std::string Enemy::GetDescriptionsOfSkillsAndBehaviours() const {
    // Trimming removes the line breaks left over when the first or last part is empty.
    return Trim(GetDescriptionOfSkills() + "\n" + GetDescriptionOfBehaviours() + "\n" +
                GetDescriptionOfEffects());
}

std::string Enemy::GetDescriptionOfBehaviours() const {
    std::string out;
    for (size_t i = 0; i < behaviours.size(); ++i) {
        if (i) out += "\n";
        out += behaviours[i]->GetDescription();
    }
    return out;
}

std::string Enemy::GetDescriptionOfSkills() const {
    std::string out;
    for (size_t i = 0; i < skills.size(); ++i) {
        if (i) out += "\n";
        out += GetDescription(skills[i]);
    }
    return out;
}

std::string Enemy::GetDescriptionOfEffects() const {
    // Effects with the same text become one line with a count, such as "(x3)". A list of pairs and
    // not a map keeps the lines in the order in which the effects first appear.
    std::vector<std::pair<std::string, int>> groups;
    for (const auto& e : statusEffects) {
        if (!e->alive) continue;
        std::string text = e->GetDescription();
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == text; });
        if (it == groups.end())
            groups.emplace_back(std::move(text), 1);
        else
            ++it->second;
    }
    std::string out;
    for (const auto& [text, count] : groups)
        out += count == 1 ? text + "\n" : text + " (x" + std::to_string(count) + ")\n";
    return out;
}

std::string Enemy::GetDescriptionOfImmunities() const {
    if (immunities.empty()) return {};
    std::string out = "\n" + i18n::GetByProperty("immunities_list");
    for (size_t i = 0; i < immunities.size(); ++i) {
        const auto n = static_cast<size_t>(immunities[i]);
        if (i) out += ", ";
        out += n < kImmunityNames.size() ? i18n::GetByProperty(kImmunityNames[n]) : "?";
    }
    return out;
}

// --- the tile's life ------------------------------------------------------------------------

void Enemy::IncreaseAge() {
    // The age rises before the effects tick, so an effect's Cycle already sees the new age.
    Shape::IncreaseAge();
    // From the last to the first; an index walk, so a tick that adds an effect through the
    // board cannot invalidate the walk.
    for (size_t i = statusEffects.size(); i-- > 0;) {
        // A tick may also shorten the list, so the index is checked again before each use. An
        // effect added while index 1 of three is ticking lands at index 3, behind the walk, and
        // waits for the next turn.
        if (i >= statusEffects.size()) continue;
        statusEffects[i]->Cycle(*this);
        if (i < statusEffects.size() && !statusEffects[i]->alive) {
            // The end visual has to be noted before the erase destroys the effect.
            if (auto v = statusEffects[i]->GetEndVisual(); v != EnemyEffect::Visual::None)
                endedEffectVisuals.push_back(v);
            statusEffects.erase(statusEffects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Clears what belongs to one life of the tile. The kind and its Config stay until SetTypeTo
// replaces them, and the serial counter runs on.
void Enemy::Reset() {
    Shape::Reset();
    Type = TileType::Enemy;
    statusEffects.clear();
    endedEffectVisuals.clear();
    ChargeLevel = 0;
    highRisk = strong = false;
    difficultyFactorUsed = 1.0f;
    spawnDiamond = spawnChest = spawnTentacle = false;
    HasBeenAwaken = false;
    AdditionalGoldGain = 0;
    BossDefeatCounted = false;
    skills.clear();
    // During an update pass the list must stay, because UpdateBehaviours still holds a reference
    // into it.
    if (!updatingBehaviours_) behaviours.clear();
    immunities.clear();
}

// Writes four parts split by "#": the record, the behaviours each ended by "~", the effects as
// key, "*", data and "~", and the flags, for example "BOSS,----,STRONG". The loader splits at
// these signs without any escaping, so no behaviour or effect may write them in its own text.
std::string Enemy::ToSaveString() const {
    auto j = saved::WriteFields(*this, tilefields::kShapeFields);
    auto own = saved::WriteFields(*this, kEnemyFields);
    // The enemy's own keys are laid over the plain tile's, so on a shared key the enemy's value
    // wins.
    for (auto it = own.begin(); it != own.end(); ++it) j[it.key()] = it.value();
    std::string timed;
    for (const auto& b : behaviours) timed += b->ToSaveString() + "~";
    std::string effects;
    for (const auto& e : statusEffects)
        effects += std::string(e->TypeKey()) + "*" + e->ToSaveString() + "~";
    return eng::json::Dump(j) + "#" + timed + "#" + effects + "#" + (IsBoss() ? "BOSS" : "----") +
           (highRisk ? ",RISK" : ",----") + (strong ? ",STRONG" : ",----");
}

bool Enemy::FromSaveString(const std::string& text) {
    // Everything is checked before anything changes, so an unreadable cell leaves the enemy
    // as it was.
    const std::vector<std::string> parts = SplitText(text, '#');
    if (parts.size() != 4) return false;
    auto j = eng::json::Parse<eng::json::OrderedJson>(parts[0]);
    if (!j || !j->is_object()) return false;
    if (!KindNumberOk(*j, "TypeOfEnemy", false) ||
        !KindNumberOk(*j, "TypeOfEnemyToUnlock", false) || !SkillsOk(*j))
        return false;

    // The behaviour pieces by position; the empty piece after the last "~" is none.
    std::vector<eng::json::OrderedJson> timed;
    for (const std::string& piece : SplitText(parts[1], '~')) {
        if (piece.empty()) continue;
        auto b = eng::json::Parse<eng::json::OrderedJson>(piece);
        if (!b || !b->is_object() || !saved::NumbersWithin(*b)) return false;
        timed.push_back(std::move(*b));
    }

    std::vector<std::unique_ptr<EnemyEffect::EnemyEffect>> effects;
    for (const std::string& piece : SplitText(parts[2], '~')) {
        std::vector<std::string> kv = SplitText(piece, '*');
        // Skips the empty piece after the last "~", which has no "*".
        if (kv.size() != 2) continue;
        // The effects are built in full but held aside, so one unreadable effect rejects the cell
        // before the enemy has changed.
        auto effect = EnemyEffect::CreateEffectFor(kv[0]);
        if (!effect || !effect->FromSaveString(kv[1])) return false;
        effects.push_back(std::move(effect));
    }

    const std::vector<std::string> flags = SplitText(parts[3], ',');
    if (flags.size() != 3 || (flags[0] != "BOSS" && flags[0] != "----") ||
        (flags[1] != "RISK" && flags[1] != "----") || (flags[2] != "STRONG" && flags[2] != "----"))
        return false;
    const bool boss = flags[0] == "BOSS";

    // The kind, its immunities and its boss flag come from the set-up; every saved value
    // then replaces what the set-up rolled.
    EnemyType kind = TypeOfEnemy;
    eng::json::Read(*j, "TypeOfEnemy", kind);
    // The last check that can fail; from here on the enemy is changed.
    if (!EnemyConfigurations::FindEnemyKind(kind)) return false;
    // The factor is read ahead of the other values because the set-up below needs it.
    float factor = difficultyFactorUsed;
    eng::json::Read(*j, "difficultyFactorUsed", factor);
    TypeOfEnemy = TypeOfEnemyToUnlock = kind;
    Config = EnemyConfigurations::CreateConfigFor(kind);
    Config->IsBoss = boss;
    // Has to come before the saved values are read: it empties the skills and creates the
    // behaviours that the saved pieces are then applied to.
    Configure(factor);
    // The flags have their own part of the cell; the record's own keys, when present, are
    // read over them like every other saved value.
    highRisk = flags[1] == "RISK";
    strong = flags[2] == "STRONG";
    saved::ReadFields(*j, *this, tilefields::kShapeFields);
    saved::ReadFields(*j, *this, kEnemyFields);
    // Pieces are matched to behaviours by position, so the order in which a kind adds its
    // behaviours is part of the save format. Surplus pieces are dropped, and a behaviour without
    // one keeps its fresh state.
    for (size_t i = 0; i < timed.size() && i < behaviours.size(); ++i)
        behaviours[i]->FromString(timed[i]);
    // Set after the reads, so no saved value can turn this tile into another kind.
    Type = TileType::Enemy;
    statusEffects.clear();
    // Loaded effects get new serials in their saved order.
    for (auto& e : effects) AddStatusEffect(std::move(e));
    return true;
}

}  // namespace grusk
