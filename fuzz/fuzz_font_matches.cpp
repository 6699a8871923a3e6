// fontconfig's answers kept in the temporary folder, which a crash or another program can
// damage: a file is taken whole or not at all, only under its own stamp, and what is taken
// writes back to text that reads back the same.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/render/FontMatchCache.h"

namespace {
constexpr uint64_t kStamp = 0x0123456789abcdefull;  // the seeds' stamp
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    const auto answers = eng::FontMatchCache::Parse(text, kStamp);
    if (!answers) return 0;
    FUZZ_CHECK(answers->size() <= eng::FontMatchCache::kMaxAnswers);
    for (const auto& [key, answer] : *answers) {
        FUZZ_CHECK(!key.empty() && !answer.file.empty() && answer.file.front() == '/');
        FUZZ_CHECK(answer.index >= 0 && answer.index <= 0xffff);
        FUZZ_CHECK(key.find_first_of("\t\n") == std::string::npos);
    }
    const std::string written = eng::FontMatchCache::Serialise(*answers, kStamp);
    FUZZ_CHECK(written == text);  // one way to write each set of answers
    // Another stamp is another machine state: nothing of it is taken.
    FUZZ_CHECK(!eng::FontMatchCache::Parse(text, kStamp + 1));
    return 0;
}
