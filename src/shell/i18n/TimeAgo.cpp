#include "shell/i18n/TimeAgo.h"

#include "shell/i18n/i18n.h"

namespace grusk {

std::string Utilities::SecondsDiffToText(long long diff) {
    // A year counts 52 weeks; the bounds let 120 minutes, 48 hours, 14 days and 52 weeks
    // stand before the next unit takes over. Counts stay 64-bit all the way to the text, as
    // the difference may come from a server's clock; a time in the future (a clock ahead of
    // ours) reads as now.
    auto text = [](const Plurals& p, long long count) { return p.Get(count, "G"); };
    if (diff < 0) diff = 0;
    if (diff <= 120) return text(i18n::GetPlurals("time_ago_seconds"), diff);
    if (diff <= 7259) return text(i18n::GetPlurals("time_ago_minutes"), diff / 60);
    if (diff <= 176399) return text(i18n::GetPlurals("time_ago_hours"), diff / 3600);
    if (diff <= 1295999) return text(i18n::GetPlurals("time_ago_days"), diff / 86400);
    if (diff <= 32054399) return text(i18n::GetPlurals("time_ago_weeks"), diff / 604800);
    return text(i18n::GetPlurals("time_ago_years"), diff / 31449600);
}

}  // namespace grusk
