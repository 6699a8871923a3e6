/*
 * Holds the language table and answers two questions: which row a code selects, and which code a
 * device's locale starts in. FindLanguage compares codes exactly, while DefaultLanguageForLocale
 * lowercases the parts of a locale before matching. Each code the latter returns is one that
 * FindLanguage accepts.
 */
#include "shell/i18n/Languages.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace grusk {

namespace {

// The order here differs from LanguageSlot's, so take a row's cache slot from its slot field, not
// from its index. One row too few would still compile and leave an empty row at the end.
constexpr std::array<LanguageRow, kLanguageCount> kRows{{
    {"de", "", LanguageSlot::de, "de", "PluralDefault", "", "en-US"},
    {"vi", "", LanguageSlot::vi, "vi", "PluralDefault", "vietnamese", "en-US"},
    {"en", "", LanguageSlot::en, "en", "PluralDefault", "", "en-US"},
    {"cs", "", LanguageSlot::cs, "cs", "PluralCzech", "", "en-US"},
    {"fr", "", LanguageSlot::fr, "fr", "PluralFrench", "", "en-US"},
    {"es", "", LanguageSlot::es, "es", "PluralDefault", "", "en-US"},
    {"pt-PT", "pt", LanguageSlot::pt_PT, "pt-PT", "PluralDefault", "", "en-US"},
    {"pt-BR", "", LanguageSlot::pt_BR, "pt-BR", "PluralDefault", "", "en-US"},
    {"ru", "", LanguageSlot::ru, "ru", "PluralRussian", "", "en-US"},
    {"it", "", LanguageSlot::it, "it", "PluralDefault", "", "en-US"},
    {"zh-TW", "", LanguageSlot::zh_TW, "zh-TW", "PluralChinese", "chinese_traditional", "en-US"},
    {"zh-CN", "", LanguageSlot::zh_CN, "zh-CN", "PluralChinese", "chinese_simplified", "en-US"},
    {"ko", "", LanguageSlot::ko, "ko", "PluralDefault", "korean", "en-US"},
    {"hu", "", LanguageSlot::hu, "hu", "PluralHungarian", "", "en-US"},
    {"ja", "", LanguageSlot::ja, "ja", "PluralJapanese", "japanese", "en-US"},
    {"tr", "", LanguageSlot::tr, "tr", "PluralDefault", "polish", "tr-TR"},
    {"pl", "", LanguageSlot::pl, "pl", "PluralPolish", "polish", "en-US"},
}};

std::string LowerCase(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative char values, hence the cast through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<LanguageRow> FindLanguage(std::string_view code) {
    // The alias needs its empty check: without it an empty code would match the first row, "de",
    // whose alias is empty.
    for (const auto& row : kRows)
        if (row.code == code || (!row.alias.empty() && row.alias == code)) return row;
    return std::nullopt;
}

const std::array<LanguageRow, kLanguageCount>& LanguageRows() {
    return kRows;
}

std::string_view DefaultLanguageForLocale(std::string_view locale) {
    // Drop an encoding or modifier ("de_DE.UTF-8", "sr@latin"), then split at - and _.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets even an empty locale yield one empty part, so parts.begin() + 1 below stays
    // valid. "de_DE.UTF-8" is cut to "de_DE" and gives "de", "de"; "zh-Hans-CN" gives "zh",
    // "hans", "cn".
    while (start <= locale.size()) {
        size_t end = locale.find_first_of("-_", start);
        if (end == std::string_view::npos) end = locale.size();
        parts.push_back(LowerCase(locale.substr(start, end - start)));
        start = end + 1;
    }
    const std::string lang = parts.empty() ? "" : parts[0];
    // Skips the language itself and finds a script or region at any later position.
    auto has = [&](std::string_view p) {
        return std::find(parts.begin() + 1, parts.end(), p) != parts.end();
    };
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kPlain{
        {{"cs", "cs"},
         {"fr", "fr"},
         {"de", "de"},
         {"hu", "hu"},
         {"it", "it"},
         {"ko", "ko"},
         {"pl", "pl"},
         {"ru", "ru"},
         {"es", "es"},
         {"tr", "tr"},
         {"vi", "vi"}}};
    for (auto [l, code] : kPlain)
        if (lang == l) return code;
    if (lang == "pt") return has("br") ? "pt-BR" : "pt-PT";
    // Simplified Chinese by script or by the regions that write it; Traditional Chinese and
    // Chinese without either start in English.
    if (lang == "zh" && !has("hant") && (has("hans") || has("cn") || has("sg"))) return "zh-CN";
    // Reached by languages outside the table and by Chinese such as "zh-Hant-CN", where "hant"
    // outweighs the region.
    return "en";
}

}  // namespace grusk
