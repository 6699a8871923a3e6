// The base of the Grusk's active skills as the turn controller sees them: a skill that asked
// for a target pick gets its cooldown back when the pick is aborted. The skill framework
// derives the skills from it.
#pragma once

namespace grusk::Skill {

class ActiveSkill {
  public:
    virtual ~ActiveSkill() = default;
    /// Turns until the skill can be used again.
    int cooldownRemaining = 0;
};

}  // namespace grusk::Skill
