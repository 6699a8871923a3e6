// One field list per saved record, walked by both its writer and its reader, so that a
// field can never be written and not read (or read under another key). A list names the
// saved fields once, in the order of their keys, either as the record's own
//
//     template <class Self, class Visit>
//     static void Fields(Self& self, Visit&& field) {
//         field("Health", self.Health);
//         field("Width", self.Width, [](int w) { return w >= 1 && w <= 6; });  // checked
//         field("currentWave", self.currentWave, KnownKindsOnly{});           // own codec
//     }
//
// or as a generic lambda `[](auto& self, auto&& field) { ... }` beside the writer and the
// reader. `self` is the record or the const record, so one list serves both directions.
// The third argument is optional: a predicate that a read value must pass (the check of
// eng::json::Read), or a codec with `Write(const T&)` giving the JSON value and
// `Read(json, key, T&)`.
//
// `WriteFields` makes the JSON object with the keys in list order: ints and flags as they
// are, enumerations as their integers, floats by their shortest text (eng::json::FromFloat),
// strings, lists as arrays, nested records with their own `Fields` as nested objects.
// `ReadFields` follows the reader convention of eng::json::Read: only present keys are read,
// every other field keeps its value, a value of the wrong type is skipped with a log line.
// A nested record is read through its `ReadJson`, which a record with a field list defines
// as `saved::ReadFields(j, *this)`.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace grusk::saved {

namespace detail {

struct NoOp {
    template <class... A>
    void operator()(A&&...) const {}
};

template <class T>
concept HasFieldList = requires(T& record) {
    T::Fields(record, NoOp{});
};

template <class T, class C>
concept WritesWith = requires(const C& codec, const T& value) {
    { codec.Write(value) } -> std::convertible_to<eng::json::OrderedJson>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace detail

template <class Record, class List>
eng::json::OrderedJson WriteFields(const Record& record, List&& list);

/// The JSON value of one saved field (see the file comment for the forms).
template <class T>
eng::json::OrderedJson ToJsonValue(const T& value) {
    using eng::json::OrderedJson;
    if constexpr (detail::HasFieldList<T>) {
        return WriteFields(value, [](auto& self, auto&& field) { T::Fields(self, field); });
    } else if constexpr (std::is_enum_v<T>) {
        return OrderedJson(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return OrderedJson(eng::json::FromFloat(value));
    } else if constexpr (detail::IsVector<T>::value) {
        auto array = OrderedJson::array();
        for (const auto& element : value) array.push_back(ToJsonValue(element));
        return array;
    } else {
        return OrderedJson(value);
    }
}

/// The JSON object of the fields that `list(record, visit)` names, in its order.
template <class Record, class List>
eng::json::OrderedJson WriteFields(const Record& record, List&& list) {
    auto j = eng::json::OrderedJson::object();
    list(record, [&j](std::string_view key, const auto& value, const auto&... how) {
        static_assert(sizeof...(how) <= 1, "a field takes at most one check or codec");
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr ((detail::WritesWith<T, std::remove_cvref_t<decltype(how)>> || ...))
            j[std::string(key)] = (how.Write(value), ...);
        else
            j[std::string(key)] = ToJsonValue(value);
    });
    return j;
}

/// Reads the fields that `list(record, visit)` names from the JSON object `j`.
template <class J, class Record, class List>
void ReadFields(const J& j, Record& record, List&& list) {
    list(record, [&j](std::string_view key, auto& value, const auto&... how) {
        static_assert(sizeof...(how) <= 1, "a field takes at most one check or codec");
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr ((detail::WritesWith<T, std::remove_cvref_t<decltype(how)>> || ...))
            (how.Read(j, key, value), ...);
        else
            eng::json::Read(j, key, value, how...);
    });
}

/// The same for a record with its own `Fields`.
template <class Record>
eng::json::OrderedJson WriteFields(const Record& record) {
    return WriteFields(record, [](auto& self, auto&& field) { Record::Fields(self, field); });
}
template <class J, class Record>
void ReadFields(const J& j, Record& record) {
    ReadFields(j, record, [](auto& self, auto&& field) { Record::Fields(self, field); });
}

/// The largest magnitude a number of a run save may have. No Vigrun comes near it, and sums
/// of such numbers over the Grusk's items and skills still fit an int.
inline constexpr double kSavedNumberLimit = 1e7;

/// True when every number in `j` (nested objects and arrays included) lies within
/// +-`limit`: what a reader checks before it computes with the values of a damaged file.
template <class J>
bool NumbersWithin(const J& j, double limit = kSavedNumberLimit) {
    if (j.is_number()) {
        const double v = j.template get<double>();
        return v >= -limit && v <= limit;
    }
    if (j.is_object() || j.is_array()) {
        for (const auto& element : j)
            if (!NumbersWithin(element, limit)) return false;
    }
    return true;
}

}  // namespace grusk::saved
