// The cache of newer translations. At each start it asks the game service which languages
// have newer translations for this release; the selected language's newer text is
// downloaded when it is (or becomes) selected, kept in "translations.json" in the write
// root (written atomically) and used in place of the shipped resource.
//
// Downloads come from outside: each is size-capped, and the localisation checks every field
// against the schema before it is shown (a field that fails keeps its shipped text). The
// cache only ever writes its own file, never a shipped one. Without a service address
// (offline) nothing is sent and the shipped languages are used.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "shell/i18n/TranslationDownloads.h"
#include "shell/menus/TranslationStorage.h"

namespace eng {
struct HttpResponse;
class World;
}  // namespace eng

namespace grusk {

class i18n;

class LanguageStorage final : public eng::Component, public TranslationDownloads {
  public:
    static constexpr const char* kTag = "LanguageStorage";
    static constexpr const char* kFile = "translations.json";
    /// The largest update list read (it may carry whole translations).
    static constexpr size_t kMaxUpdateListBytes = 16u * 1024u * 1024u;

    TranslationStorage storage;
    /// The game service's base address (ending in "/"); empty: offline, nothing is sent.
    std::string baseAddress;
    /// Certificate authorities to trust instead of the system's (tests only).
    std::string caFile;
    /// The release the update list is asked for (the application's version text).
    std::string release;
    int project = 0;

    bool HasStoredTranslation(const std::string& code) override;
    std::string GetDownloadedTranslationFor(const std::string& code) override;
    int GetPercentageOfTranslation(const std::string& code) const {
        return PercentageOfTranslation(storage, code);
    }
    std::int64_t LastCheckForTranslation(const std::string& code) const;

    eng::Routine CheckForNewTranslations(std::string release);
    eng::Routine DownloadTranslationFor(std::string code);
    void IntegrateTranslations(TranslationStorage store);
    void ClearOldTranslations(const std::string& release);
    void Save();

    /// Requests sent so far (tests).
    int requestsSent() const { return requestsSent_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    i18n* Localisation() const;
    bool Online() const { return !baseAddress.empty(); }
    std::string ReleaseUrl(const std::string& rel) const;
    /// Starts a GET of at most `maxBytes`; none when offline. The reply lands in the holder.
    std::shared_ptr<std::optional<eng::HttpResponse>> Send(const std::string& url, size_t maxBytes);
    int requestsSent_ = 0;
    bool duplicate_ = false;
};

/// Registers the "LanguageStorage" template: the cache with the service address of the
/// world's preferences and this build's release.
void RegisterLanguageStorageTemplate(eng::World& world);

}  // namespace grusk
