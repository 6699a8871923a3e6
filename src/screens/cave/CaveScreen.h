// The cave's screen (scene "showcave"): the 29 blueprints by category, silhouettes until
// found; a chosen blueprint's details with its price and the buy button; the tentacles and
// Fez held, counting to their new values; the two exchanges between them; and the local
// high scores, best 20 with their ranks. Escape, Cancel or the back button leave it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/SoundEffects.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/CaveUpgrades.h"
#include "progression/Unlockables.h"

namespace eng {
class Button;
class FileSystem;
class Prefs;
class Text;
class World;
}  // namespace eng

namespace grusk {

class AnimatedCounter;
class UnlockablesCloud;

namespace CaveUpgrades {

/// What the cave plays; the scene builder connects it to the game's audio (none in a test).
struct CaveSounds {
    std::function<void()> click;
    std::function<void(SoundEffects)> ui;
    std::function<void()> startMusic;
};

class CaveScreen final : public eng::Component {
  public:
    CaveSounds sounds;
    /// The scene the back button loads.
    std::string backScene = "mainGame";

    // Set by the scene builder.
    eng::Prefs* prefs = nullptr;
    const eng::FileSystem* files = nullptr;
    eng::Ref<AnimatedCounter> TentacleCounter, FezCounter;
    eng::Ref<eng::Button> ConvertButton, ConvertFezButton, UpgradeButton;
    eng::Ref<eng::Text> ConvertGainedFezes, ConvertFezCost;
    eng::Ref<eng::Text> DialogTitle, DialogDescription, DialogPrice, UpgradeButtonLabel;
    eng::Ref<eng::Text> Scores;
    /// One button per blueprint, in table order.
    std::vector<eng::Ref<eng::Button>> blueprintButtons;

    /// The blueprints as this screen shows them, by category, and the holdings.
    std::vector<UpgradeCategory> categories;
    std::optional<CaveShop> shop;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// The blueprint at that place of the table order; null outside it.
    Upgrade* BlueprintAt(size_t index);
    /// Shows a blueprint's details and what its button does.
    void ShowUpgradeDialog(size_t index);
    /// The chosen blueprint's button: buys it when found, not bought and affordable.
    CaveShop::Purchase BuyShown();
    void ConvertTentacles();
    void ConvertFezes();
    bool BetterExchangeRates() const;
    /// Redraws the labels of the blueprint buttons.
    void RefreshBlueprints();
    void RefreshScores();

    /// The click of a button of the screen.
    void Click() const;

  private:
    void Sound(SoundEffects effect) const;
    std::optional<size_t> shown_;
    /// What the cloud save uploads after a purchase (for a signed-in player).
    std::unique_ptr<Unlockables> unlockables_;
    std::shared_ptr<UnlockablesCloud> cloudProgress_;
};

/// Builds the cave scene: its canvas, the screen and its parts.
void BuildCaveScene(eng::World& world, CaveSounds sounds = {});

}  // namespace CaveUpgrades
}  // namespace grusk
