/*
 * Turns pad input into one-frame flags, keeps the input mode and steers the event system's
 * selection. DPad::Update writes directions and buttons into the world's shared GamepadState, and
 * GamePadHandler reads them there, so it sees a press in the same frame only if DPad has run
 * first. Controller, the closing panel and the opening button ask eng::Input directly, while
 * Controller keeps its mode in GamepadState. The selection helpers share no state but the event
 * system's current selection, so the last one to set it in a frame wins.
 */
#include "shell/input/Gamepad.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/input/CloseOnEscape.h"

namespace grusk {

// Looks the service up before creating it, so the first caller makes the state and later calls
// keep its mode and IsEnabled. Callers need no setup step.
GamepadState& GamepadState::Of(eng::World& world) {
    if (auto* s = world.TryGet<GamepadState>()) return *s;
    return world.Emplace<GamepadState>();
}

bool UsesController(ControlMode mode) {
    return mode == ControlMode::ControllerDrag || mode == ControlMode::ControllerClick;
}

// With touch allowed, advancing runs TouchDrag, TouchClick, ControllerDrag, ControllerClick and
// back to TouchDrag; advance == false walks the same ring backwards. Without touch the two
// controller modes only swap with each other, in either direction.
ControlMode NextControlMode(ControlMode mode, bool advance, bool allowTouch) {
    switch (mode) {
        case ControlMode::TouchDrag:
            return advance ? ControlMode::TouchClick : ControlMode::ControllerClick;
        case ControlMode::TouchClick:
            return advance ? ControlMode::ControllerDrag : ControlMode::TouchDrag;
        case ControlMode::ControllerDrag:
            return (advance || !allowTouch) ? ControlMode::ControllerClick
                                            : ControlMode::TouchClick;
        case ControlMode::ControllerClick:
            return (advance && allowTouch) ? ControlMode::TouchDrag : ControlMode::ControllerDrag;
        case ControlMode::Unknown:
            break;
    }
    // Unknown comes back unchanged, which CycleMode takes as "nothing to set".
    return mode;
}

// --- DPad -----------------------------------------------------------------------------------

void DPad::Axis::Feed(float v) {
    // Compares the new value with the previous one, so `last` may be overwritten only after both
    // tests. With a deadzone of 0, the values 0, 0.4, 0.7, 0 set `positive` on 0.4 alone. A jump
    // from -1 to 1 is an edge too, with no stop at the centre needed.
    positive = v > deadzone && last <= deadzone;
    negative = v < -deadzone && last >= -deadzone;
    last = v;
}

// Rebuilds both lists from scratch. The mapping is kept as indices into them, so changing their
// order or length means calling Reload again.
void DPad::Start() {
    axes.clear();
    buttons.clear();
    axes.push_back({"Horizontal"});
    axes.push_back({"Vertical"});
    // Axis names count from 1, while the raw button names below count from 0.
    for (int i = 1; i <= eng::Input::kJoystickAxes; ++i)
        axes.push_back({"Axis" + std::to_string(i)});
    // The pad's own buttons first, so the defaults work; then the raw buttons for remapping.
    for (const char* name : {ControllerNames::Fire1, ControllerNames::Fire2, ControllerNames::Fire3,
                             ControllerNames::Start})
        buttons.push_back({name});
    for (int i = 0; i < eng::Input::kJoystickButtons; ++i)
        buttons.push_back({"joystick button " + std::to_string(i)});
    // Takes the present value as the starting point, so an axis already held, or one resting off
    // centre, gives no false edge in the first Update.
    if (auto* in = world().TryGet<eng::Input>())
        for (auto& a : axes) a.last = in->GetAxis(a.name);
    // Has to come after the lists are filled, because it searches them for the selected names.
    Reload();
}

// Resolves the selected names to list indices; call it again after the preferences change. Without
// preferences it uses the names now held in the fields.
void DPad::Reload() {
    if (prefs) {
        selectedHorizontalAxis = prefs->GetString("HorizontalAxis", "Horizontal");
        invertHorizontalAxis = prefs->GetInt("HorizontalInvert", 0) > 0;
        selectedVerticalAxis = prefs->GetString("VerticalAxis", "Vertical");
        invertVerticalAxis = prefs->GetInt("VerticalInvert", 0) > 0;
        selectedButtonA = prefs->GetString("ButtonA", "Fire1");
        selectedButtonB = prefs->GetString("ButtonB", "Fire2");
        selectedButtonX = prefs->GetString("ButtonX", "Fire3");
        selectedButtonStart = prefs->GetString("ButtonStart", "Start");
    }
    auto& s = GamepadState::Of(world());
    // Drops direction edges found under the old mapping, so they are not read after the switch.
    s.up = s.down = s.left = s.right = false;
    // A name that matches nothing keeps the previous mapping.
    auto find = [](const auto& list, const std::string& name, int previous) {
        // The first match wins. On the first call `previous` is -1, so an unknown name leaves that
        // input unmapped and Update reports it as not pressed.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return static_cast<int>(i);
        return previous;
    };
    buttonA_ = find(buttons, selectedButtonA, buttonA_);
    buttonB_ = find(buttons, selectedButtonB, buttonB_);
    buttonX_ = find(buttons, selectedButtonX, buttonX_);
    buttonStart_ = find(buttons, selectedButtonStart, buttonStart_);
    horizontal_ = find(axes, selectedHorizontalAxis, horizontal_);
    vertical_ = find(axes, selectedVerticalAxis, vertical_);
}

// Raw "joystick button N" names are asked for as keys, others as virtual buttons. The rfind at
// position 0 is a plain "starts with" test.
bool DPad::ButtonDown(const std::string& name) const {
    auto* in = world().TryGet<eng::Input>();
    if (!in) return false;
    if (name.rfind("joystick button ", 0) == 0) return in->GetKeyDown(name);
    return in->GetButtonDown(name);
}

void DPad::Update() {
    auto& s = GamepadState::Of(world());
    auto* in = world().TryGet<eng::Input>();
    // Feeds the unmapped axes as well: GetFirstUsedAxis searches them all, and an axis chosen
    // later already has a current `last`. With no input service they read 0, as if released.
    for (auto& a : axes) a.Feed(in ? in->GetAxis(a.name) : 0.0f);
    s.up = s.down = s.left = s.right = false;
    if (horizontal_ >= 0) {
        const Axis& h = axes[static_cast<size_t>(horizontal_)];
        // Inverting swaps the two edges instead of negating the value, so `last` and
        // GetLastAxisValue keep the raw sign.
        s.right = invertHorizontalAxis ? h.negative : h.positive;
        s.left = invertHorizontalAxis ? h.positive : h.negative;
    }
    if (vertical_ >= 0) {
        const Axis& v = axes[static_cast<size_t>(vertical_)];
        s.up = invertVerticalAxis ? v.negative : v.positive;
        s.down = invertVerticalAxis ? v.positive : v.negative;
    }
    // Refreshes one mapped button and returns its state; index -1 means unmapped and is never used
    // to index the list.
    auto read = [&](int index) {
        if (index < 0) return false;
        Button& b = buttons[static_cast<size_t>(index)];
        b.pressed = ButtonDown(b.name);
        return b.pressed;
    };
    // Outside capture only the four mapped buttons are refreshed. Capture polls the whole list so
    // that GetFirstPressedButton can find a button that has no mapping yet.
    if (captureAll)
        for (auto& b : buttons) b.pressed = ButtonDown(b.name);
    s.pressedA = read(buttonA_);
    s.pressedB = read(buttonB_);
    s.pressedX = read(buttonX_);
    s.pressedStart = read(buttonStart_);
}

// Clears the flags as well, because an unmapped button is no longer polled after capture and would
// otherwise be reported as pressed for good.
void DPad::StopCapture() {
    captureAll = false;
    for (auto& b : buttons) b.pressed = false;
}

// List order decides between several presses, and the virtual names come first: a button seen both
// as "Fire1" and as a raw button is reported as "Fire1". The result is a name Reload can look up.
std::optional<std::string> DPad::GetFirstPressedButton() const {
    for (const auto& b : buttons)
        if (b.pressed) return b.name;
    return std::nullopt;
}

// Looks at edges, not held values, so it has to be asked every frame while waiting for an axis.
// "Horizontal" and "Vertical" win over the numbered axes.
std::optional<std::string> DPad::GetFirstUsedAxis() const {
    for (const auto& a : axes)
        if (a.positive || a.negative) return a.name;
    return std::nullopt;
}

// An unknown name gives 0, the same as an axis at rest.
float DPad::GetLastAxisValue(const std::string& name) const {
    for (const auto& a : axes)
        if (a.name == name) return a.last;
    return 0;
}

// --- Controller -----------------------------------------------------------------------------

void Controller::Start() {
    auto& s = GamepadState::Of(world());
    // Only an unset mode is read from the preferences; one carried over from an earlier scene
    // stays. The stored value tells drag (0) from click (anything else) and starts in the touch
    // variant, so a stored 1 gives TouchClick.
    if (s.Mode == ControlMode::Unknown)
        s.Mode = (prefs ? prefs->GetInt("InputMode", 0) : 0) == 0 ? ControlMode::TouchDrag
                                                                  : ControlMode::TouchClick;
    ControllerMode = UsesController(s.Mode);
    // A test supplied before Start is kept. The default counts list entries even when their names
    // are blank, unlike NamedJoysticks below.
    if (!joystickConnected)
        joystickConnected = [this] {
            auto* in = world().TryGet<eng::Input>();
            return in && !in->GetJoystickNames().empty();
        };
    RefreshGlyph();
}

// Both conditions must hold, so DisableHint hides the glyph without leaving controller mode. Code
// that changes either flag has to call this.
void Controller::RefreshGlyph() {
    if (auto* g = glyph.get()) g->SetActive(ExternalVisibility && ControllerMode);
}

void Controller::Update() {
    auto* in = world().TryGet<eng::Input>();
    const bool start = in && in->GetButtonDown(ControllerNames::Start);
    if (ControllerMode) {
        // Start turns the controller off without touching the shared Mode, and the next Start
        // cycles on from there: in ControllerDrag, the first press clears ControllerMode and the
        // second moves to ControllerClick.
        if (start) {
            ControllerMode = false;
            RefreshGlyph();
            return;
        }
    } else {
        if (!(start && joystickConnected && joystickConnected())) return;
        CycleMode(true);
    }
    // Zero or less means no countdown is running, so the display is hidden once, in the frame the
    // time runs out.
    if (HideHintAfterSeconds > 0) {
        HideHintAfterSeconds -= world().clock().deltaTime();
        if (HideHintAfterSeconds <= 0)
            if (auto* d = InputModeDisplay.get()) d->SetActive(false);
    }
}

void Controller::LateUpdate() {
    auto* es = world().TryGet<eng::EventSystem>();
    auto* g = glyph.get();
    if (!es) return;
    // Returns before the fallback below, which would otherwise select something again straight
    // after the selection was dropped.
    if (interfaceOwnsPad && !interfaceOwnsPad()) {
        if (es->currentSelected()) es->SetSelected(nullptr);
        if (g) g->SetActive(false);
        return;
    }
    // Brings the glyph back after the branch above has hidden it in an earlier frame.
    RefreshGlyph();
    if (!es->currentSelected()) {
        if (auto* fallback = es->FallbackSelection()) es->SetSelected(&fallback->gameObject());
    }
    if (!g) return;
    // Read again, because the fallback may just have changed the selection.
    eng::GameObject* sel = es->currentSelected();
    if (!sel) {
        // With nothing selected the glyph is parked far away rather than deactivated, which leaves
        // its active state to RefreshGlyph.
        g->transform().SetPosition({1000, 1000, 1000});
        return;
    }
    if (auto* rt = eng::RectTransform::Of(*sel)) {
        // Sits 6 units inside the left edge at half height: a rectangle from x = 100 with its
        // centre at y = 50 puts the glyph at (106, 50).
        const eng::Rect r = rt->worldRect();
        g->transform().SetPosition({r.xMin() + 6, r.center().y, 0});
    } else {
        g->transform().SetPosition(sel->transform().position());
    }
}

// The hint comes after SetMode because it reads its title from the shared mode.
void Controller::CycleMode(bool advance) {
    auto& s = GamepadState::Of(world());
    const ControlMode next = NextControlMode(s.Mode, advance, AllowTouch);
    if (next != ControlMode::Unknown) SetMode(next);
    ShowControllerHint();
    RefreshGlyph();
}

// Updates the shared mode, ControllerMode, the glyph and the preferences together; setting only
// one of them would let them drift apart. ControllerClick is stored as InputMode 1 and
// InputUseController 1, TouchDrag as 0 and 0.
void Controller::SetMode(ControlMode mode) {
    auto& s = GamepadState::Of(world());
    s.Mode = mode;
    ControllerMode = UsesController(mode);
    RefreshGlyph();
    if (prefs) {
        const bool drag = mode == ControlMode::TouchDrag || mode == ControlMode::ControllerDrag;
        prefs->SetInt("InputMode", drag ? 0 : 1);
        prefs->SetInt("InputUseController", ControllerMode ? 1 : 0);
        prefs->Save();
    }
    // Called last, so the scene already sees the new mode and the saved preferences.
    if (applyInputMode) applyInputMode();
}

void Controller::ShowControllerHint() {
    if (auto* d = InputModeDisplay.get()) {
        d->SetActive(true);
        const char* field = nullptr;
        switch (GamepadState::Of(world()).Mode) {
            case ControlMode::TouchDrag:
                field = "touch_drag_mode";
                break;
            case ControlMode::TouchClick:
                field = "touch_click_mode";
                break;
            case ControlMode::ControllerDrag:
                field = "controller_drag_mode";
                break;
            case ControlMode::ControllerClick:
                field = "controller_click_mode";
                break;
            case ControlMode::Unknown:
                break;
        }
        // An Unknown mode or an unset `translate` leaves the title's old text in place.
        if (field && translate)
            if (auto* t = InputModeTitle.get() ? InputModeTitle.get()->GetComponent<eng::Text>()
                                               : nullptr)
                t->text = translate(field);
    }
    // Restarts the full 4 seconds on each call, even if the hint was already showing.
    HideHintAfterSeconds = 4;
}

// --- GamePadHandler -------------------------------------------------------------------------

void GamePadHandler::Start() {
    // They begin hidden; Update shows them on a Start press made while no menu is open.
    for (auto& o : controllerObjects)
        if (auto* go = o.get()) go->SetActive(false);
}

void GamePadHandler::Update() {
    auto& s = GamepadState::Of(world());
    auto* es = world().TryGet<eng::EventSystem>();
    eng::GameObject* first = controllerObjects.empty() ? nullptr : controllerObjects.front().get();
    if (es && first) {
        eng::GameObject* sel = es->currentSelected();
        // Two cases lead to the first object: Start with nothing selected, and, once gamepad play
        // is on, a selection that has become inactive and would leave the player stuck.
        if (s.pressedStart && !sel)
            es->SetSelected(first);
        else if (s.IsEnabled && sel && !sel->activeInHierarchy())
            es->SetSelected(first);
    }
    // An unset callback counts as no menu open.
    if (s.pressedStart && !(isAnyMenuOpen && isAnyMenuOpen())) {
        for (auto& o : controllerObjects)
            if (auto* go = o.get()) go->SetActive(true);
        s.IsEnabled = true;
    }
}

// --- navigation -----------------------------------------------------------------------------

namespace {
eng::GameObject* Link(eng::Selectable& s, NavDirection dir) {
    eng::Selectable* next = nullptr;
    switch (dir) {
        case NavDirection::Up:
            next = s.FindSelectableOnUp();
            break;
        case NavDirection::Right:
            next = s.FindSelectableOnRight();
            break;
        case NavDirection::Down:
            next = s.FindSelectableOnDown();
            break;
        case NavDirection::Left:
            next = s.FindSelectableOnLeft();
            break;
    }
    return next ? &next->gameObject() : nullptr;
}

eng::GameObject* ExplicitLink(eng::Selectable& s, NavDirection dir) {
    // Inactive elements are skipped by the automatic search, so their explicit links count.
    const eng::ObjectRef* r = nullptr;
    switch (dir) {
        case NavDirection::Up:
            r = &s.navigation.selectOnUp;
            break;
        case NavDirection::Right:
            r = &s.navigation.selectOnRight;
            break;
        case NavDirection::Down:
            r = &s.navigation.selectOnDown;
            break;
        case NavDirection::Left:
            r = &s.navigation.selectOnLeft;
            break;
    }
    // Other modes hold no links to follow by hand, so they use the engine's search.
    if (s.navigation.mode == eng::Navigation::Mode::Explicit) return r->get();
    return Link(s, dir);
}
}  // namespace

// True means an active element was found; without an event system it is still true, though nothing
// gets selected.
bool NavigateToFrom(eng::World& world, eng::GameObject* obj, NavDirection dir) {
    auto* es = world.TryGet<eng::EventSystem>();
    // The links of inactive groups are meant to lead out; a ring of them would never end,
    // so an element met twice ends the walk.
    std::set<eng::GameObject*> seen;
    while (obj) {
        if (obj->activeInHierarchy()) {
            if (es) es->SetSelected(obj);
            return true;
        }
        // For two inactive elements A and B linked to each other, the walk goes A, B, A and stops
        // here on the second A.
        if (!seen.insert(obj).second) return false;
        auto* sel = obj->GetComponent<eng::Selectable>();
        if (!sel) return false;
        obj = ExplicitLink(*sel, dir);
    }
    return false;
}

// Five buttons get up links 1 to 0, 2 to 1, 3 to 2 and 4 to 3, but down links only from 0, 1 and
// 2. A null entry is not bridged: its neighbours keep whatever link they had on that side.
void CreateVerticalNavigation(const std::vector<eng::GameObject*>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* s = buttons[i] ? buttons[i]->GetComponent<eng::Selectable>() : nullptr;
        if (!s) continue;
        s->navigation.mode = eng::Navigation::Mode::Explicit;
        if (i > 0 && buttons[i - 1]) s->navigation.selectOnUp = buttons[i - 1]->ref();
        if (i < 3 && i + 1 < buttons.size() && buttons[i + 1])
            s->navigation.selectOnDown = buttons[i + 1]->ref();
    }
}

