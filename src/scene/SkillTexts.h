// What the player reads of a skill: its name, what it does, what its next level gives, the
// slot's info text with the cooldown lines, and its picture's resource path. Each kind has
// its title and description fields; a kind without them shows its class name split into
// words and no description.
#pragma once

#include <string>

namespace grusk::Skill {
class iSkill;
class ActiveSkill;
}  // namespace grusk::Skill

namespace grusk::SkillTexts {

std::string Name(const Skill::iSkill& skill);
std::string Description(const Skill::iSkill& skill);
/// What taking the skill on a level-up gives: its description, with the level it reaches.
std::string NextLevel(const Skill::iSkill& skill);
/// The description and the cooldown lines of an active skill in the HUD's slot.
std::string Info(const Skill::iSkill& skill, int currentWave, int turn);
/// "Skills/" and the skill's picture.
std::string PicturePath(const Skill::iSkill& skill);

}  // namespace grusk::SkillTexts
