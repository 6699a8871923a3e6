// The download cache of newer translations, as the language switch sees it. The cache may
// start a download when asked and, once it arrives, switch to the selected language again.
#pragma once

#include <string>

namespace grusk {

class TranslationDownloads {
  public:
    virtual ~TranslationDownloads() = default;
    /// True when a downloaded translation of that language is stored.
    virtual bool HasStoredTranslation(const std::string& code) = 0;
    /// The stored translation's JSON text.
    virtual std::string GetDownloadedTranslationFor(const std::string& code) = 0;
};

}  // namespace grusk
