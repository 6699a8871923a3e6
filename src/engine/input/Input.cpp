/*
 * Turns SDL events into input state that game code can query by key name, button or virtual axis.
 * HandleEvent updates the live state of keys, buttons, axes and fingers at once and queues each
 * press and release; BeginFrame, run once per frame before other input users, publishes the queued
 * edges, scroll and touches and works out the virtual buttons. Queries for "down" and "up" read
 * the published edges, while plain held keys and axis values read the live state. Scripted input
 * mostly builds SDL events and sends them through HandleEvent, so it follows the same rules as
 * real devices. Positions are in pixels with y growing upwards, and SDL's coordinates are
 * converted on the way in.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/KeyNames.h"

namespace eng {
namespace {

using Source = InputBinding::Source;

// The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp is needed.
float AxisFromRaw(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
// The inverse of AxisFromRaw for scripted input, to the nearest step: 0.5 becomes 16384, which
// reads back as about 0.50002.
Sint16 RawFromAxis(float v) {
    return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Rescales what lies beyond the dead zone, so the value rises from 0 at its edge instead of
// jumping. With a dead zone of 0.2, a raw -0.6 would give -(0.6 - 0.2) / 0.8 = -0.5, and full
// deflection still gives 1.
float ApplyDeadZone(float v) {
    float a = std::abs(v);
    if (a <= Input::kDeadZone) return 0;
    return std::copysign(std::min(1.0f, (a - Input::kDeadZone) / (1 - Input::kDeadZone)), v);
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the game 0 primary, 1 secondary, 2 middle.
int MouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Further buttons shift down by one: SDL's 4 becomes 3. An SDL button 0 would give -1,
            // which HandleEvent rejects.
            return sdlButton - 1;
    }
}
// The inverse of MouseIndex, so an injected button comes back from HandleEvent with the index it
// was given.
Uint8 SdlMouseButton(int index) {
    switch (index) {
        case 0:
            return SDL_BUTTON_LEFT;
        case 1:
            return SDL_BUTTON_RIGHT;
        case 2:
            return SDL_BUTTON_MIDDLE;
        default:
            return static_cast<Uint8>(index + 1);
    }
}

bool Contains(const std::vector<uint32_t>& v, uint32_t x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

Input::Input() {
    ResetBindings();
}

Input::~Input() {
    CloseSensors();
    // A controller's joystick was obtained from the controller, not opened separately, so closing
    // the controller is enough. Scripted devices have neither handle and nothing is closed for
    // them.
    for (auto& [id, d] : devices_) {
        if (d.controller)
            SDL_GameControllerClose(d.controller);
        else if (d.joystick)
            SDL_JoystickClose(d.joystick);
    }
}

Input& Input::Install(World& world) {
    // A second call returns the existing service and adds no second system, which would run
    // BeginFrame twice a frame and wipe the edges just published.
    if (Input* in = world.TryGet<Input>()) return *in;
    Input& in = world.Emplace<Input>();
    // First among the pre-update systems, so the UI and game code see this frame's input.
    world.AddSystem(
        Phase::PreUpdate,
        [](World& w) {
            // Looked up each frame rather than captured, so the system does nothing once the
            // service is withdrawn and follows a replacement.
            if (Input* i = w.TryGet<Input>()) i->BeginFrame();
        },
        -1000);
    return in;
}

void Input::ResetBindings() {
    // Drops names added by the game as well as changes to the standard ones.
    virtuals_.clear();
    auto key = [](const char* name, float scale = 1) {
        return InputBinding::KeyNamed(name, scale);
    };
    using B = InputBinding;
    // Names may share a control: one press of controller button A sets off both "Fire1" and
    // "Submit".
    SetBindings("Fire1", {key("left ctrl"), B::Button(SDL_CONTROLLER_BUTTON_A)});
    SetBindings("Fire2", {key("left alt"), B::Button(SDL_CONTROLLER_BUTTON_B)});
    SetBindings("Fire3", {key("left shift"), B::Button(SDL_CONTROLLER_BUTTON_X)});
    SetBindings("Cancel", {key("escape"), B::Button(SDL_CONTROLLER_BUTTON_B)});
    SetBindings("Submit", {key("return"), key("enter"), B::Button(SDL_CONTROLLER_BUTTON_A)});
    SetBindings("Start", {B::Button(SDL_CONTROLLER_BUTTON_START)});
    SetBindings("PageLeft",
                {key("page up"), key("q"), B::Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
    SetBindings("PageRight",
                {key("page down"), key("e"), B::Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    // A scale of -1 makes a control push the axis the negative way. GetAxis picks the strongest
    // binding and does not add them up.
    SetBindings("Horizontal",
                {key("left", -1), key("right"), key("a", -1), key("d"),
                 B::Axis(SDL_CONTROLLER_AXIS_LEFTX), B::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1),
                 B::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
    // SDL's stick y grows downwards; the game's "Vertical" is up positive.
    SetBindings(
        "Vertical",
        {key("down", -1), key("up"), key("s", -1), key("w"), B::Axis(SDL_CONTROLLER_AXIS_LEFTY, -1),
         B::Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1), B::Button(SDL_CONTROLLER_BUTTON_DPAD_UP)});
    // The names count from 1 and the axis codes from 0, so "Axis1" reads axis 0.
    for (int i = 1; i <= kJoystickAxes; ++i)
        SetBindings("Axis" + std::to_string(i), {B::JoyAxis(i - 1)});
}

void Input::SetBindings(const std::string& name, std::vector<InputBinding> bindings) {
    // Replaces the bindings but keeps the held state. If the old binding was held and the new ones
    // are not, the next BeginFrame reports a release.
    virtuals_[name].bindings = std::move(bindings);
}

void Input::AddBinding(const std::string& name, InputBinding binding) {
    virtuals_[name].bindings.push_back(binding);
}

std::vector<InputBinding> Input::Bindings(std::string_view name) const {
    auto it = virtuals_.find(name);
    // An unknown name gives an empty list, the same as a name without bindings; HasVirtual tells
    // them apart.
    return it == virtuals_.end() ? std::vector<InputBinding>{} : it->second.bindings;
}

bool Input::HasVirtual(std::string_view name) const {
    return virtuals_.find(name) != virtuals_.end();
}

// --- events ---------------------------------------------------------------------------------

void Input::Press(uint32_t control) {
    // Edges wait here until BeginFrame, so a press and release between two frames are both seen.
    pendingPressed_.push_back(control);
}
void Input::Release(uint32_t control) {
    pendingReleased_.push_back(control);
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is not a new press.
            if (e.key.repeat) break;
            int sc = e.key.keysym.scancode;
            // Scancode 0 is SDL's unknown key. InjectKey with a name nobody knows ends here
            // without effect.
            if (sc <= 0 || sc >= SDL_NUM_SCANCODES) break;
            bool down = e.type == SDL_KEYDOWN;
            // An edge is queued only when the state changes, so a release without a press before
            // it leaves no trace.
            if (keys_[sc] == down) break;
            keys_[sc] = down;
            down ? Press(ControlId(Source::Key, sc)) : Release(ControlId(Source::Key, sc));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = MouseIndex(e.button.button);
            // Set before the range check, so even a button that is not tracked updates the pointer
            // position.
            mousePosition_ = FromSdl(e.button.x, e.button.y);
            if (b < 0 || b >= kMouseButtons) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouse_[b] == down) break;
            mouse_[b] = down;
            down ? Press(ControlId(Source::MouseButton, b))
                 : Release(ControlId(Source::MouseButton, b));
            break;
        }
        case SDL_MOUSEMOTION:
            mousePosition_ = FromSdl(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            // Summed, because several wheel events may arrive between two frames.
            pendingScroll_ += Vec2{e.wheel.preciseX, e.wheel.preciseY};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives fingers as fractions of the window with y downwards. On a screen 1080
            // high, y = 0.25 becomes 0.75 * 1080 = 810 from the bottom.
            Vec2 p{e.tfinger.x * static_cast<float>(screenWidth_),
                   (1 - e.tfinger.y) * static_cast<float>(screenHeight_)};
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger that is still on the screen is ignored, keeping its
                // id and position history.
                if (it != fingers_.end() && !it->second.ended) break;
                FingerState f;
                f.id = FreeFingerId();
                f.position = f.lastPosition = p;
                f.began = true;
                // Motion and up events for a finger without an entry here are ignored, so this is
                // the only place where a touch starts.
                fingers_[e.tfinger.fingerId] = f;
            } else if (it != fingers_.end()) {
                it->second.position = p;
                if (e.type == SDL_FINGERMOTION)
                    it->second.moved = true;
                else
                    it->second.ended = true;
            }
            break;
        }
        case SDL_JOYDEVICEADDED: {
            // In this event "which" is a device index, whereas the other joystick events carry an
            // instance id. The id is read from the opened joystick below and becomes the key in
            // devices_.
            int index = e.jdevice.which;
            // Devices SDL has a mapping for are opened as controllers, which gives them named
            // buttons and axes; others are opened as plain joysticks.
            SDL_GameController* gc =
                SDL_IsGameController(index) ? SDL_GameControllerOpen(index) : nullptr;
            SDL_Joystick* js = gc ? SDL_GameControllerGetJoystick(gc) : SDL_JoystickOpen(index);
            if (!js) break;
            int id = SDL_JoystickInstanceID(js);
            if (devices_.count(id)) break;
            const char* name = gc ? SDL_GameControllerName(gc) : SDL_JoystickName(js);
            AddDevice(id, name ? name : "", js, gc);
            break;
        }
        case SDL_JOYDEVICEREMOVED:
            RemoveDevice(e.jdevice.which);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            auto it = devices_.find(e.jbutton.which);
            int b = e.jbutton.button;
            // Events from devices that were never added are dropped, as are buttons beyond the
            // tracked range.
            if (it == devices_.end() || b >= kJoystickButtons) break;
            bool down = e.type == SDL_JOYBUTTONDOWN;
            if (it->second.buttons[static_cast<size_t>(b)] == down) break;
            it->second.buttons[static_cast<size_t>(b)] = down;
            down ? Press(ControlId(Source::JoystickButton, b))
                 : Release(ControlId(Source::JoystickButton, b));
            break;
        }
        case SDL_JOYAXISMOTION: {
            auto it = devices_.find(e.jaxis.which);
            // Axes only store their value and queue no edges. For a virtual button bound to an
            // axis, BeginFrame finds the press by comparing held states.
            if (it != devices_.end() && e.jaxis.axis < kJoystickAxes)
                it->second.axes[e.jaxis.axis] = AxisFromRaw(e.jaxis.value);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // SDL sends an opened controller's presses as joystick events too. One press then sets
            // both states, under two different control ids.
            auto it = devices_.find(e.cbutton.which);
            int b = e.cbutton.button;
            if (it == devices_.end() || b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) break;
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (it->second.controllerButtons[b] == down) break;
            it->second.controllerButtons[b] = down;
            down ? Press(ControlId(Source::ControllerButton, b))
                 : Release(ControlId(Source::ControllerButton, b));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = devices_.find(e.caxis.which);
            if (it != devices_.end() && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
                it->second.controllerAxes[e.caxis.axis] = AxisFromRaw(e.caxis.value);
            break;
        }
        case SDL_SENSORUPDATE: {
            SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
            // Readings count only from the sensors OpenDevices chose, even if others are open.
            if (s && (s == gyro_ || s == accel_)) OnSensor(SDL_SensorGetType(s), e.sensor.data);
            break;
        }
        case SDL_WINDOWEVENT:
            // The event gives the size in window units while this class works in pixels: a width
            // of 800 at 2 pixels per point is stored as 1600.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetScreenSize(static_cast<int>(std::lround(static_cast<float>(e.window.data1) *
                                                           pixelsPerPoint_)),
                              static_cast<int>(std::lround(static_cast<float>(e.window.data2) *
                                                           pixelsPerPoint_)));
            break;
        default:
            break;
    }
}

void Input::AddDevice(int instanceId, std::string name, SDL_Joystick* joystick,
                      SDL_GameController* controller) {
    Device d;
    d.name = std::move(name);
    d.joystick = joystick;
    d.controller = controller;
    devices_[instanceId] = std::move(d);
    // Keeps the order of connection, which GetJoystickNames reports and InjectKey uses to pick a
    // device. It must hold the same ids as devices_.
    deviceOrder_.push_back(instanceId);
    Log::Info("Joystick connected: " + devices_[instanceId].name);
}

void Input::RemoveDevice(int instanceId) {
    auto it = devices_.find(instanceId);
    // A second removal of the same device does nothing.
    if (it == devices_.end()) return;
    Device& d = it->second;
    // Buttons held on a device that went away count as released.
    for (int b = 0; b < kJoystickButtons; ++b)
        if (d.buttons[static_cast<size_t>(b)]) Release(ControlId(Source::JoystickButton, b));
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (d.controllerButtons[b]) Release(ControlId(Source::ControllerButton, b));
    if (d.controller)
        SDL_GameControllerClose(d.controller);
    else if (d.joystick)
        SDL_JoystickClose(d.joystick);
    // The name is read through a reference into the map, so this has to come before the erase.
    Log::Info("Joystick disconnected: " + d.name);
    devices_.erase(it);
    deviceOrder_.erase(std::remove(deviceOrder_.begin(), deviceOrder_.end(), instanceId),
                       deviceOrder_.end());
}

// Gives the lowest number not in use instead of SDL's own id. With fingers 0 and 1 down and 0
// lifted, the next finger is 0 again, though not before BeginFrame has reported the old one as
// Ended and removed it.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& [k, f] : fingers_) used = used || f.id == id;
        if (!used) return id;
    }
}

Vec2 Input::FromSdl(int x, int y) const {
    // Flips y so that SDL's top row becomes the highest one. On a screen 600 pixels high at 1
    // pixel per point, y = 0 gives 599 and y = 599 gives 0.
    return {static_cast<float>(x) * pixelsPerPoint_,
            static_cast<float>(screenHeight_ - 1) - static_cast<float>(y) * pixelsPerPoint_};
}

void Input::ToSdl(Vec2 screen, Sint32& x, Sint32& y) const {
    // Undoes FromSdl, rounding to whole SDL units. Above 1 pixel per point, an injected position
    // can therefore come back slightly moved.
    x = static_cast<Sint32>(std::lround(screen.x / pixelsPerPoint_));
    y = static_cast<Sint32>(
        std::lround((static_cast<float>(screenHeight_ - 1) - screen.y) / pixelsPerPoint_));
}

void Input::SetScreenSize(int width, int height) {
    // An empty size is ignored and the last one kept, because InjectTouch divides by both values.
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

// --- frames ---------------------------------------------------------------------------------

void Input::BeginFrame() {
    ++frame_;
    // A reset lasts for the rest of one frame only. Controls still held then read as held again.
    reset_ = false;
    // What arrived since the last call becomes this frame's edges. The pending lists are cleared
    // explicitly because a moved-from vector has no promised content.
    pressed_ = std::move(pendingPressed_);
    released_ = std::move(pendingReleased_);
    pendingPressed_.clear();
    pendingReleased_.clear();
    scroll_ = pendingScroll_;
    pendingScroll_ = {};

    touches_.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        FingerState& f = it->second;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Movement since the previous BeginFrame, however many motion events came between;
        // lastPosition then moves on for the next frame.
        t.deltaPosition = f.position - f.lastPosition;
        f.lastPosition = f.position;
        if (f.began) {
            // A finger that went down and up within one frame shows Began now, Ended next.
            t.phase = TouchPhase::Began;
            // Motion in the first frame is covered by Began, so the next frame shows Stationary
            // unless the finger moves again. The ended flag is left set and is reported then.
            f.began = f.moved = false;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
            f.moved = false;
        }
        touches_.push_back(t);
        // The entry goes once Ended has been published, which also frees its finger id.
        it = t.phase == TouchPhase::Ended ? fingers_.erase(it) : std::next(it);
    }
    // Gives game code a steady order by finger id, whatever order the fingers are stored in.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });

    for (auto& [name, v] : virtuals_) {
        bool was = v.held;
        v.held = false;
        bool edgeDown = false, edgeUp = false;
        for (const InputBinding& b : v.bindings) {
            v.held = v.held || BindingHeld(b);
            // Only keys and buttons queue edges; bindings to axes show up through the held
            // comparison alone.
            if (b.source == Source::Key || b.source == Source::MouseButton ||
                b.source == Source::ControllerButton || b.source == Source::JoystickButton) {
                uint32_t c = ControlId(b.source, b.code);
                edgeDown = edgeDown || Contains(pressed_, c);
                edgeUp = edgeUp || Contains(released_, c);
            }
        }
        // The edge catches taps shorter than a frame, where the control is already up again and
        // held never turns true. It also reports a new press while another binding holds the
        // button, such as "enter" pressed with "return" down.
        v.pressed = (v.held && !was) || edgeDown;
        // No release is reported while any binding still holds the button. A tap within one frame
        // gives pressed and released together.
        v.released = (!v.held && was) || (edgeUp && !v.held);
    }
}

void Input::ResetInputAxes() {
    // The state itself is untouched: queries that test this flag answer nothing until the next
    // BeginFrame.
    reset_ = true;
}

bool Input::Held(uint32_t control) const {
    // The source sits in the top 8 bits and the code in the low 24, so 0x01000004 means source 1,
    // code 4.
    auto source = static_cast<Source>(control >> 24);
    int code = static_cast<int>(control & 0xFFFFFF);
    switch (source) {
        case Source::Key:
            // The bounds are checked before the lookup, so a code outside the table reads as not
            // held.
            return code > 0 && code < SDL_NUM_SCANCODES && keys_[code];
        case Source::MouseButton:
            return code >= 0 && code < kMouseButtons && mouse_[code];
        case Source::ControllerButton:
            if (code < 0 || code >= SDL_CONTROLLER_BUTTON_MAX) return false;
            // A button counts as held if any connected device has it down; queries do not tell
            // devices apart.
            for (auto& [id, d] : devices_)
                if (d.controllerButtons[code]) return true;
            return false;
        case Source::JoystickButton:
            if (code < 0 || code >= kJoystickButtons) return false;
            for (auto& [id, d] : devices_)
                if (d.buttons[static_cast<size_t>(code)]) return true;
            return false;
        // Axes have no held state at this level; BindingHeld derives one from their value.
        default:
            return false;
    }
}

bool Input::PressedThisFrame(uint32_t control) const {
    return !reset_ && Contains(pressed_, control);
}
bool Input::ReleasedThisFrame(uint32_t control) const {
    return !reset_ && Contains(released_, control);
}

float Input::BindingValue(const InputBinding& b) const {
    switch (b.source) {
        case Source::ControllerAxis: {
            if (b.code < 0 || b.code >= SDL_CONTROLLER_AXIS_MAX) return 0;
            float best = 0;
            // The device pushed furthest wins, whatever the direction: -0.8 on one beats 0.5 on
            // another. The dead zone is applied to the winner only.
            for (auto& [id, d] : devices_)
                if (std::abs(d.controllerAxes[b.code]) > std::abs(best))
                    best = d.controllerAxes[b.code];
            return ApplyDeadZone(best) * b.scale;
        }
        case Source::JoystickAxis: {
            if (b.code < 0 || b.code >= kJoystickAxes) return 0;
            float best = 0;
            for (auto& [id, d] : devices_) {
                float v = d.axes[static_cast<size_t>(b.code)];
                if (std::abs(v) > std::abs(best)) best = v;
            }
            return ApplyDeadZone(best) * b.scale;
        }
        default:
            // A digital control gives its full scale or nothing, so "left" with scale -1 yields
            // -1.
            return Held(ControlId(b.source, b.code)) ? b.scale : 0.0f;
    }
}

bool Input::BindingHeld(const InputBinding& b) const {
    // The scaled value keeps its sign, so only one direction counts as held. With scale -1 that is
    // the raw negative half, and a push the other way never presses the button.
    if (b.source == Source::ControllerAxis || b.source == Source::JoystickAxis)
        return BindingValue(b) >= 0.5f;
    return Held(ControlId(b.source, b.code));
}

// --- queries --------------------------------------------------------------------------------

uint32_t Input::NamedControl(std::string_view name, bool& ok) const {
    // Joystick names are tried first, then "mouse 0" to "mouse 4", then keyboard names. When ok
    // comes back false the returned id means nothing and callers must not use it.
    ok = true;
    int jb = JoystickButtonFromName(name);
    if (jb >= 0) return ControlId(Source::JoystickButton, jb);
    if (name.size() == 7 && name.substr(0, 6) == "mouse " && name[6] >= '0' && name[6] <= '4')
        return ControlId(Source::MouseButton, name[6] - '0');
    int sc = ScancodeFromName(name);
    ok = sc != SDL_SCANCODE_UNKNOWN;
    return ControlId(Source::Key, sc);
}

bool Input::GetKey(std::string_view name) const {
    bool ok;
    uint32_t c = NamedControl(name, ok);
    // Reads the live state, so a tap that ended before the frame began is missed here, while
    // GetKeyDown reports it.
    return ok && !reset_ && Held(c);
}
bool Input::GetKeyDown(std::string_view name) const {
    bool ok;
    uint32_t c = NamedControl(name, ok);
    return ok && PressedThisFrame(c);
}
bool Input::GetKeyUp(std::string_view name) const {
    bool ok;
    uint32_t c = NamedControl(name, ok);
    return ok && ReleasedThisFrame(c);
}
bool Input::GetKey(SDL_Scancode key) const {
    return !reset_ && Held(ControlId(Source::Key, key));
}
bool Input::GetKeyDown(SDL_Scancode key) const {
    return PressedThisFrame(ControlId(Source::Key, key));
}
bool Input::GetKeyUp(SDL_Scancode key) const {
    return ReleasedThisFrame(ControlId(Source::Key, key));
}
bool Input::anyKeyDown() const {
    // Counts mouse, joystick and controller buttons as well as keys, but not axes or touches.
    return !reset_ && !pressed_.empty();
}

bool Input::GetMouseButton(int button) const {
    return !reset_ && button >= 0 && button < kMouseButtons && mouse_[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return PressedThisFrame(ControlId(Source::MouseButton, button));
}
bool Input::GetMouseButtonUp(int button) const {
    return ReleasedThisFrame(ControlId(Source::MouseButton, button));
}

bool Input::GetButton(std::string_view name) const {
    auto it = virtuals_.find(name);
    // Uses the state worked out in BeginFrame, so changed bindings take effect from the next
    // frame, whereas GetAxis sees them at once.
    return !reset_ && it != virtuals_.end() && it->second.held;
}
bool Input::GetButtonDown(std::string_view name) const {
    auto it = virtuals_.find(name);
    return !reset_ && it != virtuals_.end() && it->second.pressed;
}
bool Input::GetButtonUp(std::string_view name) const {
    auto it = virtuals_.find(name);
    return !reset_ && it != virtuals_.end() && it->second.released;
}

float Input::GetAxis(std::string_view name) const {
    auto it = virtuals_.find(name);
    if (reset_ || it == virtuals_.end()) return 0;
    float best = 0;
    for (const InputBinding& b : it->second.bindings) {
        float v = BindingValue(b);
        // Only a strictly stronger value replaces the earlier one, so ties go to the binding
        // listed first. With the default "Horizontal", holding "left" and "right" together gives
        // -1.
        if (std::abs(v) > std::abs(best)) best = v;
    }
    // A binding's scale may be larger than 1, but callers get at most full deflection.
    return std::clamp(best, -1.0f, 1.0f);
}

std::vector<std::string> Input::GetJoystickNames() const {
    std::vector<std::string> names;
    // In order of connection. at() throws if an id has no device, so both containers must change
    // together.
    for (int id : deviceOrder_) names.push_back(devices_.at(id).name);
    return names;
}

// --- sensors --------------------------------------------------------------------------------

void Input::OpenDevices() {
    // With no SDL subsystem running there is nothing to open, so the call has no effect.
    if (SDL_WasInit(0) == 0) return;
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        SDL_SensorType type = SDL_SensorGetDeviceType(i);
        // The first sensor of each kind is taken, and one already open is kept when this is called
        // again.
        if (type == SDL_SENSOR_GYRO && !gyro_) gyro_ = SDL_SensorOpen(i);
        if (type == SDL_SENSOR_ACCEL && !accel_) accel_ = SDL_SensorOpen(i);
    }
    if (gyro_) Log::Info("Gyroscope found");
}

void Input::CloseSensors() {
    if (gyro_) SDL_SensorClose(gyro_);
    if (accel_) SDL_SensorClose(accel_);
    // Cleared so that a second call closes nothing and HandleEvent no longer matches these
    // sensors.
    gyro_ = accel_ = nullptr;
}

void Input::SetGyroscopeEnabled(bool enabled) {
    // Stays off when there is no gyroscope, whatever the caller asked for.
    gyroEnabled_ = enabled && HasGyroscope();
    // The zeroed gravity also makes OnSensor start afresh from its next accelerometer reading.
    if (!gyroEnabled_) gravity_ = userAcceleration_ = rotationRate_ = {};
}

void Input::OnSensor(SDL_SensorType type, const float* data) {
    if (!gyroEnabled_) return;
    if (type == SDL_SENSOR_GYRO) {
        rotationRate_ = {data[0], data[1], data[2]};
        return;
    }
    // The accelerometer reads +1 g away from the earth at rest; gravity points towards it.
    // A slow low-pass separates gravity from the player's own movement.
    Vec3 g = Vec3{data[0], data[1], data[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
    // A zero vector means no reading yet, so the first one is taken whole instead of creeping up
    // from zero. Later ones move it a tenth of the way: a jump from 0 to 1 shows as 0.1, then
    // 0.19. At rest, a reading of +9.80665 on one axis ends up as -1 there.
    gravity_ = gravity_ == Vec3{} ? g : Vec3::Lerp(gravity_, g, 0.1f);
    // What the filter has not absorbed counts as the player's movement; it is zero after the first
    // reading.
    userAcceleration_ = g - gravity_;
}

// --- scripted input -------------------------------------------------------------------------

void Input::InjectKey(std::string_view name, bool down) {
    int jb = JoystickButtonFromName(name);
    if (jb >= 0) {
        // A joystick button needs a device to be pressed on. Without one, a scripted device with
        // id -1 is added, and later calls find it at the front of the list.
        if (deviceOrder_.empty()) InjectJoystickAdded(-1, "Scripted joystick");
        InjectJoystickButton(deviceOrder_.front(), jb, down);
        return;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(ScancodeFromName(name));
    HandleEvent(e);
}

void Input::InjectMouseButton(int button, bool down, Vec2 position) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SdlMouseButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // HandleEvent converts the position back with FromSdl, so the caller gives it in the same
    // upward pixels the queries return.
    ToSdl(position, e.button.x, e.button.y);
    HandleEvent(e);
}

void Input::InjectMouseMove(Vec2 position) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    ToSdl(position, e.motion.x, e.motion.y);
    HandleEvent(e);
}

void Input::InjectTouch(int64_t finger, TouchPhase phase, Vec2 position) {
    SDL_Event e{};
    // SDL has no event for a resting finger, so Stationary is sent as motion too and sets the
    // moved flag. Canceled ends the touch like Ended.
    e.type = phase == TouchPhase::Began                                      ? SDL_FINGERDOWN
             : (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) ? SDL_FINGERUP
                                                                             : SDL_FINGERMOTION;
    e.tfinger.fingerId = finger;
    // The reverse of the scaling in HandleEvent, which multiplies by the same screen size.
    e.tfinger.x = position.x / static_cast<float>(screenWidth_);
    e.tfinger.y = 1 - position.y / static_cast<float>(screenHeight_);
    HandleEvent(e);
}

void Input::InjectJoystickAdded(int instanceId, std::string name) {
    // Adds the device directly, because the SDL event would try to open real hardware. A known id
    // is left as it is, with its name and state.
    if (!devices_.count(instanceId)) AddDevice(instanceId, std::move(name), nullptr, nullptr);
}

void Input::InjectJoystickRemoved(int instanceId) {
    SDL_Event e{};
    e.type = SDL_JOYDEVICEREMOVED;
    e.jdevice.which = instanceId;
    HandleEvent(e);
}

// The device must have been added before; HandleEvent drops buttons of unknown ids.
void Input::InjectJoystickButton(int instanceId, int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = instanceId;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    HandleEvent(e);
}

void Input::InjectJoystickAxis(int instanceId, int axis, float value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = instanceId;
    e.jaxis.axis = static_cast<Uint8>(axis);
    // Passes through the 16-bit range as a real stick would, so values beyond -1 and 1 are cut
    // off.
    e.jaxis.value = RawFromAxis(value);
    HandleEvent(e);
}

// Sets only the controller state. A real controller would also send the matching joystick button,
// which a script has to inject itself.
void Input::InjectControllerButton(int instanceId, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = instanceId;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    HandleEvent(e);
}

void Input::InjectSensor(SDL_SensorType type, Vec3 value) {
    const float data[3] = {value.x, value.y, value.z};
    // Skips HandleEvent, which accepts only opened sensors. It still has no effect unless the
    // gyroscope is enabled, and accelerometer values are in SDL's m/s², not in g.
    OnSensor(type, data);
}

void Input::InjectControllerAxis(int instanceId, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = instanceId;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = RawFromAxis(value);
    HandleEvent(e);
}

}  // namespace eng
