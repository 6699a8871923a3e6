/*
 * Keeps translations newer than the shipped ones and hands them to the localisation. Awake loads
 * the stored file and attaches the cache to i18n; Start then asks the service for the update list,
 * which replaces or is merged into `storage`. An entry with an empty text means that a newer
 * translation is known but not fetched, and asking for it through HasStoredTranslation starts the
 * download. When that download ends, the text is stored, the language is switched again if it is
 * still selected, and the file is saved. Both routines wait on a reply holder that Send shares
 * with the HTTP callback.
 */
#include "shell/menus/LanguageStorage.h"

#include <memory>

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "online/QuarnellGamesService.h"
#include "shell/i18n/DownloadedTranslation.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

// A language code as the language switch knows them ("de", "pt-PT", "zh-CN"): it goes into
// a request's path, so nothing else is ever sent.
bool IsLanguageCode(const std::string& code) {
    // Only letters and hyphens pass, at most eight of them: "zh-CN" is accepted, "de/x" is not.
    if (code.empty() || code.size() > 8) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    return true;
}

// The release goes into the path too: the application's version text, digits and dots.
bool IsReleaseText(const std::string& release) {
    // Letters, hyphens and underscores pass as well as digits and dots, so "1.2.0-beta" is
    // accepted while "1/2" or an empty text is refused.
    if (release.empty() || release.size() > 32) return false;
    for (char c : release)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace

// --- the cache -------------------------------------------------------------------------------

i18n* LanguageStorage::Localisation() const {
    return world().TryGet<i18n>();
}

void LanguageStorage::Awake() {
    if (world().TryGet<LanguageStorage>()) {
        // Another cache is already registered. The flag is set before the object is destroyed,
        // because Start and OnDestroy read it to leave the first cache's registration and its link
        // to i18n alone.
        duplicate_ = true;
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(gameObject());
    // Registered only after the duplicate check above, which would otherwise find this very
    // object.
    world().ProvideRef<LanguageStorage>(*this);
    if (auto* files = world().TryGet<eng::FileSystem>()) {
        if (auto text = files->Read(kFile)) {
            // A missing file is normal and passes silently; an unreadable one is logged, and
            // `storage` keeps its initial state.
            if (auto parsed = ParseTranslationStorage(*text))
                storage = std::move(*parsed);
            else
                eng::Log::Warn(std::string("LanguageStorage: ") + kFile +
                               " cannot be read; the shipped translations are used");
        }
    }
    if (i18n* tr = Localisation()) {
        tr->SetDownloadCache(this);
        // The language was switched before the cache existed: take a stored newer text now.
        const std::string code = tr->GetCurrentLanguage();
        if (const TranslationUpdate* t = storage.Find(code); t && !t->translation.empty())
            tr->SwitchLanguage(code);
    }
}

void LanguageStorage::Start() {
    if (duplicate_) return;
    // `release` is read here, so it must be set before Start runs; the template does this while
    // the object is still inactive.
    StartRoutine(CheckForNewTranslations(release));
}

void LanguageStorage::OnDestroy() {
    if (duplicate_) return;
    // Withdraws only its own registration, then detaches from i18n, which would otherwise keep a
    // pointer to a destroyed cache.
    if (world().TryGet<LanguageStorage>() == this) world().Withdraw<LanguageStorage>();
    if (i18n* tr = Localisation()) tr->SetDownloadCache(nullptr);
}

// This query can start a download. No entry gives false, an entry with text gives true, and an
// entry without text gives false but starts fetching it; DownloadTranslationFor then switches the
// language itself if it is still the selected one.
bool LanguageStorage::HasStoredTranslation(const std::string& code) {
    TranslationUpdate* t = storage.Find(code);
    if (!t) return false;
    if (!t->translation.empty()) return true;
    StartRoutine(DownloadTranslationFor(code));
    return false;
}

std::string LanguageStorage::GetDownloadedTranslationFor(const std::string& code) {
    const TranslationUpdate* t = storage.Find(code);
    return t ? t->translation : std::string();
}

std::int64_t LanguageStorage::LastCheckForTranslation(const std::string& code) const {
    const TranslationUpdate* t = storage.Find(code);
    // 0 stands for a language with no entry.
    return t ? t->timestamp : 0;
}

std::string LanguageStorage::ReleaseUrl(const std::string& rel) const {
    // Project 7 and release "1.2.0" give "translations/game/7/release/1.2.0/" after the base
    // address. The base must end in a slash, and callers append the file name.
    return baseAddress + "translations/game/" + std::to_string(project) + "/release/" + rel + "/";
}

std::shared_ptr<std::optional<eng::HttpResponse>> LanguageStorage::Send(const std::string& url,
                                                                        size_t maxBytes) {
    // Null means that nothing was sent, so callers must end there instead of waiting for a reply.
    auto* http = world().TryGet<eng::HttpClient>();
    if (!Online() || !http) return nullptr;
    // The callback holds its own share of the holder, so a reply that comes after the waiting
    // routine has ended still has a valid place to land.
    auto reply = std::make_shared<std::optional<eng::HttpResponse>>();
    eng::HttpOptions options;
    options.caFile = caFile;
    options.maxBodyBytes = maxBytes;
    ++requestsSent_;
    http->Get(
        url, [reply](const eng::HttpResponse& r) { *reply = r; }, options);
    return reply;
}

eng::Routine LanguageStorage::CheckForNewTranslations(std::string rel) {
    if (!IsReleaseText(rel)) co_return;
    const std::string url = ReleaseUrl(rel) + "updates.json";
    auto reply = Send(url, kMaxUpdateListBytes);
    if (!reply) co_return;
    // A named awaiter: a temporary one in the co_await expression is destroyed twice.
    eng::WaitUntil arrived{[reply] { return reply->has_value(); }};
    co_await arrived;
    // This reference points into the holder, which `reply` keeps alive until the routine ends.
    const eng::HttpResponse& r = **reply;
    if (!r.ok()) {
        // A 404 is taken to mean that the service has nothing for this release, so texts stored
        // for another release are dropped. Other failures, such as a lost connection, leave the
        // stored texts as they are.
        if (r.connected() && r.status == 404)
            ClearOldTranslations(rel);
        else
            eng::Log::Error("Failed to download translations from url: " + url + ", result: " +
                            (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
        co_return;
    }
    if (r.body.empty()) {
        eng::Log::Info("Got an empty result");
        co_return;
    }
    auto downloaded = ParseTranslationStorage(r.body);
    if (!downloaded) {
        eng::Log::Error("Failed to download translations from url: " + url +
                        ", result: the update list cannot be read");
        co_return;
    }
    // Merging is only for a non-empty list of the same release, where texts already downloaded can
    // stay. With "1.1" stored and "1.2" running, the new list replaces everything.
    if (storage.translations && !storage.translations->empty() && storage.release == rel) {
        IntegrateTranslations(std::move(*downloaded));
        co_return;
    }
    storage = std::move(*downloaded);
    if (i18n* tr = Localisation()) {
        const std::string code = tr->GetCurrentLanguage();
        // Either the list brought the text along and the switch happens now, or the call starts
        // the download, which switches when it is done.
        if (HasStoredTranslation(code)) tr->SwitchLanguage(code);
    }
}

void LanguageStorage::IntegrateTranslations(TranslationStorage store) {
    eng::Log::Info("Integrating new translations");
    if (!storage.translations) {
        storage = std::move(store);
        return;
    }
    // Nothing came in, so the stored list stays.
    if (!store.translations) return;
    const i18n* tr = Localisation();
    const std::string selected = tr ? tr->GetCurrentLanguage() : std::string();
    for (TranslationUpdate& entry : *store.translations) {
        // Looked up anew in each round, since push_back below can move the entries and make
        // earlier pointers invalid.
        TranslationUpdate* current = storage.Find(entry.code);
        if (!current) {
            storage.translations->push_back(std::move(entry));
            continue;
        }
        // Equal times keep the stored text: with 200 stored, an incoming 150 or 200 is skipped and
        // 300 is taken.
        if (current->timestamp >= entry.timestamp) continue;
        // The incoming text may be empty. The outdated one is then dropped, and the next
        // HasStoredTranslation for this code downloads the new one.
        current->translation = std::move(entry.translation);
        current->timestamp = entry.timestamp;
        if (entry.code == selected) {
            eng::Log::Info("The new translation for " + entry.code +
                           " is currently selected, update it");
            StartRoutine(DownloadTranslationFor(selected));
        }
    }
}

void LanguageStorage::ClearOldTranslations(const std::string& rel) {
    // Clears only when the stored release is known and differs from `rel`; the file is then
    // rewritten with the new release and an empty list.
    if (!storage.release || storage.release->empty() || *storage.release == rel) return;
    storage.release = rel;
    storage.translations.emplace();
    Save();
}

// The code is taken by value because the routine uses it after the wait, when the caller's string
// may be gone.
eng::Routine LanguageStorage::DownloadTranslationFor(std::string code) {
    if (!IsLanguageCode(code) || !IsReleaseText(release)) co_return;
    const std::string url = ReleaseUrl(release) + "lang_" + code + ".json";
    auto reply = Send(url, kMaxDownloadedTranslationBytes);
    if (!reply) co_return;
    eng::Log::Info("Downloading translation from " + url);
    eng::WaitUntil arrived{[reply] { return reply->has_value(); }};
    co_await arrived;
    const eng::HttpResponse& r = **reply;
    if (!r.ok()) {
        eng::Log::Error("Failed to retrieve new translation for code " + code + ": " +
                        (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
        co_return;
    }
    if (r.body.empty()) co_return;
    // A body that is no JSON object at all is not kept: the entry stays empty, so the next
    // selection tries again. Field by field checks happen when the language is switched.
    auto parsed = eng::json::Parse(r.body);
    if (!parsed || !parsed->is_object()) {
        eng::Log::Error("Failed to retrieve new translation for code " + code +
                        ": the translation cannot be read");
        co_return;
    }
    // The entry is searched for again after the wait, as the list may have been replaced or its
    // entries moved meanwhile; if it is gone, the text is dropped. The text goes in before the
    // switch, so that HasStoredTranslation finds it and does not start another download.
    if (TranslationUpdate* t = storage.Find(code)) t->translation = r.body;
    if (i18n* tr = Localisation(); tr && tr->GetCurrentLanguage() == code) tr->SwitchLanguage(code);
    Save();
}

void LanguageStorage::Save() {
    auto* files = world().TryGet<eng::FileSystem>();
    // Without a file system the cache works in memory only and lasts for this run.
    if (!files) return;
    if (auto result = files->Write(kFile, TranslationStorageToJson(storage)); !result)
        eng::Log::Error(std::string("LanguageStorage: ") + kFile +
                        " was not written: " + result.error);
}

void RegisterLanguageStorageTemplate(eng::World& world) {
    // Makes a repeated call harmless: the first registration stays.
    if (world.HasTemplate(LanguageStorage::kTag)) return;
    world.RegisterTemplate(LanguageStorage::kTag, [](eng::World& w) -> eng::GameObject& {
        auto& object = w.CreateObject(LanguageStorage::kTag);
        object.SetTag(LanguageStorage::kTag);
        // Inactive while its fields are filled, so that the cache starts with its address, release
        // and project in place; activating it comes last for that reason.
        object.SetActive(false);
        auto& cache = object.AddComponent<LanguageStorage>();
        const auto settings = online::ServiceSettings::FromPrefs(w.TryGet<eng::Prefs>());
        // A refused address leaves `baseAddress` empty, which is the offline state in which Send
        // sends nothing.
        if (online::ServiceSettings::IsAcceptableAddress(settings.baseAddress))
            cache.baseAddress = settings.baseAddress;
        cache.caFile = settings.caFile;
        cache.release = GRUSK_VERSION;
        cache.project = QuarnellGamesService::PROJECT;
        object.SetActive(true);
        return object;
    });
}

}  // namespace grusk