void CloseOnEscapePanel::Update() {
    auto* in = world().TryGet<eng::Input>();
    if (!in) return;
    if (!(in->GetKeyDown("escape") || in->GetButtonDown(ControllerNames::Cancel))) return;
    // A group that is inactive or not interactable returns before the press is recorded, leaving
    // it to other screens. A group without a Selectable only has to be active.
    if (auto* g = group.get()) {
        auto* sel = g->GetComponent<eng::Selectable>();
        if (!g->activeInHierarchy() || (sel && !sel->IsInteractable())) return;
    }
    auto& hand = world().TryGet<CloseOnEscape>() ? *world().TryGet<CloseOnEscape>()
                                                 : world().Emplace<CloseOnEscape>();
    // Reads the flag without clearing it, so several panels in one frame all see it;
    // ShouldIgnoreInput is the call that clears.
    if (hand.IgnoreInput) return;  // another screen used this press
    if (!ignore) {
        if (clickSound) clickSound();
        // The panel is hidden before onClose runs, so the callback finds it already closed.
        eng::GameObject* target = toToggle.get() ? toToggle.get() : &gameObject();
        target->SetActive(false);
        if (onClose) onClose();
    }
    hand.IgnoreInput = true;
    in->ResetInputAxes();
}

void OpenOnButton::Update() {
    auto* in = world().TryGet<eng::Input>();
    eng::GameObject* t = target.get();
    // Tests the target's own flag, not its parents', so a target switched on under an inactive
    // parent counts as open.
    if (!in || !t || t->activeSelf() || !in->GetButtonDown(button)) return;
    if (isBlocked && isBlocked()) return;
    if (clickSound) clickSound();
    t->SetActive(true);
}

