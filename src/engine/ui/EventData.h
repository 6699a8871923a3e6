// What an interface event carries: the pointer (mouse or one finger) with its positions
// and the objects it is over, pressing and dragging; or a navigation move direction.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

enum class MoveDirection { None, Left, Up, Right, Down };

struct PointerEventData {
    /// -1 for the mouse, else the finger id of a touch; -2 for synthetic clicks.
    int pointerId = -1;
    /// Screen pixels, origin lower left.
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    /// Mouse button 0 left, 1 right, 2 middle; touches are 0.
    int button = 0;
    /// The object under the pointer (the raycast hit) and where it was hit, in world.
    ObjectRef pointerCurrentRaycast;
    Vec2 worldPosition;
    ObjectRef pointerEnter;
    /// The object that took the press (the down handler, else the click handler).
    ObjectRef pointerPress;
    ObjectRef rawPointerPress;
    ObjectRef pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag handler may clear this (in OnInitializePotentialDrag) to drag at once.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1;
    /// Set by a handler to stop the event from being used further (e.g. a press taken).
    bool used = false;
    /// The world point of `position` on the canvas of the current hit.
    Vec2 pressWorldPosition;
};

struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vec2 moveVector;
    bool used = false;
};

}  // namespace eng
