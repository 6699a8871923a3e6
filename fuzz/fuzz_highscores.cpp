// The local high-score file (Scores/highscores.json, one record per line) and the older "|"
// file: whatever the bytes, the readers keep the records they can read, and each record
// written back as a line reads again as the same record.
#include <cstdint>

#include "FuzzCheck.h"
#include "progression/Highscore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view text = fuzz::Bytes(data, size);
    int damaged = 0;
    const auto scores = grusk::ParseHighscoreLines(text, &damaged);
    FUZZ_CHECK(damaged >= 0);
    for (const grusk::Score& s : scores) {
        const std::string line = s.ToLine();
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        const auto again = grusk::ParseHighscoreLines(line);
        FUZZ_CHECK(again.size() == 1);
        FUZZ_CHECK(again[0].ToLine() == line);
        (void)s.calculateHash();
    }
    for (const grusk::Score& s : grusk::ParseLegacyHighscores(text))
        FUZZ_CHECK(grusk::ParseHighscoreLines(s.ToLine()).size() == 1);
    return 0;
}
