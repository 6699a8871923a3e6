// The main menu's peek at a saved Vigrun: any bytes give a peek or none, never a failure;
// a peek holds a class the game knows and the name it was handed, and a file the full
// reader takes is always peeked, with the same turn and wave.
#include <cstdint>

#include "FuzzCheck.h"
#include "screens/frontdoor/MenuRules.h"
#include "turn/GameValues.h"
#include "turn/RunSave.h"

using namespace grusk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view bytes = fuzz::Bytes(data, size);
    auto peek = PeekSaveFile(bytes, "Grusk");
    if (peek) {
        FUZZ_CHECK(peek->Name == "Grusk");
        FUZZ_CHECK(peek->MonsterClassID >= MonsterClass::Newbie &&
                   peek->MonsterClassID <= MonsterClass::Guardian);
    }
    std::string error;
    if (auto contents = RunSave::Parse(bytes, error)) {
        FUZZ_CHECK(peek.has_value());
        GameValues values;
        values.FromSaveString(contents->values);
        FUZZ_CHECK(peek->Turn == values.Turn);
        FUZZ_CHECK(peek->CurrentWave == values.CurrentWave);
    }
    return 0;
}
