// Translation updates against the loopback service: a new list and its download, an
// unchanged list, a 404 that drops an older release, a damaged and an oversized download,
// a field with a broken placeholder, and offline; and the completeness rule.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "I18nTestBed.h"
#include "LoopbackGameService.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "shell/i18n/DownloadedTranslation.h"
#include "shell/i18n/Languages.h"
#include "shell/menus/LanguageDialog.h"
#include "shell/menus/LanguageStorage.h"

namespace grusk::testing {
namespace {

// The release the cache is told it runs. It is also part of the request path below, so both change
// together.
constexpr const char* kRelease = "0.1.0";
// The 3 in the path is the project number that Cache() sets; if they differ, the server has no
// file under the path asked for.
const std::string kBase = std::string("/translations/game/3/release/") + kRelease + "/";

// Fixture with a loopback service, a cache folder of its own and an HTTP client in the world. A
// test places files on the server, creates the storage with Cache(), lets the requests finish with
// Settle(), and then checks the texts in use, the requests sent and the stored file.
class TranslationUpdatesTest : public I18nTestBed {
  protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        std::random_device rd;
        root =
            std::filesystem::temp_directory_path() / ("grusk-translations-" + std::to_string(rd()));
        world.Emplace<eng::FileSystem>(root);
        world.Emplace<eng::HttpClient>();
        eng::RegisterHttpSystem(world);
        world.clock().SetFixedStep(1.0 / 60.0);
        Make();
    }
    void TearDown() override {
        server.Stop();
        std::filesystem::remove_all(root);
    }

