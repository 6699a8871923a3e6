// The JSON field readers every reply reader shares (not for use outside online/). Each
// getter leaves `out` alone when the key is absent or null, and answers false when the key
// holds a value of another type or out of the field's range.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/ServiceReplies.h"

namespace grusk::online::fields {

using J = nlohmann::json;

/// One JSON number as an integer of the field's type; false for another type or range.
template <class Int>
bool AsInt(const J& v, Int& out) {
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
    return false;
}

template <class Int>
bool GetInt(const J& o, const char* key, Int& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    return AsInt(*it, out);
}

inline bool GetBool(const J& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return true;
    }
    int asNumber = 0;  // the service writes flags as 0 and 1 as often as true and false
    if (!GetInt(o, key, asNumber)) return false;
    out = asNumber != 0;
    return true;
}

inline bool GetText(const J& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

inline bool GetOptionalText(const J& o, const char* key, std::optional<std::string>& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

inline bool GetAvatar(const J& o, const char* key, Avatar& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    Avatar a;
    if (!GetInt(*it, "project", a.project) || !GetText(*it, "filename", a.filename)) return false;
    if (!IsValidAvatarName(a.filename)) a.filename.clear();  // counts as no avatar
    out = std::move(a);
    return true;
}

/// A list of records; a null element is an empty place and is skipped.
template <class T, class ReadOne>
bool GetList(const J& o, const char* key, std::vector<T>& out, ReadOne readOne) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    std::vector<T> list;
    list.reserve(it->size());
    for (const J& element : *it) {
        if (element.is_null()) continue;
        if (!element.is_object()) return false;
        T item;
        if (!readOne(element, item)) return false;
        list.push_back(std::move(item));
    }
    out = std::move(list);
    return true;
}

/// One nested record; absent or null leaves `out` empty.
template <class T, class ReadOne>
bool GetRecord(const J& o, const char* key, std::optional<T>& out, ReadOne readOne) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    T item;
    if (!readOne(*it, item)) return false;
    out = std::move(item);
    return true;
}

template <class Int>
bool GetIntList(const J& o, const char* key, std::vector<Int>& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    std::vector<Int> list(it->size());
    for (size_t i = 0; i < list.size(); ++i)
        if (!AsInt((*it)[i], list[i])) return false;
    out = std::move(list);
    return true;
}

inline std::optional<J> ParseObject(std::string_view body) {
    if (body.empty()) return std::nullopt;
    J value = J::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

/// The result fields; `result` must be present: a reply without it says nothing about
/// success.
inline bool ReadBase(const J& o, Result& r) {
    auto it = o.find("result");
    if (it == o.end() || !it->is_number_integer()) return false;
    return GetInt(o, "result", r.result) && GetText(o, "message", r.message) &&
           GetInt(o, "timestamp", r.timestamp);
}

/// The result fields of a record nested in a list, where the service may leave them out.
inline bool ReadOptionalBase(const J& o, Result& r) {
    return GetInt(o, "result", r.result) && GetText(o, "message", r.message) &&
           GetInt(o, "timestamp", r.timestamp);
}

inline bool ReadUserFields(const J& o, UserResult& r) {
    return GetText(o, "name", r.name) && GetInt(o, "id", r.id) &&
           GetAvatar(o, "avatar", r.avatar) && GetInt(o, "elo", r.elo) &&
           GetInt(o, "linked", r.linked);
}

/// A whole reply: a JSON object with its result, then the record's own fields.
template <class Record, class Extra>
std::optional<Record> Read(std::string_view body, Extra extra) {
    auto o = ParseObject(body);
    if (!o) return std::nullopt;
    Record r;
    if (!ReadBase(*o, r) || !extra(*o, r)) return std::nullopt;
    return r;
}

}  // namespace grusk::online::fields
