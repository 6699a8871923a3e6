// The Grusk's operations on its skill list (the list itself and the kinds are Skill.h).
#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Random.h"
#include "player/ItemFamilies.h"
#include "player/Monster.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {
// The size test comes first because std::equal reads as many characters from b as a has. The casts
// to unsigned char are needed because std::tolower is undefined for negative char values other
// than EOF.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// Either the flag alone suffices, or the learned skill with health strictly below a tenth of the
// maximum: at a maximum of 1000, 99 counts and 100 does not.
bool Monster::BerserkIsActive() const {
    if (skillEffect_.BerserkActive) return true;
    return skillEffect_.BerserkLearned &&
           static_cast<float>(Health_MAX) * 0.1f > static_cast<float>(Health_ACT);
}

void Monster::InitSkillList() {
    skills.clear();
    Skill::InitSkills(skills, false);
    RecalculateSkillEffects();
}

// Only the first skill with a matching name is raised. Effects and slots are rebuilt afterwards,
// as a first level can bring a new active skill that needs a slot. An unknown name returns null
// and raises nothing.
Skill::iSkill* Monster::IncreaseSkill(std::string_view className) {
    Skill::iSkill* found = nullptr;
    for (auto& s : skills)
        if (s && SameNameIgnoringCase(s->ClassName(), className)) {
            found = s.get();
            break;
        }
    if (found) found->IncreaseLevel();
    RecalculateSkillEffects();
    UpdateCachedSkills();
    return found;
}

// The sum starts from a fresh SkillEffect and replaces the old one whole, so repeated calls do not
// pile up and a lowered skill leaves nothing behind. Unlearned skills are asked too.
void Monster::RecalculateSkillEffects() {
    Skill::SkillEffect e;
    for (const auto& s : skills)
        if (s) s->ApplyEffect(e);
    skillEffect_ = e;
}

// Rebuilds the slots in two passes so that skills keep their remembered places before newcomers
// fill the gaps. If A and B both remember slot 1, A, earlier in the list, keeps it; B is set to -1
// and then takes slot 0 if that is free. The cache holds plain pointers into skills, which keeps
// ownership.
void Monster::UpdateCachedSkills() {
    cachedActiveSkills.fill(nullptr);
    std::vector<Skill::ActiveSkill*> learned;
    for (auto& s : skills)
        if (s && s->IsActive() && s->level > 0)
            learned.push_back(static_cast<Skill::ActiveSkill*>(s.get()));
    for (auto* a : learned) {
        int slot = a->LastItemSlotID;
        if (slot >= 0 && slot < kActiveSlots && !cachedActiveSkills[static_cast<size_t>(slot)])
            cachedActiveSkills[static_cast<size_t>(slot)] = a;
        else
            a->LastItemSlotID = -1;
    }
    // A skill that finds no free slot stays learned but uncached, with its slot id at -1.
    for (auto* a : learned) {
        if (a->LastItemSlotID >= 0) continue;
        for (int slot = 0; slot < kActiveSlots; ++slot)
            if (!cachedActiveSkills[static_cast<size_t>(slot)]) {
                cachedActiveSkills[static_cast<size_t>(slot)] = a;
                a->LastItemSlotID = slot;
                break;
            }
    }
}

// Remembered slots are cleared along with the levels, so skills learned again are placed afresh.
void Monster::ResetSkills() {
    for (auto& s : skills) {
        if (!s) continue;
        s->level = 0;
        if (s->IsActive()) static_cast<Skill::ActiveSkill&>(*s).LastItemSlotID = -1;
    }
    RecalculateSkillEffects();
    UpdateCachedSkills();
}

// The item sum is cut to a whole number, so 2.9 counts as 2.
void Monster::ReduceCooldowns() {
    const int reduction = static_cast<int>(SumOfItems(ItemStat::CooldownReduction));
    for (auto& s : skills) {
        if (!s) continue;
        s->ReduceCooldown(1);
        s->SetCooldownReduction(reduction);
    }
}

Skill::ActiveSkill* Monster::GetNthActiveSkill(int idx) const {
    if (idx < 0 || idx >= kActiveSlots) return nullptr;
    return cachedActiveSkills[static_cast<size_t>(idx)];
}