    LanguageStorage& Cache(bool online = true) {
        auto& go = world.CreateObject("LanguageStorage");
        // The object stays inactive until address, release and project are set, so the component
        // does not start work with default values. An empty address is how a test asks for
        // offline.
        go.SetActive(false);
        auto& cache = go.AddComponent<LanguageStorage>();
        cache.baseAddress = online ? server.BaseAddress() : "";
        cache.release = kRelease;
        cache.project = 3;
        go.SetActive(true);
        return cache;
    }
    // Steps frames until the cache has no request in flight and `requests` have been sent;
    // bounded by rounds.
    void Settle(size_t requests) {
        auto* http = world.TryGet<eng::HttpClient>();
        for (int i = 0; i < 3000; ++i) {
            world.Step(0);
            // Both conditions are needed: before the first request nothing is pending either, and
            // a request the server has counted may still be waiting for its reply. With 0 requests
            // the loop can leave after its first frame.
            if (server.TranslationRequests().size() >= requests && http->pending() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A few more frames let the component act on a reply that has only just arrived.
        for (int i = 0; i < 3; ++i) world.Step(0);
    }
    // A list with English at the given timestamp and Polish at 62 percent; the tests vary the
    // release, the timestamp and the text of the English entry.
    static std::string List(const std::string& release, long long stamp,
                            const std::string& text = "") {
        eng::json::Json j = {
            {"release", release},
            {"translations",
             {{{"code", "en"}, {"timestamp", stamp}, {"percentage", 100}, {"translation", text}},
              {{"code", "pl"}, {"timestamp", 5}, {"percentage", 62}, {"translation", ""}}}}};
        return j.dump();
    }
    // Reads the file and not the component, so it shows what a later start would find. The result
    // is empty when the file is missing or cannot be parsed.
    std::optional<TranslationStorage> Stored() {
        auto text = world.Get<eng::FileSystem>().Read(LanguageStorage::kFile);
        return text ? ParseTranslationStorage(*text) : std::nullopt;
    }

    loopback::GameService server;
    std::filesystem::path root;
};

TEST_F(TranslationUpdatesTest, NewListDownloadsTheSelectedLanguageAndKeepsItsGoodFields) {
    server.SetTranslationFile(kBase + "updates.json", List(kRelease, 10));
    // One field newer, one with a placeholder its callers do not fill.
    server.SetTranslationFile(kBase + "lang_en.json",
                              R"({"settings_language": "Tongue", "portrait_saved_text": "Saved"})");
    LanguageStorage& cache = Cache();
    // Two requests are expected: the list, then the text of the selected language. Polish is in
    // the list too but is not downloaded.
    Settle(2);
    EXPECT_EQ(server.TranslationRequests(),
              (std::vector<std::string>{kBase + "updates.json", kBase + "lang_en.json"}));
    EXPECT_EQ(i18n::GetByProperty("settings_language"), "Tongue");
    // The downloaded "Saved" lacks the %1 that the shipped text has, so this field keeps the
    // shipped text while the other field of the same file is taken over.
    EXPECT_EQ(i18n::GetByProperty("portrait_saved_text"), "The picture is in %1");
    EXPECT_EQ(cache.GetPercentageOfTranslation("pl"), 62);
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->release, kRelease);
    ASSERT_TRUE(stored->Find("en"));
    EXPECT_FALSE(stored->Find("en")->translation.empty());
}

TEST_F(TranslationUpdatesTest, UnchangedListKeepsTheStoredText) {
    TranslationStorage before;
    before.release = kRelease;
    // The values are code, timestamp, percentage and text. The timestamp 10 equals the one in the
    // server's list below, so the stored text counts as current.
    before.translations =
        std::vector<TranslationUpdate>{{"en", 10, 100, R"({"settings_language": "Kept"})"}};
    ASSERT_TRUE(world.Get<eng::FileSystem>().Write(LanguageStorage::kFile,
                                                   TranslationStorageToJson(before)));
    server.SetTranslationFile(kBase + "updates.json", List(kRelease, 10));
    Cache();
    Settle(1);
    EXPECT_EQ(server.TranslationRequests().size(), 1u);  // no download
    EXPECT_EQ(i18n::GetByProperty("settings_language"), "Kept");
}

TEST_F(TranslationUpdatesTest, NotFoundDropsAnOlderRelease) {
    TranslationStorage before;
    before.release = "0.0.9";
    before.translations =
        std::vector<TranslationUpdate>{{"en", 10, 100, R"({"settings_language": "Old"})"}};
    ASSERT_TRUE(world.Get<eng::FileSystem>().Write(LanguageStorage::kFile,
                                                   TranslationStorageToJson(before)));
    // No list was placed on the server, so the one request is answered with 404.
    Cache();
    Settle(1);
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->release, kRelease);
    // The list must be present but empty, which differs from having no list at all: the entries of
    // 0.0.9 are gone and the file now belongs to the current release.
    ASSERT_TRUE(stored->translations);
    EXPECT_TRUE(stored->translations->empty());
}

TEST_F(TranslationUpdatesTest, DamagedOrOversizedDownloadsAreNotKept) {
    struct Case {
        const char* name;
        std::string body;
    };
    // The first body lacks its closing brace. The second is well-formed, but its value alone is as
    // long as the limit, so with the key and quotes around it the body exceeds it.
    const Case cases[] = {
        {"damaged", "{\"settings_language\": \"Tongue\""},
        {"oversized",
         "{\"settings_language\": \"" + std::string(kMaxDownloadedTranslationBytes, 'x') + "\"}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetTranslationFile(kBase + "updates.json", List(kRelease, 10));
        server.SetTranslationFile(kBase + "lang_en.json", c.body);
        auto& cache = Cache();
        // The server keeps its request log across the cases, so the wait counts two more requests
        // from here and not two in total.
        const size_t before = server.TranslationRequests().size();
        Settle(before + 2);
        EXPECT_EQ(i18n::GetByProperty("settings_language"), "Language");
        ASSERT_TRUE(cache.storage.Find("en"));
        // The entry from the list stays, but without text, so the shipped "Language" remains in
        // use.
        EXPECT_TRUE(cache.storage.Find("en")->translation.empty());
        EXPECT_TRUE(log.Contains("Failed to retrieve new translation for code en"));
        // Removes this case's storage object, so that the next case runs with a single one.
        world.Destroy(&cache.gameObject());
        world.Step(0);
    }
}

TEST_F(TranslationUpdatesTest, OfflineSendsNothingAndOffersTheShippedLanguages) {
    LanguageStorage& cache = Cache(false);
    Settle(0);
    EXPECT_EQ(cache.requestsSent(), 0);
    EXPECT_TRUE(server.TranslationRequests().empty());
    world.Emplace<eng::Resources>(ResourceRoot());
    // The expected languages are worked out from the files on disk in the order of LanguageRows,
    // so shipping another language needs no change here. The file is found by fileCode, but the
    // list holds code.
    std::vector<std::string> shipped;
    for (const LanguageRow& row : LanguageRows())
        if (std::filesystem::exists(ResourceRoot() / "Languages" /
                                    ("lang_" + std::string(row.fileCode) + ".json")))
            shipped.push_back(std::string(row.code));
    EXPECT_EQ(OfferedLanguages(world), shipped);
}

// English has no entry and German has one that says 40, yet both give 100. Polish takes the 94
// from its entry, and Russian, with no entry, gives -1.
TEST(TranslationPercentage, EnglishAndGermanAreCompleteOthersFromTheirEntry) {
    TranslationStorage s;
    s.translations = std::vector<TranslationUpdate>{{"de", 1, 40, ""}, {"pl", 1, 94, ""}};
    EXPECT_EQ(PercentageOfTranslation(s, "en"), 100);
    EXPECT_EQ(PercentageOfTranslation(s, "de"), 100);
    EXPECT_EQ(PercentageOfTranslation(s, "pl"), 94);
    EXPECT_EQ(PercentageOfTranslation(s, "ru"), -1);
    // The dialog: the larger of both, a number only below 95 %, nothing for none.
    struct Row {
        int offline, cached;
        bool change, shown;
        const char* text;
    };
    // Traced by row: 94 is below 95 and is shown; 100 sets the text but hides it; 80 against -1
    // gives 80; 0 against -1 leaves 0, which counts as no translation and changes nothing.
    for (const Row& r : {Row{0, 94, true, true, "94%"}, Row{0, 100, true, false, "100%"},
                         Row{80, -1, true, true, "80%"}, Row{0, -1, false, false, ""}}) {
        const ProgressText p = ProgressTextFor(r.offline, r.cached);
        EXPECT_EQ(p.change, r.change);
        EXPECT_EQ(p.shown, r.shown);
        EXPECT_EQ(p.text, r.text);
    }
}

}  // namespace
}  // namespace grusk::testing
