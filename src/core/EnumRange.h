// Range-checked conversions between the game's enumerations and the numbers and names that
// files hold. Anything read from a save, a preference or a data file goes through these
// before it indexes a table, so a damaged file gives "absent", never a wild index.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace grusk {

/// The enumeration value whose number is `value`, when `value` lies in [first, last].
template <class E>
constexpr std::optional<E> EnumFromInt(long long value, E first, E last) {
    if (value < static_cast<long long>(first) || value > static_cast<long long>(last))
        return std::nullopt;
    return static_cast<E>(value);
}

/// Index of `name` in a dense name table (exact, case-sensitive match).
template <size_t N>
constexpr std::optional<int> IndexOfName(const std::array<std::string_view, N>& names,
                                         std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

/// Index of `name` in a dense name table, ignoring ASCII case.
template <size_t N>
constexpr std::optional<int> IndexOfNameIgnoreCase(const std::array<std::string_view, N>& names,
                                                   std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < N; ++i) {
        std::string_view n = names[i];
        if (n.empty() || n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k) same = lower(n[k]) == lower(name[k]);
        if (same) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace grusk
