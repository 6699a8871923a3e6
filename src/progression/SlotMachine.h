// The start-bonus slot machine's rules: three reels of seven symbols, a spin for 1 Fez and
// one of ten spins, the bonus tiers for one, two and three matching symbols, the three-Fez
// jackpot, spin-all, and the stored bonuses ("BONUS/<kind>") that the Grusk of the next
// Vigrun takes. The spins ("SPINS_LEFT") and bonuses are cleared after the first turn of
// that Vigrun. The reel's scrolling maths is here too, so the screen only draws it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Prefs;
class Random;
}  // namespace eng

namespace grusk::Machine {

enum class SlotValue {
    SLOT_FEZ = 0,
    SLOT_LOOT = 1,
    SLOT_ARMOR = 2,
    SLOT_GOLD = 3,
    SLOT_HEALTH = 4,
    SLOT_DAMAGE = 5,
    SLOT_XP = 6
};
inline constexpr int kSymbols = 7;
inline constexpr int kReels = 3;

enum class BonusType {
    START_LOOT = 0,
    HEALTH_PLUS = 1,
    START_ARMOR = 2,
    START_GOLD = 3,
    EXTRA_DAMAGE = 4,
    START_XP = 5
};

inline constexpr const char* NUMBER_OF_SPINS_KEY = "SPINS_LEFT";
inline constexpr int DEFAULT_NUMBER_OF_SPINS = 10;
/// Three Fez symbols, in an animated spin and in spin-all alike.
inline constexpr int kFezJackpot = 20;

/// "LOOT", "HEALTH", "ARMOR", "GOLD", "DAMAGE", "XP"; "???" for another value.
std::string_view ToSaveString(BonusType type);
/// "BONUS/" and the kind text.
std::string KeyOf(BonusType type);
SlotValue SymbolOf(BonusType type);
/// The amount won with `symbols` (1 to 3) matching reels; 0 otherwise.
int AmountFor(BonusType type, int symbols);
/// The floating text's translation field for the tier.
std::string WonTextField(BonusType type, int symbols);
/// The plural field of a list entry's click text ("bonus_start_loot" ...).
std::string_view BonusTextField(BonusType type);
/// The kind's colour (RGB of 255).
std::array<int, 3> ColourOf(BonusType type);

/// The kinds in the order a spin tests them, and in the order the list is restored.
inline constexpr BonusType kPayoutOrder[] = {BonusType::START_GOLD,  BonusType::START_ARMOR,
                                             BonusType::START_LOOT,  BonusType::START_XP,
                                             BonusType::HEALTH_PLUS, BonusType::EXTRA_DAMAGE};
inline constexpr BonusType kRestoreOrder[] = {BonusType::EXTRA_DAMAGE, BonusType::HEALTH_PLUS,
                                              BonusType::START_ARMOR,  BonusType::START_GOLD,
                                              BonusType::START_LOOT,   BonusType::START_XP};

using Faces = std::array<SlotValue, kReels>;

int GetNumberOfSymbols(const Faces& faces, SlotValue symbol);

/// What one spin pays: the Fez jackpot and the won kinds, each at the reel its text stands at.
struct Payout {
    Faces faces{};
    int fez = 0;
    struct Win {
        BonusType type;
        int symbols;
        int amount;
        int reel;  ///< successive reels for the kinds won in one spin
    };
    std::vector<Win> wins;
};
Payout Evaluate(const Faces& faces);

/// The stored bonus of a kind (0 when none).
int StoredBonus(const eng::Prefs& prefs, BonusType type);
/// Adds to a kind's stored bonus and flushes; returns the new total.
int AddBonus(eng::Prefs& prefs, BonusType type, int value);

int SpinsLeft(const eng::Prefs& prefs);
void ResetSpins(eng::Prefs& prefs);

/// The machine's accounts between the store and the Fez: a spin costs 1 Fez and 1 spin.
class Accounts final {
  public:
    explicit Accounts(eng::Prefs& prefs) : prefs_(prefs) {}
    int spinsLeft() const;
    int fez() const;
    bool CanSpin() const { return fez() > 0 && spinsLeft() > 0; }
    /// The spins spin-all makes: min(spins, Fez), at least 0.
    int SpinAllCount() const;
    /// Takes a spin's price; false (nothing taken) when it cannot be paid.
    bool PaySpin();
    /// Pays out one spin's faces: bonuses stored, the jackpot's Fez added.
    Payout Collect(const Faces& faces);
    /// Spin-all: `SpinAllCount` spins at once, each with fresh random faces; the price of
    /// all is taken at the end. Returns each spin's payout.
    std::vector<Payout> SpinAll(eng::Random& random);

  private:
    eng::Prefs& prefs_;
};

Faces RandomFaces(eng::Random& random);

/// One reel's strip: a copy of the last symbol, the seven symbols, a copy of the first, each
/// `ElementHeight` high, scrolled by `y`. The reel's window is `reelHeight` high.
struct Reel {
    float y = 0;
    float ElementHeight = 300;
    float reelHeight = 400;
    float speed = 0;
    float Gap() const { return (reelHeight - ElementHeight) * 0.5f; }
    float StripHeight() const { return ElementHeight * (kSymbols + 2); }
    float WrapValue() const { return StripHeight() - ElementHeight; }
    int CurrentElement() const;
    void SetCurrentElement(int k);
    /// Where a snap to symbol k ends.
    float SnapTarget(int k) const;
    /// Scrolls by a frame; the strip wraps at `WrapValue`, the copies hiding the seam.
    void Advance(float dt);
};

}  // namespace grusk::Machine
