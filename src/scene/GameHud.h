// The head-up display of the game scene: the health, gold, armour, experience and loot
// numbers count to the Grusk's values every frame, the maximum labels follow the maxima, the
// turn number and its icon answer a turn advance, and the HUD's floating texts (the
// regeneration) start at their labels. It reads the run (`GameManager`) and the Grusk and
// listens to the controller's events; it changes no value of the run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "player/GameEvents.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace grusk {

class AnimatedCounter;
class GameManager;
class ShapesManager;

/// The current quest's picture on the HUD, where the gold and shields a quest takes fly to;
/// hidden without a quest.
class HudQuestIcon final : public eng::Component {
  public:
    eng::Ref<ShapesManager> board;
    /// The picture of a quest by its id (set by the scene); none hides the icon.
    std::function<std::shared_ptr<eng::Sprite>(int questId)> pictureOf;
    void Update() override;

  private:
    int shown_ = -2;
};

class GameHud final : public eng::Component, public EventSink {
  public:
    GameManager* game = nullptr;
    /// The controller: the chain's gold preview, the floating texts and the colours.
    ShapesManager* shapes = nullptr;
    /// The HUD's numbers: each object carries a text label and an `AnimatedCounter`.
    eng::ObjectRef healthText, goldText, armorText, xpText, lootText;
    /// Labels that show "/ " and the maximum health and armour.
    eng::ObjectRef healthMaxText, armorMaxText;
    eng::ObjectRef turnText, waveText;
    /// From a number's label to where its floating texts start.
    eng::Vec3 anchorOffset{0, 0, 0};
    /// Wobbles when the turn advances.
    eng::ObjectRef turnImage;
    /// Beside the loot number; punched when the loot counted to grows. May be absent.
    eng::ObjectRef lootIcon;
    /// Where collected tiles land: beside the gold and the armour, the health ball and the
    /// current quest's icon. Each may be absent (the tile then flies to the number).
    eng::ObjectRef goldIcon, armorIcon, healthBall, questIcon;

    /// What the loot counter does in a frame: show a chain's preview at once, count to the
    /// loot held (punching the icon when a turn's loot changed it), or nothing.
    struct LootStep {
        enum class Kind { None, Show, Count } kind = Kind::None;
        int percent = 0;
        bool punch = false;
        bool operator==(const LootStep&) const = default;
    };
    /// `preview` is the chain's loot (0 after a chain, -1 before the first); `counted` the
    /// per cent last counted to; `previewShown` whether the counter shows a preview now.
    static LootStep LootCounterStep(int loot, int threshold, int preview, int counted,
                                    bool previewShown);

    /// Where a number stands in the world (floating texts and collected tiles go there).
    std::optional<eng::Vec3> AnchorPosition(ev::TextAnchor anchor) const;
    /// Where an icon stands in the world: for `Icon` the one beside the number `anchor`, for
    /// `QuestIcon` the quest's; none when the HUD has no such icon.
    std::optional<eng::Vec3> IconPosition(ev::FlightGoal goal, ev::TextAnchor anchor) const;
    /// The wave number.
    void UpdateWaveText();
    /// Hears the events of the controller's `events` until this component goes.
    void ListenTo(EventFanOut& events);
    void Emit(const GameEvent& event) override;

    /// The turn number with digit groups, and a wobble of the turn icon.
    void SetTurnText();
    void UpdateHealthText();
    void UpdateArmorText();
    /// The gold as a share of the shop's threshold, in per cent (with the chain's gold while
    /// one is being drawn).
    void UpdateGoldText();
    /// Loot as a percentage of the loot bag's need, as the gold counter shows the shop's.
    void UpdateLootText();
    void UpdateXPText();
    float GetCurrentAnimatedGoldFraction(int gain) const;
    float GetCurrentAnimatedLootFraction(int gain) const;
    float GetCurrentAnimatedXPFraction(int gain) const;
    float GetCurrentAnimatedHealthFraction() const { return GetCurrentAnimatedHealthFraction(0); }
    float GetCurrentAnimatedHealthFraction(int add) const;

    /// The turn number and every count start at once.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    /// The number shown by the counter on that label; null without one.
    AnimatedCounter* Counter(const eng::ObjectRef& label) const;
    void SetLabel(const eng::ObjectRef& label, const std::string& text) const;
    void ShowFloatingText(const ev::FloatingText& text);
    void ShowBoardText(const ev::BoardText& text);
    /// The armour the enemies' strikes wore away: a sinking "-n" and a jolt of the number.
    void ShowArmorLost(const ev::ArmorLost& lost);
    eng::Color ColorOf(ev::PaletteColor color) const;

    EventFanOut* events_ = nullptr;
    int oldMaxArmor_ = -1;
    int oldHealthMax_ = -1;
    int oldWave_ = -1;
    eng::Tween armorIconTween_;
    int lootCounted_ = 0;
    bool lootPreviewShown_ = false;
    eng::Tween lootIconTween_;
};

}  // namespace grusk