namespace {
// Skips names that are empty or only spaces and tabs: a list of "Pad" and " " counts as one
// controller.
std::vector<std::string> NamedJoysticks(eng::World& world) {
    std::vector<std::string> named;
    if (auto* in = world.TryGet<eng::Input>())
        for (const auto& n : in->GetJoystickNames())
            if (n.find_first_not_of(" \t") != std::string::npos) named.push_back(n);
    return named;
}
}  // namespace

void ControllerDetection::Start() {
    // Counted before the first Update, which would otherwise take controllers already present for
    // newly plugged ones.
    joysticks_ = NamedJoysticks(world()).size();
    if (auto* c = Child.get()) c->SetActive(false);
    if (joysticks_ > 0) Show();
}

// Restarts the time, so a second controller plugged in during the hint extends it.
void ControllerDetection::Show() {
    TimeSpent = 0;
    showing_ = true;
    if (auto* c = Child.get()) c->SetActive(true);
}

void ControllerDetection::Update() {
    const size_t now = NamedJoysticks(world()).size();
    if (now > joysticks_) Show();  // plugged in while the game runs
    // Stored when the count falls too, so going from 1 to 0 and back to 1 shows the hint again.
    joysticks_ = now;
    if (!showing_) return;
    const Controller* c = controller.get();
    // Checked after Show, so a controller plugged in during controller mode has its hint hidden
    // again within the same Update.
    if ((c && c->ControllerMode) || TimeSpent >= 5) {
        showing_ = false;
        if (auto* child = Child.get()) child->SetActive(false);
        return;
    }
    TimeSpent += world().clock().deltaTime();
}

