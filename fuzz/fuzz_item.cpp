// An item's JSON inside the Grusk's line of the run save: whatever the bytes, reading either
// refuses them and leaves the item as it was, or gives an item whose looks are in step with
// its paths, whose sums and names can be asked, and whose JSON carries none of the save's
// separators and reads back the same.
#include <cstdint>

#include "FuzzCheck.h"
#include "items/Item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    grusk::Item item(grusk::ItemType::Helmet);
    const std::string before = item.ToSaveString();
    if (!item.FromSaveString(fuzz::Bytes(data, size))) {
        FUZZ_CHECK(item.ToSaveString() == before);
        return 0;
    }
    FUZZ_CHECK(item.textIndices.size() == item.spriteNames.size());
    FUZZ_CHECK(item.levelNames.size() == item.spriteNames.size());
    FUZZ_CHECK(!item.IsValid());
    for (const grusk::ItemStatInfo& s : grusk::kItemStats) (void)item.Stat(s.stat);
    (void)item.GetCurrentName();
    (void)item.GetLevelUpName();
    (void)item.GetSpriteName();
    (void)item.GetSet();
    const std::string saved = item.ToSaveString();
    for (char separator : {'#', '*', '~', '|'})
        FUZZ_CHECK(saved.find(separator) == std::string::npos);
    grusk::Item back(grusk::ItemType::Armor);
    FUZZ_CHECK(back.FromSaveString(saved));
    FUZZ_CHECK(back.ToSaveString() == saved);
    return 0;
}
