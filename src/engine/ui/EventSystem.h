// The interface's event system, a world service. Each frame it takes one UiInputFrame
// and turns it into events: pointer enter, exit, down, up, click, drag and scroll for the
// mouse and for each finger (raycast against the graphics of every canvas, topmost
// first), and move, submit and cancel for the selected element from keys and gamepad. It
// holds the one selected element and the element to select first, the stack of screens
// that decides who may receive events, and the per-frame record of consumed presses, so a
// press handled by one screen is not handled again by another.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInputFrame.h"

namespace eng {

class Canvas;
class Graphic;
class GameObject;
class Selectable;
class UiScreen;
class World;

class EventSystem final {
  public:
    explicit EventSystem(World& world);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    World& world() const { return world_; }

    // --- settings ----------------------------------------------------------------------
    /// Screen pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10;
    /// Navigation repeat while a direction is held: first delay and then the interval.
    float repeatDelay = 0.5f;
    float repeatRate = 0.1f;
    /// Axis value beyond which a navigation direction counts as held.
    float moveDeadZone = 0.5f;
    bool sendNavigationEvents = true;
    /// The virtual buttons whose presses submit and cancel feed (consumed when used).
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";

    // --- selection ---------------------------------------------------------------------
    GameObject* currentSelected() const { return selected_.get(); }
    /// Selects `object` (null clears), sending deselect and select.
    void SetSelected(GameObject* object);
    ObjectRef firstSelected;
    /// The first-selected element if usable, else the first usable selectable reachable.
    Selectable* FallbackSelection() const;

    // --- frame -------------------------------------------------------------------------
    /// Fits root canvases to the screen, rebuilds layouts and delivers the frame's events.
    void Process(const UiInputFrame& frame);
    const UiInputFrame& lastFrame() const { return frame_; }
    Vec2 screenSize() const { return frame_.screenSize; }
    /// Fits every root canvas to `screen` pixels (done by Process).
    void FitCanvases(Vec2 screen);

    // --- raycasts ----------------------------------------------------------------------
    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Vec2 world;
    };
    /// Graphics under `screen`, topmost first, as far as the first one that blocks.
    std::vector<Hit> RaycastAll(Vec2 screen) const;
    /// The topmost graphic's object under `screen`, or null.
    GameObject* RaycastTop(Vec2 screen) const;
    /// True when the mouse (or finger `pointerId`) is over an interface graphic.
    bool IsPointerOverUi(int pointerId = -1) const;

    // --- consumed presses --------------------------------------------------------------
    /// Marks the virtual button's press of this frame as handled.
    void ConsumePress(std::string_view name);
    bool IsPressConsumed(std::string_view name) const;
    /// Where presses are read from (set by the input module): true when the named virtual
    /// button went down this frame.
    std::function<bool(std::string_view)> pressQuery;
    /// True, once per frame, when `name` went down this frame and nobody consumed it;
    /// consumes it.
    bool TakePress(std::string_view name);

    // --- screens -----------------------------------------------------------------------
    void OpenScreen(UiScreen& screen);
    void CloseScreen(UiScreen& screen);
    /// The top open screen, or null.
    UiScreen* topScreen() const;
    /// True when no modal screen stands between `object` and the player.
    bool IsReachable(const GameObject& object) const;

    // --- synthetic input ---------------------------------------------------------------
    /// Presses and releases the pointer on `target` (the gamepad cursor's click): down,
    /// up and click go to the handlers at or above it. False when it is not reachable.
    bool SimulateClick(GameObject& target);
    /// As SimulateClick on whatever is topmost at `screen`.
    bool ClickAt(Vec2 screen);

    // --- drawing -----------------------------------------------------------------------
    /// The sorting canvases back to front, each with its graphics in drawing order.
    struct CanvasGraphics {
        Canvas* canvas = nullptr;
        std::vector<Graphic*> graphics;
    };
    /// Walked again only when the world's structure (objects, components, their active and
    /// enabled states, parents, sibling order) or a canvas's sorting changed; the answer
    /// stays valid until the next call.
    const std::vector<CanvasGraphics>& CollectGraphics() const;
    /// The frame's draw list.
    UiDrawList BuildDrawList() const;
    /// The same into `list`, whose storage is reused.
    void BuildDrawList(UiDrawList& list) const;

  private:
    struct PointerState {
        PointerEventData data;
        std::vector<ObjectRef> hovered;
        bool pressed = false;
    };
    void ProcessPointer(PointerState& p, Vec2 position, bool down, bool up, Vec2 scroll);
    void UpdateHover(PointerState& p, GameObject* target);
    void ExitAll(PointerState& p);
    void PressPointer(PointerState& p, GameObject* target);
    void ReleasePointer(PointerState& p, GameObject* target);
    void ProcessNavigation();
    void PruneScreens();
    /// The topmost hit under `screen`; every hit, topmost first, into `all` when given.
    std::optional<Hit> Raycast(Vec2 screen, std::vector<Hit>* all) const;
    /// The index in screens_ of the top open modal screen, or -1.
    int TopModal() const;
    bool IsReachableBelow(const GameObject& object, int topModal) const;
    /// What decides the walk of CollectGraphics besides the world's structure.
    struct CanvasSorting {
        const Canvas* canvas;
        bool overrideSorting;
        int sortingOrder;
        bool operator==(const CanvasSorting&) const = default;
    };

    World& world_;
    UiInputFrame frame_;
    ObjectRef selected_;
    bool selecting_ = false;
    std::map<int, PointerState> pointers_;
    std::vector<ObjectRef> screens_;  // objects carrying a UiScreen, bottom to top
    std::map<std::string, uint64_t, std::less<>> consumed_;  // name -> frame
    MoveDirection heldDir_ = MoveDirection::None;
    double nextRepeat_ = 0;
    mutable std::vector<CanvasGraphics> graphics_;
    mutable std::vector<CanvasSorting> graphicsSorting_, sortingNow_;
    mutable uint64_t graphicsVersion_ = 0;
};

}  // namespace eng
