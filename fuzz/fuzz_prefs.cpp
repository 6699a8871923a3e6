// The preference store's file (settings, currencies, unlock flags), which a player or a
// crash can damage: a file that is refused is kept aside byte for byte and the store starts
// empty; a file with entries of no stored type is copied aside byte for byte before the rest
// is kept; a file that is read writes back a store that reads back the same.
#include <cstdint>
#include <fstream>
#include <sstream>

#include "FuzzCheck.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Prefs.h"

namespace {
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::filesystem::path dir = fuzz::ScratchFolder() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";
    const std::string bytes(fuzz::Bytes(data, size));
    FUZZ_CHECK(eng::FileSystem::WriteAtomic(file, bytes).ok);

    std::string first;
    {
        eng::Prefs prefs(file);
        if (!eng::FileSystem::Exists(file)) {
            // Refused: the damaged file is kept as it was, and nothing of it was taken.
            FUZZ_CHECK(Slurp(dir / "prefs.json.damaged-1") == bytes);
            FUZZ_CHECK(!prefs.hasUnsavedChanges());
            return 0;
        }
        // Entries of no stored type: the file as it was is copied aside before the store,
        // which wants to write itself without them, replaces it.
        const std::filesystem::path copy = dir / "prefs.json.damaged-1";
        if (eng::FileSystem::Exists(copy)) {
            FUZZ_CHECK(Slurp(copy) == bytes);
            FUZZ_CHECK(prefs.hasUnsavedChanges());
        } else {
            FUZZ_CHECK(!prefs.hasUnsavedChanges());
        }
        prefs.SetInt("fuzz: touched", 1);  // makes the store write itself out
        prefs.DeleteKey("fuzz: touched");
        FUZZ_CHECK(prefs.Save());
        first = Slurp(file);
    }
    // What was written reads back to the same store, which writes the same text again.
    {
        eng::Prefs again(file);
        FUZZ_CHECK(eng::FileSystem::Exists(file));
        FUZZ_CHECK(!again.hasUnsavedChanges());  // what it wrote holds only what reads
        again.SetInt("fuzz: touched", 1);
        again.DeleteKey("fuzz: touched");
        FUZZ_CHECK(again.Save());
    }
    FUZZ_CHECK(Slurp(file) == first);
    return 0;
}
