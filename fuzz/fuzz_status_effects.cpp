// The status-effect section of the Grusk's save line ("<type key>~<JSON>*" per effect): an
// entry without exactly two parts is skipped, an unknown key or JSON that is no object
// refuses the whole section and leaves the effects as they were, and whatever is read
// writes back to a section that reads the same.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "player/Monster.h"

using grusk::Monster;
using grusk::StatusEffectType;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string section(fuzz::Bytes(data, size));
    Monster grusk;
    grusk.AddStatusEffect(StatusEffectType::Fear);
    const std::string before = grusk.StatusEffectsToSaveText();
    try {
        grusk.StatusEffectsFromSaveText(section);
    } catch (const std::runtime_error&) {
        FUZZ_CHECK(grusk.StatusEffectsToSaveText() == before);  // refused: nothing changed
        return 0;
    }
    FUZZ_CHECK(grusk.statusEffects().size() <= size / 3 + 1);
    for (const auto& e : grusk.statusEffects()) {
        (void)e->IsAlive();
        (void)e->GetSprite();
    }
    grusk.CycleStatusEffects();
    (void)grusk.DrankPotions(25);
    const std::string written = grusk.StatusEffectsToSaveText();
    Monster again;
    again.StatusEffectsFromSaveText(written);
    FUZZ_CHECK(again.StatusEffectsToSaveText() == written);
    return 0;
}
