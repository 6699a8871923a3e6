/*
 * Builds the name, description, next-level text, info and picture path of a skill. Each text
 * starts from a table row found by the skill's class name; SkillLevelText then answers for kinds
 * whose numbers follow the level, and the row's fixed text serves the others. Info and NextLevel
 * add cooldown lines on top of the description. Nothing is stored here, so each call reads the
 * skill's current level, cooldown and scene values.
 */
#include "scene/SkillTexts.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "player/Skill.h"
#include "player/SkillAmounts.h"
#include "shell/i18n/i18n.h"

namespace grusk::SkillTexts {

namespace {
// The texts of each kind: its title field (with the value its "%1" takes, if any), its
// description field, whether that is a plural text and for which count, the value of the
// description's "%1", and whether the kind is used once per wave. A kind whose numbers follow
// its level (count 0 here) takes them from `SkillLevelText`.
struct KindTexts {
    // Must equal the skill's ClassName() exactly. A kind without a row gets its name from the
    // class name and has an empty description.
    const char* kind;
    const char* title;
    // Null leaves the title as it is. It is fixed text and does not follow the level: Carnivore's
    // title takes "4" at any level.
    const char* titleValue;
    const char* description;
    // Chooses how the description is looked up: true goes through the plural forms with count,
    // false reads a plain text field and ignores count.
    bool plural;
    // A plural row with 0 here relies on a case in SkillLevelText; without one, its description
    // would be built for a count of 0.
    int count;
    const char* value;
    // Only adds a line to the fixed description. It is separate from the skill's own
    // CanOnlyBeActivatedOncePerWave, which Info reads, so a change to one has to be made to the
    // other.
    bool oncePerWave;
};

// clang-format off
constexpr KindTexts kKindTexts[] = {
    {"Alchemy", "skill_alchemy_title", nullptr, "skill_alchemy_description", false, 0, "50", false},
    {"ArmorBoost", "skill_armor_boost_title", nullptr, "skill_armor_boost_description", true, 0, nullptr, false},
    {"Banish", "skill_banish_title", nullptr, "skill_banish_description", false, 0, nullptr, false},
    {"BatCall", "skill_bat_call_title", nullptr, "skill_bat_call_description", false, 0, nullptr, false},
    {"BerserkerRage", "skill_berserker_rage", nullptr, "skill_berserker_rage_description", false, 0, "50", false},
    {"Bomb", "skill_bomb_title", nullptr, "skill_bomb_description", false, 0, nullptr, false},
    {"CreateManaPotions", "skill_create_mana_potions_title", nullptr, "skill_create_mana_potions_description", false, 0, "50", false},
    {"Drunkard", "skill_drunkard_title", nullptr, "skill_drunkard_description", false, 0, nullptr, true},
    {"EnchantSword", "skill_enchant_sword_title", nullptr, "skill_enchant_sword_description", false, 0, nullptr, false},
    {"Flight", "skill_flight_title", nullptr, "skill_flight_description", false, 0, nullptr, true},
    {"Forge", "skill_forge_title", nullptr, "skill_forge_description", false, 0, nullptr, true},
    {"Nitpicking", "skill_nitpicking_title", nullptr, "skill_nitpicking_description", false, 0, nullptr, false},
    {"PotionOfStrength", "skill_elixir_of_strength_title", nullptr, "skill_elixir_of_strength_description", false, 0, nullptr, false},
    {"Shrink", "skill_shrink_title", nullptr, "skill_shrink_description", false, 0, nullptr, false},
    {"Smash", "skill_smash_title", nullptr, "skill_smash_description", false, 0, nullptr, false},
    {"SpawnAChain", "skill_chain_title", nullptr, "skill_chain_description", false, 0, nullptr, false},
    {"SpikeTrap", "skill_spike_trap_title", nullptr, "skill_spike_trap_description", false, 0, nullptr, false},
    {"Steal", "skill_steal_title", nullptr, "skill_steal_description", false, 0, nullptr, true},
    {"ThrowingAxes", "skill_throwing_axe_title", nullptr, "skill_throwing_axe_default_description", false, 0, nullptr, false},
    {"Tinker", "skill_tinker_title", nullptr, "skill_tinker_description", false, 0, nullptr, false},
    {"TreasureHunter", "skill_treasure_hunter_title", nullptr, "skill_treasure_hunter_description", false, 0, nullptr, false},
    {"VolleyOfArrows", "skill_volley_of_arrows_title", nullptr, "skill_volley_of_arrows_default_description", false, 0, nullptr, false},
    {"WandOfHealing", "skill_wand_of_healing_title", nullptr, "skill_wand_of_healing_description", true, 0, nullptr, false},
    {"WandOfIce", "skill_wand_of_ice_title", nullptr, "skill_wand_of_ice_description", false, 0, nullptr, false},
    {"WandOfLightning", "skill_wand_of_lightning_title", nullptr, "skill_wand_of_lightning_description", true, 0, nullptr, false},
    {"WandOfMagicMissile", "skill_wand_of_magic_missile_title", nullptr, "skill_wand_of_magic_missile_description", true, 0, nullptr, false},
    {"WandOfMindControl", "skill_wand_of_mind_control_title", nullptr, "skill_wand_of_mind_control_description", false, 0, nullptr, false},
    {"WisdomPotions", "skill_wisdom_potions_title", nullptr, "skill_wisdom_potions_description", false, 0, nullptr, false},
    {"AttackTwoEnemies", "skill_attack_two_enemies_title", nullptr, "skill_attack_two_enemies_description", false, 0, nullptr, false},
    {"Berserk", "skill_passive_berserk_title", nullptr, "skill_passive_berserk_description", false, 0, nullptr, false},
    {"CollectTwoCoins", "skill_collect_two_coins_title", nullptr, "skill_collect_two_coins_description", false, 0, nullptr, false},
    {"ConsiderateConsumer", "skill_considerate_consumer_title", nullptr, "skill_considerate_consumer_description", false, 0, "25", false},
    {"DeathWalker", "skill_passive_death_walker_title", nullptr, "skill_passive_death_walker_description", false, 0, nullptr, false},
    {"Gambler", "skill_passive_gambler_title", nullptr, "skill_passive_gambler_description", true, 0, nullptr, false},
    {"GoodShot", "skill_passive_good_shot", nullptr, "skill_passive_good_shot_description", false, 0, nullptr, false},
    {"Pickpocketing", "skill_passive_pickpocketing_title", nullptr, "skill_passive_pickpocketing_description", false, 0, nullptr, false},
    {"PoisonedWeapon", "skill_passive_poisoned_weapon_title", nullptr, "skill_passive_poisoned_weapon_description", true, 0, nullptr, false},
    {"SuperchargeHealth", "skill_passive_supercharge_title", nullptr, "skill_passive_supercharge_description", false, 0, nullptr, false},
    {"Carnivore", "skill_passive_carnivore_title", "4", "skill_passive_carnivore_description", true, 0, nullptr, false},
    {"Wisdom", "skill_passive_wisdom_title", "1", "skill_passive_wisdom_description", true, 10, nullptr, false},
    {"IncreaseHealth", "skill_passive_health_title", "5", "skill_passive_health_description", true, 5, nullptr, false},
    {"Scavenger", "skill_passive_scavenger_title", "1", "skill_passive_scavenger_description", true, 1, nullptr, false},
    {"IncreaseBaseDamage", "skill_passive_base_damage_title", "1", "skill_passive_base_damage_description", true, 1, nullptr, false},
    {"ArmorDurability", "skill_passive_armor_durability_title", "5", "skill_passive_armor_durability_description", true, 5, nullptr, false},
    {"ArmorTileEfficiency", "skill_passive_armor_efficiency_title", "1", "skill_passive_armor_efficiency_description", true, 1, nullptr, false},
    {"PotionTileEfficiency", "skill_passive_potion_efficiency_title", "1", "skill_passive_potion_efficiency_description", true, 1, nullptr, false},
    {"Regeneration", "skill_passive_regeneration_title", "1", "skill_passive_regerenation_description", true, 1, nullptr, false},
    {"Antidote", "skill_passive_antidote_title", nullptr, "skill_passive_antidote_description", true, 5, nullptr, false},
    {"SneakAttack", "skill_passive_sneak_attack_title", "2", "skill_passive_sneak_attack_description", true, 2, nullptr, false},
    {"Rage", "skill_passive_rage_title", "1", "skill_passive_rage_description", true, 1, nullptr, false},
    {"Rejuvenation", "skill_passive_rejuvenation_title", nullptr, "skill_passive_rejuvenation_description", false, 0, nullptr, false},
    {"GetSomeFez", "skill_passive_get_fez_title", "5", "skill_passive_get_fez_description", true, 5, nullptr, false},
    {"MasterThief", "skill_master_thief_title", nullptr, "skill_master_thief_description", false, 0, nullptr, false},
    {"StrongArmor", "skill_strong_armor_title", nullptr, "skill_strong_armor_description", false, 0, nullptr, false},
    {"MartialArts", "skill_martial_arts_title", nullptr, "skill_martial_arts_description", false, 0, nullptr, false},
};
// clang-format on

const KindTexts* TextsOf(const Skill::iSkill& skill) {
    // Null for a kind without a row, which callers have to check before they use the result.
    for (const KindTexts& k : kKindTexts)
        if (skill.ClassName() == k.kind) return &k;
    return nullptr;
}

std::string FieldOr(const std::string& field, const std::string& otherwise) {
    // Lets a missing text fall back to something readable, or to nothing, instead of asking for a
    // field that does not exist.
    return i18n::IsTextField(field) ? i18n::GetByProperty(field) : otherwise;
}

std::string Words(std::string_view className) {
    std::string out;
    for (char c : className) {
        // A space goes before each capital except the first letter: "SpawnAChain" becomes "Spawn A
        // Chain". The cast is needed because isupper is undefined for negative char values.
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
        out += c;
    }
    return out;
}

std::string SkillPlural(const char* field, int count) {
    return i18n::GetPlurals(field).Get(count, "G");
}

// A wand's amount with the share the Grusk's spell damage adds, shown apart: the base
// amount in the text, " (+x)" after it while a game scene knows the bonus.
std::string SkillWandText(const Skill::iSkill& skill, int amount) {
    // Stays empty outside a game scene or without a bonus, and the replacement below then simply
    // removes the marker from the text.
    std::string extra;
    const Skill::SceneTextValues& v = skill.sceneValues;
    // The added share is cut down to a whole number: 25 percent of 10 is 2.5 and shows as " (+2)".
    if (v.inScene && v.spellPercent > 0)
        extra = " (+" +
                std::to_string(static_cast<int>(static_cast<float>(v.spellPercent) / 100.0f *
                                                static_cast<float>(amount))) +
                ")";
    // The lookup is used unchecked because Description and NextLevel return early for a kind
    // without a row, and they are the only ways into SkillLevelText.
    return i18n::Replace(SkillPlural(TextsOf(skill)->description, amount), extra);
}

std::string MartialArtsText(int level) {
    // Half a point per level with one decimal, in the separator of the current culture: level 3
    // gives 1.5. An unlearned skill is passed in as level 1 and gives 0.5.
    return i18n::Replace(i18n::GetByProperty("skill_martial_arts_description"),
                         i18n::CurrentCulture().Format(0.5 * level, "n1"));
}

// The texts whose numbers follow the level, for `level`; none for the kinds whose texts are
// fixed. `next` asks for the text of the level after it.
std::optional<std::string> SkillLevelText(const Skill::iSkill& skill, int level, bool next) {
    using T = Skill::SkillType;
    const Skill::SceneTextValues& v = skill.sceneValues;
    // The level the numbers are for: a skill at level 2 uses 2 for its description and 3 for its
    // next level.
    const int at = next ? level + 1 : level;
    switch (skill.skillType) {
        case T::ArmorBoost:
            return SkillPlural("skill_armor_boost_description", Skill::ArmorBoostAmount(at));
        case T::PotionOfStrength:
            return i18n::Replace(i18n::GetByProperty("skill_elixir_of_strength_description"),
                                 Skill::PotionOfStrengthBonus(at));
        case T::WandOfHealing:
            return SkillWandText(skill, Skill::WandOfHealingAmount(at, 0));
        case T::WandOfLightning:
            return SkillWandText(skill, Skill::WandOfLightningDamage(at, 0));
        case T::WandOfMagicMissile:
            return SkillWandText(skill, Skill::WandOfMagicMissileDamage(at, 0));
        case T::ThrowingAxes:
            // One axe per level, each of the damage the Grusk deals now.
            if (!v.inScene || (!next && level == 0))
                return i18n::GetByProperty("skill_throwing_axe_default_description");
            // An unlearned skill asked for its next level arrives here with a level of 1, so it
            // tells of one axe, not the default text.
            return i18n::Replace(SkillPlural("skill_throwing_axe_description", at), v.axeDamage);
        case T::VolleyOfArrows:
            // Only the unlearned skill's own description uses the default text; its next level is
            // told with the numbers of level 1.
            if (!next && level == 0)
                return i18n::GetByProperty("skill_volley_of_arrows_default_description");
            return i18n::Replace(SkillPlural("skill_volley_of_arrows_description", at),
                                 Skill::kVolleyArrows);
        case T::Gambler:
            // With no text from here, NextLevel falls back on the description, which comes in
            // again with level 0. The max below raises that to 1, so the text tells 5, the value
            // of the first level.
            if (next && level == 0) return std::nullopt;
            // Five per level: at level 2 the description tells 10 and the next level 15.
            return SkillPlural("skill_passive_gambler_description", 5 * std::max(at, 1));
        case T::PoisonedWeapon:
            if (next && level == 0) return std::nullopt;
            // One per level and at least 1, so an unlearned skill is described by its first level.
            return SkillPlural("skill_passive_poisoned_weapon_description", std::max(at, 1));
        case T::Carnivore:
            // Four per level: at level 2 the description tells 8 and the next level 12.
            return SkillPlural("skill_passive_carnivore_description", 4 * at);
        case T::MartialArts:
            // Unlearned, it tells what the first level gives.
            return MartialArtsText(level == 0 && !next ? 1 : at);
        default:
            // Sends the callers on to the fixed texts. A new kind whose numbers grow with its
            // level needs a case above, or its text stays the same at each level.
            return std::nullopt;
    }
}

// The kinds whose next level is their description alone, learned or not.
bool NextLevelIsTheDescription(const Skill::iSkill& skill) {
    using T = Skill::SkillType;
    // For these, NextLevel leaves out the line about a shorter cooldown. Passive skills all belong
    // here, and three active kinds are named one by one.
    return !skill.IsActive() || skill.skillType == T::Banish ||
           skill.skillType == T::WandOfMindControl || skill.skillType == T::WisdomPotions;
}

std::string SkillFixedDescription(const KindTexts& k) {
    // Wisdom, for example, takes the plural form for 10, while Alchemy reads a plain field and
    // gets "50" put in below. A plain field that does not exist gives an empty text.
    std::string text = k.plural ? SkillPlural(k.description, k.count) : FieldOr(k.description, "");
    if (k.value) text = i18n::Replace(text, std::string(k.value));
    if (k.oncePerWave) text += "\n" + i18n::GetByProperty("skill_description_once_per_wave");
    return text;
}

// The first line of the slot's info: the bomb tells its damage to a boss while a game
// scene knows it.
std::string SkillCachedDescription(const Skill::iSkill& skill) {
    // Used by Info and NextLevel but not by Description, so Description gives the bomb's general
    // text even inside a game scene.
    if (skill.skillType == Skill::SkillType::Bomb && skill.sceneValues.inScene)
        return SkillPlural("skill_bomb_description_details", skill.sceneValues.bombDamageToBoss);
    return Description(skill);
}
}  // namespace

std::string Name(const Skill::iSkill& skill) {
    const KindTexts* k = TextsOf(skill);
    // The class name split into words serves twice: here for a kind without a row, and below for a
    // row whose title field has no text.
    if (!k) return Words(skill.ClassName());
    std::string title = FieldOr(k->title, Words(skill.ClassName()));
    return k->titleValue ? i18n::Replace(title, std::string(k->titleValue)) : title;
}

std::string Description(const Skill::iSkill& skill) {
    const KindTexts* k = TextsOf(skill);
    if (!k) return {};
    // The level text goes first because rows of such kinds hold no usable numbers of their own.
    if (auto text = SkillLevelText(skill, skill.level, false)) return *text;
    return SkillFixedDescription(*k);
}

std::string NextLevel(const Skill::iSkill& skill) {
    const KindTexts* k = TextsOf(skill);
    if (!k) return {};
    // Tried before the other two paths, so a kind whose numbers follow its level tells the new
    // numbers and gets no cooldown line.
    if (auto text = SkillLevelText(skill, skill.level, true)) return *text;
    if (NextLevelIsTheDescription(skill)) return Description(skill);
    // Reached by active skills with fixed texts, for which a higher level changes no number in the
    // description.
    std::string text = SkillCachedDescription(skill);
    // A learned skill's next level only shortens its cooldown.
    if (skill.level > 0) text += "\n" + i18n::GetByProperty("skill_reduce_cooldown");
    return text;
}

std::string Info(const Skill::iSkill& skill, int currentWave, int turn) {
    std::string text = SkillCachedDescription(skill);
    // Passive skills have no cooldown to tell. The check also makes the cast below valid, since
    // only an active skill may be read as ActiveSkill.
    if (!skill.IsActive()) return text;
    const auto& a = static_cast<const Skill::ActiveSkill&>(skill);
    // The line break is added only when there is text before it, so an empty description leaves no
    // blank first line.
    auto line = [&text](const std::string& more) {
        if (!text.empty()) text += "\n";
        text += more;
    };
    // The total cooldown is told only for skills that can be used more than once in a wave.
    if (!a.CanOnlyBeActivatedOncePerWave) {
        line(i18n::GetPlurals("skill_description_cooldowns_total").Get(a.cooldown, "G"));
    } else if (a.LastWaveActivated == currentWave && a.TurnActivated != turn) {
        line(i18n::GetByProperty("skill_description_already_used_this_turn"));
        // Used in this wave but on another turn: the skill's cooldown no longer matters, so the
        // cooldown lines are skipped.
        return text;
    }
    // With a cooldown of 8, 8 turns left add nothing to the total already told, 3 left add the
    // current count, and 0 left add the ready line. A skill whose cooldown is 0 also stops here
    // and gets no ready line.
    if (a.cooldownRemaining == a.cooldown) return text;
    if (a.cooldownRemaining != 0)
        line(i18n::GetPlurals("skill_description_cooldowns_current").Get(a.cooldownRemaining, "G"));
    else
        line(i18n::GetByProperty("skill_description_cooldown_ready"));
    return text;
}

std::string PicturePath(const Skill::iSkill& skill) {
    // The path is relative to the resources and is what SkillSlot passes to its loadPicture hook.
    return "Skills/" + std::string(skill.row().sprite);
}

}  // namespace grusk::SkillTexts
