// The run values line of the run save (turn, wave, enemy kinds of the wave, offers, quest
// counters): a refused line leaves the values as they were; a taken one writes back to a
// line that reads back to the same values.
#include <cstdint>

#include "FuzzCheck.h"
#include "turn/GameValues.h"

using grusk::GameValues;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string text(fuzz::Bytes(data, size));
    GameValues values;
    values.Turn = 12;
    values.CurrentWave = 3;
    const std::string before = values.ToSaveString();
    if (!values.FromSaveString(text)) {
        FUZZ_CHECK(values.ToSaveString() == before);
        return 0;
    }
    const std::string written = values.ToSaveString();
    GameValues back;
    FUZZ_CHECK(back.FromSaveString(written));
    FUZZ_CHECK(back.ToSaveString() == written);
    return 0;
}
