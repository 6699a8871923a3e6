// The game scene's input from the engine: mouse and touch turned into world points by the
// main camera, the virtual buttons "Fire1", "Fire2", "Fire3" and "Cancel", and the board
// cursor, which "Horizontal" and "Vertical" move from cell to cell and which is the focus
// that "Fire1" acts on. Whichever device was used last decides whether gamepad play is on.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "scene/BoardInput.h"

namespace grusk {

class ShapesManager;

class EngineBoardInput final : public eng::Component, public BoardInputSource {
  public:
    BoardInput Read() override;
    /// The focused tile; when it has left the board, the tile now under the cursor.
    eng::GameObject* GetFocus() const override;
    void SetFocus(eng::GameObject* object) override;
    bool GamePadEnabled() const override { return gamepad_; }

    /// The board whose tiles the cursor walks over.
    eng::Ref<ShapesManager> board;
    /// The cursor's cell (row 5 is the top row).
    int cursorRow = 5, cursorColumn = 0;
    /// Pushed up off the top row while no chain is drawn: true when the HUD's slot cursor
    /// took the pad for that column. Unset, the cursor stays on the board.
    std::function<bool(int column)> leaveUp;
    /// The pad is elsewhere (on the HUD): the board cursor rests, hidden, and reads no
    /// moves or presses (nor the pad's cancel, which would open the pause panel).
    std::function<bool()> padElsewhere;
    /// The pad is back: the cursor shows on its cell again.
    void TakePadBack();

    /// Moves the cursor sprite onto the focused tile and shows it in gamepad play.
    void LateUpdate() override;
    void Start() override;

  private:
    bool PadElsewhere() const { return padElsewhere && padElsewhere(); }
    void MoveCursor(int dRow, int dColumn);

    eng::ObjectRef focus_;
    eng::ObjectRef cursor_;
    bool gamepad_ = false;
    bool axisHeld_ = false;
    /// The pointer's press began over the interface (a dialog, a panel, a button): until it
    /// is let go it belongs there and never reaches the board, even once the dialog closed.
    bool pressOnInterface_ = false;
};

}  // namespace grusk
