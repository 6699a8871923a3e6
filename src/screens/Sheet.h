// The character sheet: what the Grusk is made of, built anew each time it is shown. The
// model (`SheetModel::Of`) holds every text of the sheet: identity, health, armour and
// damage, the way to the next level, shop and loot bag, the quest, the fate of a finished
// Vigrun, what each tile kind gives, one row per special stat above zero and the learned
// skills; the panel shows it. Nothing here changes the game.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace grusk {

class GameManager;
class Monster;
namespace Quests {
class Quest;
}

struct SheetModel {
    struct Row {
        std::string title, description, sprite;
        /// "x" and the level for a skill above level 1, else empty.
        std::string multiplier;
    };
    std::string name, className, race, level, xp, nextLevel;
    std::string health, armor, baseDamage, armorDurability, armorDurabilityTooltip;
    std::string gold, nextPurchase, loot, nextLoot, goal;
    bool fateShown = false;
    std::string fateLabel, fateText;
    /// Sword, armour, potion and coin: the value text and the bonus text.
    std::array<Row, 4> tiles;
    std::vector<Row> stats, skills;

    /// Without the run, the thresholds and the fate stay empty.
    static SheetModel Of(const Monster& grusk, const GameManager* run, GameState state,
                         const Quests::Quest* quest);
};

class Sheet final : public eng::Component {
  public:
    const Monster* monster = nullptr;
    const GameManager* gameManager = nullptr;
    std::function<GameState()> state;
    std::function<const Quests::Quest*()> quest;
    /// The identity and figure labels, in the model's order.
    eng::Ref<eng::Text> NameText, ClassText, RaceText, LevelText, XPText, NextLevelText, HealthText,
        ArmorText, BaseDamageText, ArmorDurabilityText, GoldText, NextPurchaseText, LootText,
        NextLootText, GoalText, FateText, FateLabel;
    eng::ObjectRef FatePanel, CharStatsPanel;
    /// The rows made by the last showing.
    std::vector<eng::ObjectRef> entries;
    eng::UiStyle style;

    void OnEnable() override;
    void RemoveOldEntries();
};

/// A hidden sheet panel on the canvas, closed by its button, Escape or B.
Sheet& BuildSheet(eng::GameObject& canvasObject, const eng::UiStyle& style);

}  // namespace grusk
