#include "progression/Fez.h"

#include "engine/core/Prefs.h"

namespace grusk::Fez {

int Read(const eng::Prefs& prefs) {
    return prefs.GetInt(kKey, 0);
}

int Add(eng::Prefs& prefs, int amount) {
    const int total = Read(prefs) + amount;
    prefs.SetInt(kKey, total);
    prefs.Save();
    return total;
}

int RerollCost(int rerollsUsed) {
    if (rerollsUsed < 0) rerollsUsed = 0;
    // Past 2^30 the price no longer fits; nobody holds that many Fez.
    if (rerollsUsed >= 30) return 1 << 30;
    return 1 << (rerollsUsed + 1);
}

int RespecCost(int level) {
    return 5 + kRespecCostPerLevel * (level - 1);
}

}  // namespace grusk::Fez
