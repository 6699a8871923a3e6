#include "progression/Achievements.h"

#include <algorithm>

namespace grusk {

void Achievements::UnlockAchievement(std::string_view code) {
    if (!IsUnlocked(code)) pending_.emplace_back(code);
}

bool Achievements::IsUnlocked(std::string_view code) const {
    return std::find(pending_.begin(), pending_.end(), code) != pending_.end();
}

}  // namespace grusk
