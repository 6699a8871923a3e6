/*
 * Loads the schema and then the English texts, stopping at the first step that fails with the
 * reason in `problem`. The order matters, because the English file can only be parsed against a
 * finished schema.
 */
#include "shell/i18n/ShippedTexts.h"

namespace grusk {

ShippedTexts ReadShippedTexts(
    const std::function<std::optional<std::string>(const std::string&)>& readResource) {
    auto read = [&](const char* name) {
        // An empty `readResource` counts as a missing file, since calling an empty std::function
        // would throw.
        return readResource ? readResource(name) : std::optional<std::string>();
    };
    ShippedTexts texts;
    const auto schemaText = read("Languages/schema");
    if (!schemaText) {
        texts.problem = "the language schema Languages/schema.json is missing";
        return texts;
    }
    std::string error;
    texts.schema = TranslationSchema::Parse(*schemaText, error);
    if (!texts.schema) {
        texts.problem = "the language schema Languages/schema.json is damaged (" + error + ")";
        return texts;
    }
    const auto english = read("Languages/lang_en");
    if (!english) {
        texts.problem = "the English texts Languages/lang_en.json are missing";
        return texts;
    }
    // Faults in single fields go to `englishProblems` and leave `problem` empty.
    texts.english =
        Translation::Parse(texts.schema, *english, "Languages/lang_en", texts.englishProblems);
    if (!texts.english)
        texts.problem = "the English texts Languages/lang_en.json are damaged (no JSON object)";
    return texts;
}

}  // namespace grusk
