// The localised "how long ago" text of the score lists, beside the other shared operations
// of `Utilities` (core/Utilities.h).
#pragma once

#include <string>

namespace grusk::Utilities {

/// "x seconds/minutes/hours/days/weeks/years ago" for a difference in seconds, from the
/// plural records time_ago_* of the selected language. A negative difference (a time in
/// the future) reads as now, "0 seconds ago".
std::string SecondsDiffToText(long long diff);

}  // namespace grusk::Utilities
