// The portrait's reader of the run save's Grusk line: any bytes give the equipped looks or
// a refusal (std::runtime_error), never another failure; every look is a key without a
// folder, and every slot was written as a number in the line.
#include <cstdint>
#include <stdexcept>

#include "FuzzCheck.h"
#include "shell/menus/DollTable.h"

using namespace grusk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view bytes = fuzz::Bytes(data, size);
    try {
        for (const SavedDollLook& look : ReadSavedDollLooks(bytes)) {
            FUZZ_CHECK(look.key.find('/') == std::string::npos);
            FUZZ_CHECK(bytes.find(std::to_string(look.slot)) != std::string_view::npos);
            // The lookup of any key at its place is safe and gives a row of that place.
            const DollPosition pos = DollPositionFromItemIndex(look.slot);
            if (const DollItem* row = FindDollItem(DollItems(), look.key, pos))
                FUZZ_CHECK(row->position == pos);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
