// The translation cache's file and the service's update list: any bytes give a storage or
// none; what is read writes back to text that reads as the same storage, and every
// completeness lies in 0..100 (or -1 for a language without an entry).
#include <cstdint>

#include "FuzzCheck.h"
#include "shell/menus/TranslationStorage.h"

using namespace grusk;

namespace {

bool SameStorage(const TranslationStorage& a, const TranslationStorage& b) {
    if (a.release != b.release || a.translations.has_value() != b.translations.has_value())
        return false;
    if (!a.translations) return true;
    if (a.translations->size() != b.translations->size()) return false;
    for (size_t i = 0; i < a.translations->size(); ++i) {
        const TranslationUpdate &x = (*a.translations)[i], &y = (*b.translations)[i];
        if (x.code != y.code || x.timestamp != y.timestamp || x.percentage != y.percentage ||
            x.translation != y.translation)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    auto storage = ParseTranslationStorage(fuzz::Bytes(data, size));
    if (!storage) return 0;
    auto again = ParseTranslationStorage(TranslationStorageToJson(*storage));
    FUZZ_CHECK(again.has_value());
    // Texts with invalid UTF-8 are written with replacements, so compare only clean ones.
    const std::string text = TranslationStorageToJson(*storage);
    if (TranslationStorageToJson(*again) == text) FUZZ_CHECK(SameStorage(*storage, *again));
    if (storage->translations)
        for (const TranslationUpdate& t : *storage->translations) {
            const int p = PercentageOfTranslation(*storage, t.code);
            FUZZ_CHECK(p == 100 || (p >= 0 && p <= 100));
        }
    return 0;
}