int Monster::NumberOfActiveSkills() const {
    return static_cast<int>(std::count_if(cachedActiveSkills.begin(), cachedActiveSkills.end(),
                                          [](const auto* a) { return a != nullptr; }));
}

// Respeccing is copied before it is decremented, so the last replayed level (1 becoming 0) still
// counts as a replay and neither heals nor runs the class's own level-up. The result is true only
// when the heal took place.
bool Monster::LevelUp() {
    const int respeccing = Respeccing;
    ++Level;
    if (respeccing == 0) monsterClass_->LevelUp(*this);
    RecalculateSkillEffects();
    UpdateCachedSkills();
    CalculateMaxmiumArmorAndDamage();
    if (Respeccing > 0) --Respeccing;
    // Rejuvenation heals fully at every level gained (not at a respec's replayed levels).
    if (respeccing != 0 || !HasSkill(Skill::SkillType::Rejuvenation) || HasFullHealth())
        return false;
    HealBy(Health_MAX - Health_ACT);
    return true;
}

// Full slots bar only active skills not yet learned; passive ones and those already learned can
// still rise. The returned pointers belong to skills.
std::vector<Skill::iSkill*> Monster::GetSkillsReadyForLevelup(const Skill::SkillContext& c) const {
    const bool slotsFull = NumberOfActiveSkills() >= kActiveSlots;
    const MonsterClass id = monsterClass_->GetId();
    std::vector<Skill::iSkill*> out;
    for (const auto& s : skills) {
        if (!s) continue;
        if (s->level == 0 && s->IsActive() && slotsFull) continue;
        if (Level < s->LevelRequired) continue;
        if (!s->CanBeIncreased(c)) continue;
        if (!s->SupportsClass(id)) continue;
        out.push_back(s.get());
    }
    return out;
}

bool Monster::HasSkill(Skill::SkillType type) const {
    const auto* s = FindSkill(type);
    return s && s->level > 0;
}

bool Monster::HasSkill(std::string_view className) const {
    for (const auto& s : skills)
        if (s && s->level > 0 && SameNameIgnoringCase(s->ClassName(), className)) return true;
    return false;
}

// Unlearned skills are found as well, which is why HasSkill also checks the level.
Skill::iSkill* Monster::FindSkill(Skill::SkillType type) const {
    for (const auto& s : skills)
        if (s && s->skillType == type) return s.get();
    return nullptr;
}

// The hasLearned callback captures this and asks the live list, so the context must not outlive
// the Monster; the other values are copies taken now.
Skill::SkillContext Monster::MakeSkillContext() const {
    Skill::SkillContext c;
    c.hasLearned = [this](Skill::SkillType t) { return HasSkill(t); };
    c.armorDurability = GetArmorDurability();
    c.maximumArmorDurability = GetMaximumArmorDurability();
    c.poisonResistance = GetResistance(Resistance::Poison);
    c.skillsFrozen = HasStatusEffect(StatusEffectType::SkillsFrozen);
    return c;
}

void Monster::RetranslateItems() {
    for (auto& item : items)
        if (item) ItemManager::Retranslate(*item);
    for (auto& item : possibleItems_)
        if (item) ItemManager::Retranslate(*item);
}

std::unique_ptr<Item> Monster::TakeRandomPossibleItem(ItemType type, eng::Random& random) {
    std::vector<size_t> indices;
    for (size_t i = 0; i < possibleItems_.size(); ++i)
        if (possibleItems_[i] && possibleItems_[i]->itemType == type) indices.push_back(i);
    if (indices.empty()) return nullptr;
    // One candidate needs no draw (so a set-up with one item per type leaves the stream be).
    size_t i =
        indices.size() == 1
            ? indices[0]
            : indices[static_cast<size_t>(random.Range(0, static_cast<int>(indices.size())))];
    // Ownership is moved out first, so the erase removes only an empty pointer. Erasing shifts
    // later entries, which makes the collected indices stale from here on.
    std::unique_ptr<Item> item = std::move(possibleItems_[i]);
    possibleItems_.erase(possibleItems_.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
}

}  // namespace grusk
