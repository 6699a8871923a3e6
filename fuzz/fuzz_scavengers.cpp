// The scavengers' record (scavenger.json) and the fortune cookies' deck (cookies.json), both
// read from the write root: the same bytes go to each. Whatever is read, the wait is one of
// the two the game knows and never more than one wait is left; the deck only holds indices
// of known texts, each once when it was made here, and draws within them.
#include <cstdint>
#include <set>

#include "FuzzCheck.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "progression/Scavengers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::filesystem::path root = fuzz::ScratchFolder() / "scavengers";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    eng::FileSystem files(root);
    const std::string_view bytes = fuzz::Bytes(data, size);
    FUZZ_CHECK(files.Write(grusk::ScavengerManager::kFile, bytes).ok);
    FUZZ_CHECK(files.Write(grusk::FortuneCookie::kFile, bytes).ok);

    const std::int64_t now = 1'700'000'000;
    grusk::ScavengerManager::Scavengers s(&files, [now] { return now; });
    s.Load();
    const auto wait = s.values().TimeBetweenCollections;
    FUZZ_CHECK(wait == grusk::ScavengerManager::kTimeBetweenCollections ||
               wait == grusk::ScavengerManager::kFasterTimeBetweenCollections);
    const auto left = s.SecondsLeft();
    FUZZ_CHECK(left >= 0 && left <= wait);
    (void)grusk::ScavengerManager::Countdown(left);

    eng::Random random(1);
    constexpr int kTexts = 6;
    grusk::FortuneCookie::Deck deck(&files);
    deck.Load(kTexts, random);
    FUZZ_CHECK(deck.data() && deck.data()->numberOfCookies >= kTexts);
    for (int i = 0; i < 8; ++i) {
        const int id = deck.GetCookieID(kTexts, random);
        FUZZ_CHECK(id >= 0 && id < kTexts);
    }
    return 0;
}
