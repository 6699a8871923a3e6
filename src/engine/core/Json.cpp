/*
 * Converts floats to doubles with short decimal text, and logs and counts the JSON values that
 * readers skip.
 */
#include "engine/core/Json.h"

#include <charconv>

#include "engine/core/Log.h"

namespace eng::json {

double FromFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    // 0.2f prints as "0.2", which parses to the double 0.2; plain widening would give
    // 0.20000000298023224.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double out = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

namespace {
// Only ever grows, so a caller compares two readings taken on the same thread.
thread_local unsigned long long skippedValues = 0;
}

unsigned long long SkippedValueCount() {
    return skippedValues;
}

namespace detail {

void LogWrongType(std::string_view key, std::string_view expected, std::string_view found) {
    ++skippedValues;
    Log::Warn("JSON key \"" + std::string(key) + "\": expected " + std::string(expected) +
              ", found " + std::string(found) + "; the field keeps its value");
}

void LogRejected(std::string_view key) {
    ++skippedValues;
    Log::Warn("JSON key \"" + std::string(key) +
              "\": value out of range; the field keeps its value");
}

}  // namespace detail
}  // namespace eng::json
