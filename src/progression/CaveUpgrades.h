// The cave's blueprints: 29 lasting upgrades in six categories. A blueprint is found in a
// chest during a Vigrun and then bought here with tentacles; a bought one gives its bonus
// to whoever asks (`Unlockables::hasUnlocked(BonusType)`, the Grusk's start bonuses). Each
// blueprint's state is two flags in the preference store, written and flushed the moment
// it changes. `CaveShop` holds the cave's two lasting currencies and their exchange.
#pragma once

#include <string>
#include <vector>

#include "progression/CaveUpgradeType.h"

namespace eng {
class Prefs;
}

namespace grusk::CaveUpgrades {

class Upgrade final {
  public:
    /// Reads the found and bought flags of `key` from the store (absent counts as not set).
    Upgrade(std::string titleField, int cost, std::string key, BonusType type,
            std::string spriteName, eng::Prefs* prefs);

    std::string Title;        ///< translated name
    std::string Description;  ///< translated flavour text
    int Cost = 0;             ///< price in tentacles
    bool Unlocked = false;    ///< found
    bool Bought = false;
    std::string Key;
    BonusType Type;
    std::string SpriteName;  ///< the picture is the sprite "Cave/" + this
    std::string TitleField;  ///< the translation field of the title

    /// Found: stored and flushed.
    void Unlock();
    /// Bought: stored and flushed.
    void Purchased();
    /// Neither found nor bought again: stored and flushed.
    void Reset();
    /// The title and description in the current language.
    void Retranslate();

  private:
    void Store(const char* prefix, bool value);
    eng::Prefs* prefs_;
};

struct UpgradeCategory {
    std::string Title;
    std::string TitleField;
    std::vector<Upgrade> Upgrades;
    void AddUpgrade(Upgrade u) { Upgrades.push_back(std::move(u)); }
};

/// The six categories with fresh blueprints in table order, each reading its state.
std::vector<UpgradeCategory> InitUpgrades(eng::Prefs* prefs);
/// The 29 blueprints of `InitUpgrades` as one list in table order.
std::vector<Upgrade> InitUpgradesShallow(eng::Prefs* prefs);
/// The text of what a bought blueprint of that type gives.
std::string GetUpgradeText(BonusType type);

/// The tentacles and Fez the cave shows, the exchange between them and the purchase of a
/// blueprint. Every change is stored ("TENTACLES", "FEZ") and flushed at once.
class CaveShop final {
  public:
    static constexpr int kFezCostForTentacle = 50, kFezResultForTentacle = 5;
    static constexpr int kBetterFezCostForTentacle = 40, kBetterFezResultForTentacle = 10;

    /// Reads the holdings from the store; none keeps them in memory only.
    explicit CaveShop(eng::Prefs* prefs);

    int AvailableTentacles = 0;
    int AvailableFezes = 0;

    /// The rates follow whether a BETTER_EXCHANGE_RATES blueprint is bought.
    int FezCostForTentacles(bool betterRates) const {
        return betterRates ? kBetterFezCostForTentacle : kFezCostForTentacle;
    }
    int FezResultForTentacle(bool betterRates) const {
        return betterRates ? kBetterFezResultForTentacle : kFezResultForTentacle;
    }
    bool CanConvertTentacles() const { return AvailableTentacles > 0; }
    bool CanConvertFezes(bool betterRates) const {
        return AvailableFezes >= FezCostForTentacles(betterRates);
    }
    /// One tentacle into Fez; false (nothing changes) without a tentacle.
    bool ConvertTentacles(bool betterRates);
    /// Fez into one tentacle; false (nothing changes) when the Fez do not suffice.
    bool ConvertFezes(bool betterRates);

    enum class Purchase { Bought, NotFound, AlreadyBought, TooFewTentacles };
    /// Buys a found blueprint that is not bought yet when the tentacles suffice: the
    /// blueprint and the new tentacle count are stored and flushed.
    Purchase Buy(Upgrade& upgrade);

  private:
    /// Writes the tentacles and adds the Fez change to the stored total.
    void Store(int fezChange);
    eng::Prefs* prefs_;
};

}  // namespace grusk::CaveUpgrades
