/*
 * Turns JSON text into the plain structs and back, and looks entries up by language code. Reading
 * is lenient: a missing or mistyped field keeps its default, and only text that is no JSON object
 * fails as a whole. An absent release or list stays absent when written again, so an absent list
 * and an empty one remain distinct.
 */
#include "shell/menus/TranslationStorage.h"

#include <algorithm>

#include "engine/core/Json.h"

namespace grusk {

TranslationUpdate* TranslationStorage::Find(const std::string& code) {
    if (!translations) return nullptr;
    for (TranslationUpdate& t : *translations)
        if (t.code == code) return &t;
    return nullptr;
}

const TranslationUpdate* TranslationStorage::Find(const std::string& code) const {
    // Casting const away is sound because the other overload changes nothing, and the result is
    // handed out as const again.
    return const_cast<TranslationStorage*>(this)->Find(code);
}

std::optional<TranslationStorage> ParseTranslationStorage(std::string_view text) {
    auto json = eng::json::Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    TranslationStorage out;
    if (auto it = json->find("release"); it != json->end() && it->is_string())
        out.release = it->get<std::string>();
    if (auto it = json->find("translations"); it != json->end() && it->is_array()) {
        // Created before the loop, so an empty array gives an empty list instead of none.
        out.translations.emplace();
        for (const auto& e : *it) {
            if (!e.is_object()) continue;
            TranslationUpdate u;
            if (auto f = e.find("code"); f != e.end() && f->is_string())
                u.code = f->get<std::string>();
            if (auto f = e.find("timestamp"); f != e.end() && f->is_number_integer())
                u.timestamp = f->get<std::int64_t>();
            // Clamped while still 64 bits wide, so a huge number becomes 100 instead of wrapping
            // in the narrowing to int. A fraction such as 87.5 is no integer and leaves 0.
            if (auto f = e.find("percentage"); f != e.end() && f->is_number_integer())
                u.percentage =
                    static_cast<int>(std::clamp<std::int64_t>(f->get<std::int64_t>(), 0, 100));
            if (auto f = e.find("translation"); f != e.end() && f->is_string())
                u.translation = f->get<std::string>();
            // An object without a usable code is kept too, under an empty code.
            out.translations->push_back(std::move(u));
        }
    }
    return out;
}

std::string TranslationStorageToJson(const TranslationStorage& storage) {
    eng::json::OrderedJson j = eng::json::OrderedJson::object();
    if (storage.release) j["release"] = *storage.release;
    if (storage.translations) {
        j["translations"] = eng::json::OrderedJson::array();
        for (const TranslationUpdate& t : *storage.translations) {
            eng::json::OrderedJson e;
            e["code"] = t.code;
            e["timestamp"] = t.timestamp;
            e["percentage"] = t.percentage;
            e["translation"] = t.translation;
            j["translations"].push_back(std::move(e));
        }
    }
    return eng::json::Dump(j);
}

int PercentageOfTranslation(const TranslationStorage& storage, const std::string& code) {
    // Decided before the lookup, so a stored entry for these two cannot lower the figure.
    if (code == "en" || code == "de") return 100;
    const TranslationUpdate* t = storage.Find(code);
    // -1 tells a language without an entry from one whose entry stands at 0.
    return t ? t->percentage : -1;
}

}  // namespace grusk
