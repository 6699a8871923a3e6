// The difficulty director's line of the run save: a refused line leaves the director as it
// was; a taken one keeps at most ten ratings, a factor within its bounds and states and an
// advice that name one, and writes back to a line that reads back the same.
#include <cstdint>

#include "FuzzCheck.h"
#include "enemies/DifficultyAI.h"

using grusk::DifficultyAI;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string text(fuzz::Bytes(data, size));
    DifficultyAI ai;
    ai.data.turnLastBoss = 9;
    ai.data.lastStates = {DifficultyAI::State::NORMAL};
    const std::string before = ai.ToSaveString();
    if (!ai.FromSaveString(text)) {
        FUZZ_CHECK(ai.ToSaveString() == before);
        return 0;
    }
    FUZZ_CHECK(ai.data.lastStates.size() <= 10);
    FUZZ_CHECK(ai.data.extraDifficultyFactor >= -0.5f && ai.data.extraDifficultyFactor <= 4.0f);
    for (auto s : ai.data.lastStates)
        FUZZ_CHECK(static_cast<int>(s) >= 0 && static_cast<int>(s) <= 2);
    FUZZ_CHECK(static_cast<int>(ai.data.currentAdvice) >= 0 &&
               static_cast<int>(ai.data.currentAdvice) <= 3);
    const std::string written = ai.ToSaveString();
    DifficultyAI back;
    FUZZ_CHECK(back.FromSaveString(written));
    FUZZ_CHECK(back.ToSaveString() == written);
    return 0;
}
