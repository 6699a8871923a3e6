// What the player reads of a skill: its name, what it does, what its next level gives, the
// slot's info text with the cooldown lines, and its picture's resource path. The texts are
// translation fields named after the skill's class ("WandOfLightning" reads
// "skill_wand_of_lightning_name" and "skill_wand_of_lightning_description"); a kind whose
// field is missing shows its class name split into words and no description.
#pragma once

#include <string>

namespace grusk::Skill {
class iSkill;
class ActiveSkill;
}  // namespace grusk::Skill

namespace grusk::SkillTexts {

/// "WandOfLightning" -> "wand_of_lightning".
std::string SnakeCase(std::string_view className);
std::string Name(const Skill::iSkill& skill);
std::string Description(const Skill::iSkill& skill);
/// What taking the skill on a level-up gives: its description, with the level it reaches.
std::string NextLevel(const Skill::iSkill& skill);
/// The description and the cooldown lines of an active skill in the HUD's slot.
std::string Info(const Skill::iSkill& skill, int currentWave, int turn);
/// "Skills/" and the skill's picture.
std::string PicturePath(const Skill::iSkill& skill);

}  // namespace grusk::SkillTexts
