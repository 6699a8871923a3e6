// The game's languages: for each code the slot of its cached translation, the code of its
// file and download, its plural rules, its font style and its number culture. Only codes of
// this table ever name a file, so a code from outside (a preference, a download) cannot
// reach a path.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace grusk {

/// Slots of the translation cache, in the order the game lists its languages.
enum class LanguageSlot {
    en,
    de,
    it,
    fr,
    es,
    pt_PT,
    pt_BR,
    ru,
    cs,
    pl,
    hu,
    ja,
    tr,
    vi,
    ko,
    zh_TW,
    zh_CN
};
inline constexpr size_t kLanguageCount = 17;

struct LanguageRow {
    std::string_view code;
    std::string_view alias;  ///< a second code that selects the same row ("pt"), or empty
    LanguageSlot slot;
    std::string_view fileCode;  ///< resource "Languages/lang_<fileCode>" and the download code
    std::string_view pluralRules;
    std::string_view fontStyle;  ///< empty: the western set stays
    std::string_view culture;    ///< number culture after the switch
};

/// The row that `code` selects (rows are tried in the switch's order), or none.
std::optional<LanguageRow> FindLanguage(std::string_view code);
/// Every row, in the order the switch tries them.
const std::array<LanguageRow, kLanguageCount>& LanguageRows();

/// The language code a device starts in, from its locale ("pt-BR", "de_DE.UTF-8",
/// "zh-Hans-CN", ...): the game's own languages where it has them, else "en".
std::string_view DefaultLanguageForLocale(std::string_view locale);

}  // namespace grusk
