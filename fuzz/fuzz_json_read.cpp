// The JSON helpers of saved records and server replies, which read only the keys that are
// present: parsing never throws; a key that is absent or of the wrong kind (or out of the
// field's range, or refused by its check) leaves the field as it was; a value that is taken
// writes back to JSON that reads back to the same field.
#include <cmath>
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/core/Json.h"

namespace J = eng::json;

namespace {

enum class Kind { A, B, C };

struct Inner {
    int n = 5;
    std::string s = "kept";
    template <class T>
    void ReadJson(const T& j) {
        J::Read(j, "n", n);
        J::Read(j, "s", s);
    }
    bool operator==(const Inner&) const = default;
};

J::Json ToJson(const Inner& r) {
    return {{"n", r.n}, {"s", r.s}};
}

// Reads `key` into a field that starts at `start`, and checks the helpers' promises.
template <class T, class Valid>
void ReadOne(const J::Json& doc, const char* key, const T& start, Valid&& valid) {
    T field = start;
    const bool taken = J::Read(doc, key, field, valid);
    if (!taken) {
        FUZZ_CHECK(field == start);
        return;
    }
    FUZZ_CHECK(valid(field));
    // What was taken writes back and reads back the same.
    J::Json again = J::Json::object();
    if constexpr (std::is_same_v<T, Inner>)
        again[key] = ToJson(field);
    else if constexpr (std::is_enum_v<T>)
        again[key] = static_cast<int>(field);
    else if constexpr (std::is_same_v<T, float>)
        again[key] = J::FromFloat(field);
    else
        again[key] = field;
    auto reparsed = J::Parse(J::Dump(again));
    FUZZ_CHECK(reparsed);
    T back = start;
    FUZZ_CHECK(J::Read(*reparsed, key, back));
    if constexpr (std::is_floating_point_v<T>)
        FUZZ_CHECK(back == field || (std::isnan(back) && std::isnan(field)));
    else
        FUZZ_CHECK(back == field);
}

template <class T>
void ReadOne(const J::Json& doc, const char* key, const T& start) {
    ReadOne(doc, key, start, [](const T&) { return true; });
}

template <class Doc>
void ReadAll(const Doc& doc) {
    bool flag = true;
    int i = -7;
    J::Read(doc, "b", flag);
    J::Read(doc, "i", i);
    std::vector<std::string> list{"x"};
    J::Read(doc, "vs", list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    std::string_view text = fuzz::Bytes(data, size);
    auto doc = J::Parse(text);
    auto ordered = J::Parse<J::OrderedJson>(text);
    FUZZ_CHECK(doc.has_value() == ordered.has_value());
    if (!doc) return 0;
    // Any parsed value dumps (invalid UTF-8 in strings is replaced, never thrown).
    (void)J::Dump(*doc);
    (void)J::Dump(*ordered, 2);
    ReadAll(*ordered);
    // Keys of every kind a saved record holds, each read from the top level and, as a
    // nested record would be, from the member "r".
    for (const J::Json* j :
         {&*doc, doc->is_object() && doc->contains("r") ? &(*doc)["r"] : &*doc}) {
        ReadOne(*j, "b", true);
        ReadOne(*j, "i", -7);
        ReadOne(*j, "i", int8_t{3});
        ReadOne(*j, "u", 9u);
        ReadOne(*j, "l", int64_t{-1});
        ReadOne(*j, "f", 0.5f);
        ReadOne(*j, "d", 0.25);
        ReadOne(*j, "s", std::string("kept"));
        ReadOne(*j, "e", Kind::B, [](Kind k) { return k >= Kind::A && k <= Kind::C; });
        ReadOne(*j, "vi", std::vector<int>{1, 2});
        ReadOne(*j, "vs", std::vector<std::string>{"x"});
        ReadOne(*j, "vv", std::vector<std::vector<int>>{{1}});
        ReadOne(*j, "r", Inner{});
        ReadOne(*j, "n", 4, [](int n) { return n >= 1 && n <= 6; });
    }
    return 0;
}
