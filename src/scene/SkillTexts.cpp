#include "scene/SkillTexts.h"

#include <cctype>

#include "player/Skill.h"
#include "shell/i18n/i18n.h"

namespace grusk::SkillTexts {

std::string SnakeCase(std::string_view className) {
    std::string out;
    for (char c : className) {
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

namespace {
std::string FieldOr(const std::string& field, const std::string& otherwise) {
    return i18n::IsTextField(field) ? i18n::GetByProperty(field) : otherwise;
}

std::string Words(std::string_view className) {
    std::string out;
    for (char c : className) {
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
        out += c;
    }
    return out;
}
}  // namespace

std::string Name(const Skill::iSkill& skill) {
    return FieldOr("skill_" + SnakeCase(skill.ClassName()) + "_name", Words(skill.ClassName()));
}

std::string Description(const Skill::iSkill& skill) {
    return FieldOr("skill_" + SnakeCase(skill.ClassName()) + "_description", "");
}

std::string NextLevel(const Skill::iSkill& skill) {
    std::string text = Description(skill);
    if (skill.level > 0) {
        if (!text.empty()) text += "\n";
        text += i18n::Replace(i18n::GetByProperty("skill_next_level"), skill.level + 1);
    }
    return text;
}

std::string Info(const Skill::iSkill& skill, int currentWave, int turn) {
    std::string text = Description(skill);
    if (!skill.IsActive()) return text;
    const auto& a = static_cast<const Skill::ActiveSkill&>(skill);
    auto line = [&text](const std::string& more) {
        if (!text.empty()) text += "\n";
        text += more;
    };
    if (!a.CanOnlyBeActivatedOncePerWave) {
        line(i18n::GetPlurals("skill_description_cooldowns_total").Get(a.cooldown, "G"));
    } else if (a.LastWaveActivated == currentWave && a.TurnActivated != turn) {
        line(i18n::GetByProperty("skill_description_already_used_this_turn"));
        return text;
    }
    if (a.cooldownRemaining == a.cooldown) return text;
    if (a.cooldownRemaining != 0)
        line(i18n::GetPlurals("skill_description_cooldowns_current").Get(a.cooldownRemaining, "G"));
    else
        line(i18n::GetByProperty("skill_description_cooldown_ready"));
    return text;
}

std::string PicturePath(const Skill::iSkill& skill) {
    return "Skills/" + std::string(skill.row().sprite);
}

}  // namespace grusk::SkillTexts
