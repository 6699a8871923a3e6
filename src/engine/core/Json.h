// JSON helpers over nlohmann-json for the game's saved records and server replies.
//
// Saved records are written with `OrderedJson` so that their fields appear in declaration
// order. They are read with `Read`, which follows the game's reader convention: only keys
// that are present are read, every other field keeps its value, unknown keys are ignored,
// and a key whose JSON type does not fit the field is skipped with one log line instead of
// throwing. Ints and enumerations are JSON integers, floats JSON numbers, flags booleans,
// lists arrays; a nested record is read through its member `ReadJson(const J&)`.
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

/// Parses `text`; none (never an exception) when it is not one JSON value.
template <class J = Json>
std::optional<J> Parse(std::string_view text) {
    J value = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

/// Compact text (indent < 0) or indented text. Invalid UTF-8 inside strings is replaced
/// instead of throwing, so a damaged name never stops a save.
template <class J>
std::string Dump(const J& value, int indent = -1) {
    return value.dump(indent, ' ', false, J::error_handler_t::replace);
}

/// The double whose shortest text equals the float's, so 0.1f is written as 0.1 rather
/// than 0.10000000149011612, and still reads back as exactly 0.1f.
double FromFloat(float value);

/// How many values the readers of this thread have skipped so far (a wrong type, a number
/// out of range, a rejected value). A reader that must take a record whole (a run save)
/// compares it before and after.
unsigned long long SkippedValueCount();

namespace detail {

void LogWrongType(std::string_view key, std::string_view expected, std::string_view found);
void LogRejected(std::string_view key);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T, class J>
concept ReadsJson = requires(T& record, const J& value) {
    record.ReadJson(value);
};

template <class T, class J>
std::string_view TypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return "integer";
    else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (IsVector<T>::value)
        return "array";
    else
        return "object";
}

template <class Int, class J>
bool ConvertInteger(const J& v, Int& out) {
    if (v.is_number_unsigned()) {
        auto n = v.template get<std::uint64_t>();
        if (!std::in_range<Int>(n)) return false;
        out = static_cast<Int>(n);
        return true;
    }
    if (v.is_number_integer()) {
        auto n = v.template get<std::int64_t>();
        if (!std::in_range<Int>(n)) return false;
        out = static_cast<Int>(n);
        return true;
    }
    if (v.is_number_float()) {  // 3.0 is taken as 3; 3.5 is no integer
        double d = v.template get<double>();
        if (std::trunc(d) != d || !(d >= -9.2e18 && d <= 9.2e18)) return false;
        auto n = static_cast<std::int64_t>(d);
        if (!std::in_range<Int>(n)) return false;
        out = static_cast<Int>(n);
        return true;
    }
    return false;
}

template <class T, class J>
bool Convert(const J& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (!ConvertInteger(v, n)) return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ConvertInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        double d = v.template get<double>();
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.template get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return false;
        T list;
        list.reserve(v.size());
        for (const auto& element : v) {
            typename T::value_type item{};
            if (!Convert(element, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else {
        static_assert(ReadsJson<T, J>, "Read: no JSON reading for this field type");
        if (!v.is_object()) return false;
        out.ReadJson(v);
        return true;
    }
}

}  // namespace detail

/// Reads `j[key]` into `field` when the key is present and its type fits; true then.
/// Absent key: false, field unchanged. Wrong type (or a number out of the field's range):
/// false, field unchanged, one log line.
template <class J, class T>
bool Read(const J& j, std::string_view key, T& field) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    T value = field;
    if (!detail::Convert(*it, value)) {
        detail::LogWrongType(key, detail::TypeName<T, J>(), it->type_name());
        return false;
    }
    field = std::move(value);
    return true;
}

/// As Read, and the value must also pass `valid` (e.g. an enumeration's range check);
/// a value that fails is skipped with one log line.
template <class J, class T, class Valid>
bool Read(const J& j, std::string_view key, T& field, Valid&& valid) {
    T value = field;
    if (!Read(j, key, value)) return false;
    if (!valid(std::as_const(value))) {
        detail::LogRejected(key);
        return false;
    }
    field = std::move(value);
    return true;
}

}  // namespace eng::json
