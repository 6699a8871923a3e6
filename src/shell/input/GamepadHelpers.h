// Gamepad helpers beside the navigation: the selection kept on the board while a chain is
// drawn, a diagonal push turned into a move to the upper right, a cursor per joystick
// player, and the focus helper that only takes the event system.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class EventSystem;
}  // namespace eng

namespace grusk {

/// While a chain is drawn the selection may not leave the board's tiles: a move off them
/// selects the last tile again. It rests until a screen enables it (it disables itself when
/// it starts), so a board that keeps its own cursor is not disturbed.
class PreventBoardLeavingHack final : public eng::Component {
  public:
    eng::ObjectRef previous;
    /// A chain is being drawn.
    std::function<bool()> chainBeingDrawn;
    /// The object is one of the board's tiles.
    std::function<bool(const eng::GameObject&)> isBoardTile;

    void Start() override { SetEnabled(false); }
    void Update() override;
};

/// A push up and right at once that moved the selection upwards goes on to the element up
/// from its right neighbour: a grid reached diagonally.
class InputFixTest final : public eng::Component {
  public:
    void Update() override;

  private:
    eng::ObjectRef previousSelected_;
};

/// One player's joystick cursor over the interface: its own axes and buttons, a current
/// element it moves along the navigation links, and an indicator drawn there.
class MultipleJoysticksManager final : public eng::Component {
  public:
    struct PlayerData {
        /// The joystick this player uses (an index into the connected ones).
        int Id = 0;
        eng::ObjectRef CurrentObject, Indicator, FirstSelectedObject;
        std::string Horizontal = "Horizontal", Vertical = "Vertical", Fire1 = "Fire1",
                    Fire2 = "Fire2", Fire3 = "Fire3", DPadX = "DPadX", DPadY = "DPadY";
        bool MovedHorizontally = false, MovedVertically = false;
        bool ControllerMode = false;
        std::vector<eng::ObjectRef> PreviousStack;
        bool ControlsPlayer() const { return true; }
    };

    int numberOfJoysticks = 0;
    PlayerData Player1;

    void Start() override;
    void Update() override;

    void SetCurrentObject(eng::GameObject* obj);
    void StorePreviousObject();
    void SetCurrentObjectToStoredPrevious();
    PlayerData& GetController() { return Player1; }
    void CheckBoard() {}
    void EnableController();

  private:
    float Axis(const std::string& name) const;
    bool Down(const std::string& name) const;
    void MoveIndicator();
};

/// Takes the event system when it starts and then rests (the interface moves the focus).
class TabFocus final : public eng::Component {
  public:
    void Start() override;
    void Update() override { SetEnabled(false); }
    bool hasEventSystem() const { return system_ != nullptr; }

  private:
    eng::EventSystem* system_ = nullptr;
};

}  // namespace grusk