void ControllerObjectSelection::OnEnable() {
    auto* es = world().TryGet<eng::EventSystem>();
    if (!es) return;
    // Remembered before the selection changes below; an empty reference records that nothing was
    // selected.
    PreviousObject = es->currentSelected() ? es->currentSelected()->ref() : eng::ObjectRef{};
    if (ToSelectUponEnable.get()) es->SetSelected(ToSelectUponEnable.get());
}

void ControllerObjectSelection::OnDisable() {
    auto* es = world().TryGet<eng::EventSystem>();
    if (!es) return;
    // An explicit target wins over the remembered one. With neither, the selection stays as it is.
    if (ToSelectUponDisable.get())
        es->SetSelected(ToSelectUponDisable.get());
    else if (PreviousObject.get())
        es->SetSelected(PreviousObject.get());
}

void ControllerObjectSelection::Update() {
    auto* es = world().TryGet<eng::EventSystem>();
    if (es && !es->currentSelected() && ToSelectUponDisable.get())
        es->SetSelected(ToSelectUponDisable.get());
}

void SelectUponEnable::OnEnable() {
    // GamePadHandler sets IsEnabled, so before gamepad play begins this selects nothing unless the
    // option is off.
    if (OnlyWhenGamePadEnabled && !GamepadState::Of(world()).IsEnabled) return;
    auto* es = world().TryGet<eng::EventSystem>();
    if (es && toSelect.get()) es->SetSelected(toSelect.get());
}

