// The input service: keyboard, mouse, touch and game controllers gathered from SDL events
// into one snapshot per frame. "Down" and "Up" queries mean in this frame, plain queries
// mean held. Named virtual buttons ("Fire1", "Fire2", "Fire3", "Cancel", "Start",
// "PageLeft", "PageRight") and axes ("Horizontal", "Vertical", "Axis1".."Axis28") read
// rebindable lists of controls; "joystick button 0".."19" and key names ("escape", "f5",
// "space", "a") are read directly. Device tilt comes from SDL sensors where the device has
// them (a desktop has none: HasGyroscope() is false and gravity() zero).
//
// The app feeds every SDL event to HandleEvent(); the world's pre-update system calls
// BeginFrame(), which turns what arrived since the last frame into this frame's snapshot.
// Tests drive the same path with the Inject* helpers, which build SDL events.
//
// Coordinates (mouse, touch) are screen pixels with the origin at the bottom-left and y up,
// as cameras take them (SDL's y grows downwards: y = height - 1 - y_sdl). The app tells the
// service the screen size; window resize events keep it current.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBinding.h"

namespace eng {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Small, stable while the finger is down; reused after it lifts.
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input final {
  public:
    static constexpr int kJoystickButtons = 20;
    static constexpr int kJoystickAxes = 28;
    static constexpr int kMouseButtons = 5;
    /// Analog controls within this of rest read 0.
    static constexpr float kDeadZone = 0.19f;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The world's input service, made on first use, with its pre-update system that
    /// latches each frame's snapshot.
    static Input& Install(World& world);

    /// Opens the device sensors (tilt); controllers arrive as SDL device events. Needs SDL
    /// to be started; harmless without devices.
    void OpenDevices();
    void HandleEvent(const SDL_Event& event);
    /// Starts a frame: what arrived since the last call becomes this frame's snapshot.
    void BeginFrame();
    /// For the rest of this frame every button reads up and every axis 0, so a press that
    /// one screen consumed is not seen by another.
    void ResetInputAxes();
    uint64_t frame() const { return frame_; }

    // --- keys (key names, "joystick button N", "mouse N") ---------------------------------
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool GetKey(SDL_Scancode key) const;
    bool GetKeyDown(SDL_Scancode key) const;
    bool GetKeyUp(SDL_Scancode key) const;
    /// Any key, mouse button or controller button went down this frame.
    bool anyKeyDown() const;

    // --- mouse ------------------------------------------------------------------------------
    /// 0 primary, 1 secondary, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    /// Wheel movement this frame (y up positive).
    Vec2 mouseScroll() const { return scroll_; }

    // --- touch ------------------------------------------------------------------------------
    int touchCount() const { return reset_ ? 0 : static_cast<int>(touches_.size()); }
    /// Touch i of this frame (0 <= i < touchCount()).
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    /// The screen in pixels (what cameras and touches use).
    void SetScreenSize(int width, int height);
    /// Pixels per window point (above 1 on HiDPI screens, where SDL's mouse positions and
    /// window sizes are in points).
    void SetPixelsPerPoint(float scale) { pixelsPerPoint_ = scale > 0 ? scale : 1; }

    // --- virtual buttons and axes -----------------------------------------------------------
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// -1..1; the bound control with the largest magnitude wins. Not smoothed.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
    bool HasVirtual(std::string_view name) const;

    /// Replaces the controls behind a virtual name (making the name if new).
    void SetBindings(const std::string& name, std::vector<InputBinding> bindings);
    void AddBinding(const std::string& name, InputBinding binding);
    /// The controls behind a name; empty for an unknown name.
    std::vector<InputBinding> Bindings(std::string_view name) const;
    /// Back to the default keyboard and gamepad bindings.
    void ResetBindings();

    // --- joysticks and sensors --------------------------------------------------------------
    /// Names of the connected joysticks and controllers, in connection order.
    std::vector<std::string> GetJoystickNames() const;
    bool HasGyroscope() const { return gyro_ != nullptr || simulatedSensors_; }
    bool HasAccelerometer() const { return accel_ != nullptr || simulatedSensors_; }
    /// Readings arrive only while enabled; without a gyroscope it stays off.
    void SetGyroscopeEnabled(bool enabled);
    bool gyroscopeEnabled() const { return gyroEnabled_; }
    /// Gravity in g, pointing down through the device (upright: (0, -1, 0)); zero when off.
    Vec3 gravity() const { return gyroEnabled_ ? gravity_ : Vec3{}; }
    /// Acceleration without gravity, in g; zero when off.
    Vec3 userAcceleration() const { return gyroEnabled_ ? userAcceleration_ : Vec3{}; }
    /// Radians per second about x, y, z; zero when off.
    Vec3 rotationRate() const { return gyroEnabled_ ? rotationRate_ : Vec3{}; }

    // --- scripted input for tests and demos (goes through HandleEvent) ----------------------
    // Positions are screen coordinates as above. Controllers and joysticks are addressed by
    // an instance id; InjectJoystickAdded makes a scripted one.
    void InjectKey(std::string_view name, bool down);
    void InjectMouseButton(int button, bool down, Vec2 position);
    void InjectMouseMove(Vec2 position);
    void InjectTouch(int64_t finger, TouchPhase phase, Vec2 position);
    void InjectJoystickAdded(int instanceId, std::string name);
    void InjectJoystickRemoved(int instanceId);
    void InjectJoystickButton(int instanceId, int button, bool down);
    void InjectJoystickAxis(int instanceId, int axis, float value);
    void InjectControllerButton(int instanceId, SDL_GameControllerButton button, bool down);
    void InjectControllerAxis(int instanceId, SDL_GameControllerAxis axis, float value);
    /// Pretends the device has a gyroscope and an accelerometer (tests, demos on desktops).
    void SimulateSensors() { simulatedSensors_ = true; }
    /// A reading of the accelerometer (m/s², +y away from the earth at rest) or the
    /// gyroscope (rad/s), as SDL would deliver it.
    void InjectSensor(SDL_SensorType type, Vec3 value);

  private:
    struct Device {
        std::string name;
        SDL_Joystick* joystick = nullptr;
        SDL_GameController* controller = nullptr;
        std::vector<bool> buttons = std::vector<bool>(kJoystickButtons, false);
        std::vector<float> axes = std::vector<float>(kJoystickAxes, 0.0f);
        bool controllerButtons[SDL_CONTROLLER_BUTTON_MAX] = {};
        float controllerAxes[SDL_CONTROLLER_AXIS_MAX] = {};
    };
    struct FingerState {
        int id = 0;
        Vec2 position, lastPosition;
        bool began = false, moved = false, ended = false, canceled = false;
    };
    struct VirtualState {
        std::vector<InputBinding> bindings;
        bool held = false, pressed = false, released = false;
    };
    // Digital controls share one id space for edges: source in the high byte.
    static uint32_t ControlId(InputBinding::Source source, int code) {
        return (static_cast<uint32_t>(source) << 24) | static_cast<uint32_t>(code & 0xFFFFFF);
    }

    void Press(uint32_t control);
    void Release(uint32_t control);
    bool Held(uint32_t control) const;
    bool PressedThisFrame(uint32_t control) const;
    bool ReleasedThisFrame(uint32_t control) const;
    float BindingValue(const InputBinding& b) const;
    bool BindingHeld(const InputBinding& b) const;
    uint32_t NamedControl(std::string_view name, bool& ok) const;
    void AddDevice(int instanceId, std::string name, SDL_Joystick* joystick,
                   SDL_GameController* controller);
    void RemoveDevice(int instanceId);
    void OnSensor(SDL_SensorType type, const float* data);
    int FreeFingerId() const;
    Vec2 FromSdl(int x, int y) const;
    void ToSdl(Vec2 screen, Sint32& x, Sint32& y) const;
    void CloseSensors();

    bool keys_[SDL_NUM_SCANCODES] = {};
    bool mouse_[kMouseButtons] = {};
    Vec2 mousePosition_;
    Vec2 pendingScroll_, scroll_;
    std::vector<uint32_t> pendingPressed_, pendingReleased_, pressed_, released_;
    std::map<int, Device> devices_;
    std::vector<int> deviceOrder_;
    std::map<int64_t, FingerState> fingers_;
    std::vector<Touch> touches_;
    std::map<std::string, VirtualState, std::less<>> virtuals_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    float pixelsPerPoint_ = 1;
    bool reset_ = false;
    uint64_t frame_ = 0;
    SDL_Sensor* gyro_ = nullptr;
    SDL_Sensor* accel_ = nullptr;
    bool gyroEnabled_ = false;
    bool simulatedSensors_ = false;
    Vec3 gravity_, userAcceleration_, rotationRate_;
};

}  // namespace eng
