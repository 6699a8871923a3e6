// The gamepad's way onto the HUD's slots. Pushed up off the board's top row (while no chain
// is drawn), the pad leaves the board cursor for this one, which the D-pad moves over the
// four skill slots, the two consumables and the six equipment slots. The slot under it
// shows its tooltip as a pointer resting there would; A presses the slot as a click does;
// B, or a push down off the bottom skill row, hands the pad back to the board cursor.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace grusk {

class ToolTipManager;

class HudSlotCursor final : public eng::Component {
  public:
    enum class Push { Up, Down, Left, Right };
    /// The slots in the cursor's order.
    enum Slot : int {
        SkillTopLeft,
        SkillTopRight,
        SkillBottomLeft,
        SkillBottomRight,
        Potion,
        Explosive,
        Weapon,
        Armor,
        Shield,
        Helmet,
        Shoes,
        Pet,
        kSlotCount
    };
    /// A push that leaves the HUD for the board.
    static constexpr int kBoard = -1;

    /// Where a push from `from` goes: another slot, `from` itself at an edge, or `kBoard`.
    /// The equipment (three by two) and the consumables beside it form one grid above the
    /// skills (two by two).
    static int Next(int from, Push push);
    /// The slot the cursor starts on when the board cursor is pushed up off the top row in
    /// `column` of `columns`: the skills from the left half, the consumables from the right.
    static int EntryFromBoard(int column, int columns);

    /// The slots' objects in the order of `Slot`; each carries a button, most a tooltip.
    std::array<eng::ObjectRef, kSlotCount> slots;
    /// Drawn over the slot under the cursor.
    eng::ObjectRef highlight;
    eng::Ref<ToolTipManager> tips;
    /// The board cursor takes the pad again.
    std::function<void()> backToBoard;

    bool HasPad() const { return current_ >= 0; }
    /// Has the pad, or handed it back in this frame: the press that did (B, also the pad's
    /// cancel) is not the board's too.
    bool HadPadThisFrame() const;
    /// The slot under the cursor; -1 while the board has the pad.
    int current() const { return current_; }
    /// Takes the pad onto `slot`; the push that brought it is not read again.
    void Enter(int slot);
    /// Hands the pad back to the board.
    void Leave();

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void MoveTo(int slot);
    void ShowTip();
    void HideTip();

    int current_ = -1;
    bool entering_ = false;
    uint64_t leftOnFrame_ = ~uint64_t{0};
};

}  // namespace grusk
