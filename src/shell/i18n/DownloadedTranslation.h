// The check a downloaded (or cached) translation passes before any of it is shown. A
// download comes from outside, so it never replaces a language whole: each field it gives is
// checked against the schema on its own, and only the fields that pass take the place of the
// shipped ones. A field that is missing, of the wrong kind, a text whose placeholders do not
// match what its callers fill, a plural record without its general form or an empty list is
// kept out, and the shipped text stays. A record larger than the cap is not read at all.
//
// CheckDownloadedTranslation is a plain function of bytes and schema with no side effects
// (no log, no globals), so it can be fed anything.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/i18n/Translation.h"
#include "shell/i18n/TranslationSchema.h"

namespace grusk {

/// The largest downloaded translation read; a whole translation of the game is well below.
inline constexpr size_t kMaxDownloadedTranslationBytes = 4u * 1024u * 1024u;

struct DownloadedTranslationCheck {
    /// False when the bytes are over the cap or not a JSON object; nothing is kept then.
    bool readable = false;
    /// The fields that passed, by name, each of its field's kind.
    std::map<std::string, Translation::Value, std::less<>> kept;
    /// "<field>: <why>" for every field kept out, in file order.
    std::vector<std::string> refused;
    /// Keys the schema does not know (a newer release's fields), ignored.
    std::vector<std::string> unknown;
    /// Why the whole record was not read, when it was not.
    std::string error;
};

/// Checks `bytes`, one translation's JSON, against `schema` and returns what may be used.
DownloadedTranslationCheck CheckDownloadedTranslation(std::string_view bytes,
                                                      const TranslationSchema& schema);

/// The one log line a check deserves: empty when everything was kept.
std::string DescribeDownloadedTranslationCheck(const DownloadedTranslationCheck& check,
                                               std::string_view source);

}  // namespace grusk