void EnsureVisibilityInScroll::Update() {
    auto* es = world().TryGet<eng::EventSystem>();
    eng::GameObject* sel = es ? es->currentSelected() : nullptr;
    // Acts once per change of selection; otherwise the view would be pulled back every frame and
    // the player could not scroll away.
    if (!sel || sel == last_.get()) return;
    last_ = sel->ref();
    auto* scroll = sel->GetComponentInParent<eng::ScrollRect>();
    // A scrollbar can sit under the scroll view without being one of its entries, so selecting it
    // must not move the content.
    if (!scroll || sel->GetComponent<eng::Scrollbar>() ||
        sel->GetComponentInParent<eng::Scrollbar>())
        return;
    auto* view = scroll->viewport.get() ? eng::RectTransform::Of(*scroll->viewport.get()) : nullptr;
    auto* content =
        scroll->content.get() ? eng::RectTransform::Of(*scroll->content.get()) : nullptr;
    auto* rt = eng::RectTransform::Of(*sel);
    if (!view || !content || !rt) return;
    const eng::Rect e = rt->worldRect(), v = view->worldRect();
    float d = 0;
    // The signed shift that brings the element just inside. With a view from 100 to 400, an
    // element from 60 to 120 gives +40 and one reaching 450 gives -50. If it sticks out at both
    // ends, its top edge is the one aligned.
    if (e.yMax() > v.yMax())
        d = v.yMax() - e.yMax();
    else if (e.yMin() < v.yMin())
        d = v.yMin() - e.yMin();
    if (d == 0) return;
    // World units of an overlay canvas are screen pixels; the content moves in its own.
    const float scale = std::max(0.0001f, content->gameObject().transform().lossyScale().y);
    content->SetAnchoredPosition(content->anchoredPosition() + eng::Vec2{0, d / scale});
}

}  // namespace grusk
