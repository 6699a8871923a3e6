// The game's own texts as a start reads them: the language schema and the English texts,
// read and parsed once. The start checks them before anything is shown (without them every
// label would read as an error), and the localisation takes the same parsed records instead
// of reading the two largest files of a start a second time. The game puts them among its
// world's services; the i18n template hands them to the localisation it makes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/i18n/Translation.h"
#include "shell/i18n/TranslationSchema.h"

namespace grusk {

struct ShippedTexts {
    std::shared_ptr<const TranslationSchema> schema;
    /// Parsed with `schema`; null when it could not be.
    std::shared_ptr<const Translation> english;
    /// What the English file's parse found wrong, told by the localisation when it takes it.
    std::vector<std::string> englishProblems;
    /// Why the game's own texts cannot be shown, naming the file; empty when they can.
    std::string problem;
};

/// Reads and parses "Languages/schema" and "Languages/lang_en" through `readResource`. Safe
/// to run on a thread of its own: it touches nothing but what it is given and the log.
ShippedTexts ReadShippedTexts(
    const std::function<std::optional<std::string>(const std::string&)>& readResource);

}  // namespace grusk
