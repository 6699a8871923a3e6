// The translation cache's content and the game service's update list, as plain data: its
// reader and writer (the file "translations.json" and the downloaded list share them) and
// the completeness rule of the language screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grusk {

/// One language's entry of the cache and of the service's update list.
struct TranslationUpdate {
    std::string code;
    std::int64_t timestamp = 0;
    int percentage = 0;
    /// The language's whole translation JSON as one text; empty until downloaded.
    std::string translation;
};

/// The cache's whole content, and the shape of the service's update list.
struct TranslationStorage {
    std::optional<std::string> release;
    std::optional<std::vector<TranslationUpdate>> translations;

    /// The first entry with that code, or null.
    TranslationUpdate* Find(const std::string& code);
    const TranslationUpdate* Find(const std::string& code) const;
};

/// Reads a storage or update list; none for text that is no JSON object. Entries that are
/// not objects, and fields of the wrong kind, are skipped.
std::optional<TranslationStorage> ParseTranslationStorage(std::string_view text);
std::string TranslationStorageToJson(const TranslationStorage& storage);

/// The completeness shown for a language: 100 for "en" and "de", else the entry's, -1 for
/// none.
int PercentageOfTranslation(const TranslationStorage& storage, const std::string& code);

}  // namespace grusk
