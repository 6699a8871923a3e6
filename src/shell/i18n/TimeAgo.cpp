#include "shell/i18n/TimeAgo.h"

#include "shell/i18n/i18n.h"

namespace grusk {

std::string Utilities::SecondsDiffToText(long long diff) {
    // A year counts 52 weeks; the bounds let 120 minutes, 48 hours, 14 days and 52 weeks
    // stand before the next unit takes over.
    auto text = [](Plurals p, long long count) { return p.Get(static_cast<int>(count), "G"); };
    if (diff <= 120) return text(i18n::GetPlurals("time_ago_seconds"), diff);
    if (diff <= 7259) return text(i18n::GetPlurals("time_ago_minutes"), diff / 60);
    if (diff <= 176399) return text(i18n::GetPlurals("time_ago_hours"), diff / 3600);
    if (diff <= 1295999) return text(i18n::GetPlurals("time_ago_days"), diff / 86400);
    if (diff <= 32054399) return text(i18n::GetPlurals("time_ago_weeks"), diff / 604800);
    return text(i18n::GetPlurals("time_ago_years"), diff / 31449600);
}

}  // namespace grusk
