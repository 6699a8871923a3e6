#include "player/CombatLog.h"

namespace grusk {

void CombatLog::AddPlural(TextType type, std::string field, int number, Color color) {
    entries_.push_back({type, std::move(field), number, true, color});
    while (entries_.size() > kMaxEntries) entries_.pop_front();
}

}  // namespace grusk
