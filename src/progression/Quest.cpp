#include "progression/Quest.h"

namespace grusk::Quests {

bool Quest::HasEffect(Effect::EffectType type) const {
    for (const auto& e : Effects)
        if (e.Type == type) return true;
    return false;
}

std::vector<const Effect*> Quest::GetEffects(Effect::EffectType type) const {
    std::vector<const Effect*> out;
    for (const auto& e : Effects)
        if (e.Type == type) out.push_back(&e);
    return out;
}

}  // namespace grusk::Quests
