// What spends and shows Fez in the game scene besides the shop's and the loot bag's reroll:
// the respec of the level-up dialog, the wave preview with its reroll (with the cave's
// upgrades), the run's Fez counter, the tentacles earned in this Vigrun, and objects shown
// only while a panel that spends Fez is open.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/Fez.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
struct UiStyle;
}  // namespace eng

namespace grusk {

class LevelUpDialog;
class ShapesManager;

/// The respec: all skills back to level 0 and the Grusk to level 1, for 5 + 2 x (level - 1)
/// Fez; offered above level 1 while the Fez pay, and locked for 2 seconds after a press.
class Respec final : public eng::Component {
  public:
    ShapesManager* shapesManager = nullptr;
    /// The level-up dialog whose respec button this drives.
    eng::Ref<LevelUpDialog> dialog;
    Fez::SpendLock lock;
    int CostPerLevel = Fez::kRespecCostPerLevel;

    int GetFezCost() const;
    /// The press; false (nothing spent) when it may not be pressed now.
    bool RespecNow();
    void Update() override;
};

/// The coming wave's enemy kinds, with a reroll of the wave for 2 Fez; shown with the cave's
/// "show wave" upgrade (the reroll with "reroll wave") once a special kind is unlocked.
class RerollWave final : public eng::Component {
  public:
    ShapesManager* shapesManager = nullptr;
    eng::ObjectRef RerollWavePanel;
    eng::Ref<eng::Button> RerollButton;
    std::vector<eng::Ref<eng::UiImage>> EnemySprites;
    int Costs = Fez::kWaveRerollCost;

    void UpdateImages();
    /// The press: 2 Fez for a new set of kinds; false when the Fez do not pay.
    bool RerollWaveNow();
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

/// "x<n>" beside the tentacle label while this Vigrun has earned any.
class EarnedTentacles final : public eng::Component {
  public:
    ShapesManager* shapesManager = nullptr;
    eng::ObjectRef TentacleObject;
    eng::Ref<eng::Text> TentacleText;
    int oldValue = -1;
    void Update() override;
};

/// Shows its objects only while the shop, the loot bag or the level-up dialog is open.
class OnlyShowIfFezSpendable final : public eng::Component {
  public:
    ShapesManager* shapesManager = nullptr;
    std::vector<eng::ObjectRef> objsToShow;
    void Update() override;
};

/// Builds the Fez counter, the tentacles label and the wave preview on the turn dialogs'
/// canvas, and the respec of the level-up dialog.
void BuildFezSpending(eng::GameObject& canvasObject, const eng::UiStyle& style, ShapesManager& sm);

}  // namespace grusk
