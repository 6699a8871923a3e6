// Fez, the lasting second currency, kept across Vigruns in the preference "FEZ". The store
// is the one owner of the total: every earner and spender adds its signed amount to the
// total stored at that moment and writes it back at once, so two holders that write in one
// frame (the game scene and a menu counter, say) never lose or double the other's change.
// A holder's own number is only what it shows.
//
// Who earns and spends: a boss kill +1 (+2 when it unlocks a kind), the Fez skill +5 a level,
// a scavenger haul its Fez, three Fez on the slot machine +20 and a spin -1, a shop or
// loot-bag reroll -2^(rerolls + 1), a respec -(5 + 2 x (level - 1)), a wave reroll -2, a
// quest abort its price, the cave's exchange its price or yield.
#pragma once

namespace eng {
class Prefs;
}

namespace grusk::Fez {

inline constexpr const char* kKey = "FEZ";
inline constexpr int kWaveRerollCost = 2;
inline constexpr int kRespecCostPerLevel = 2;

/// The stored total; 0 when none is stored.
int Read(const eng::Prefs& prefs);
/// Adds to the stored total, writes and flushes it; returns the new total.
int Add(eng::Prefs& prefs, int amount);

/// A shop or loot-bag reroll: 2 to the power (rerolls used in this Vigrun + 1).
int RerollCost(int rerollsUsed);
/// A respec at that level: 5 + 2 x (level - 1).
int RespecCost(int level);
/// The respec is offered only above level 1 and while the Fez pay for it.
inline bool RespecShown(int level, int fez) {
    return level > 1 && fez >= RespecCost(level);
}

/// A button that spends Fez: shown only while the Fez held pay its price, clickable only
/// then and once the lock after its last press has run out.
struct SpendLock {
    float TimeToKeepDisabled = 2;
    float timeLeft = 0;
    void Tick(float dt) {
        if (timeLeft > 0) timeLeft -= dt;
    }
    void Press() { timeLeft = TimeToKeepDisabled; }
    static bool Shown(int fez, int cost) { return fez >= cost; }
    bool Clickable(int fez, int cost) const { return fez >= cost && timeLeft <= 0; }
};

}  // namespace grusk::Fez
