// The game screen's widgets beside the board, drawn in the world: bars that fill towards a
// value with a lighter preview of what the chain being drawn would add (the health orb, the
// experience, gold, loot and wave bars), the ring of the Grusk's status-effect icons around
// the health bar, and the combat log panel. They read the run, the Grusk and the controller
// every frame and change nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "player/GameEvents.h"
#include "shell/visual/ScreenFitting.h"

namespace eng {
class Camera;
class LineRenderer;
class Material;
class Prefs;
class SpriteRenderer;
class TextRenderer;
class Texture;
}  // namespace eng

namespace grusk {

class CombatLog;
class Monster;
class QualitySettingsDialog;
class StatusEffect;

/// A bar from its object's position, `length` long to the right: a dark track and a fill
/// drawn by a bar shader, which is given the value's share ("_EffectAmount") and the
/// preview's ("_PreviewAmount") every frame. With `followsShape` the shader follows the
/// window's shape: a wide window draws with `invertedShader` and a tall one with
/// `normalShader`, the other way round with `swapShaders`. The inverted shader fills from the
/// quad's far end, so a bar whose wide window takes it draws its quad mirrored: in a wide
/// window every bar fills from the left, in a tall one from the right.
class HudBar final : public eng::Component {
  public:
    /// The share shown, 0 to 1.
    std::function<float()> value;
    /// The share with the chain's gain, 0 to 1; none, or a share not above `value`, shows
    /// no preview.
    std::function<float()> preview;
    /// Turns the fill to `alarmColor` (the next attack may be deadly).
    std::function<bool()> alarm;
    float length = 2.5f, thickness = 0.22f;
    eng::Color trackColor{0.2f, 0.18f, 0.22f, 1}, fillColor{0.8f, 0.1f, 0.1f, 1},
        alarmColor{1, 0.3f, 0.1f, 1};
    std::string normalShader = "bar", invertedShader = "bar_inverted";
    bool followsShape = false, swapShaders = false;
    /// Given to the shader's "_Color" when the window's shape changes (the loot bar's tint).
    std::optional<eng::Color> shaderTint;

    /// The shader for a wide (`landscape`) or tall window.
    const std::string& ShaderFor(bool landscape) const;
    /// The fill's renderer; null before `Awake`.
    eng::SpriteRenderer* fill() const;

    void Awake() override;
    void LateUpdate() override;

  private:
    eng::Ref<eng::LineRenderer> track_;
    eng::Ref<eng::SpriteRenderer> fill_;
    bool shaped_ = false, wasLandscape_ = false;
};

/// The health orb: a round flask filled to the animated health, with the chain's heal as a
/// preview while a chain is drawn, a liquid that sloshes (the swash) when the health shown
/// lags the real one, a surface that tilts with the device where it has a motion sensor
/// (still on a desktop), and a pulse when the next attack may be deadly. It draws with the
/// "health_ball" shader on its object's sprite.
class HealthBall final : public eng::Component, public SettingsChangedListener {
  public:
    bool UsePreview = true;
    /// The animated health fraction, with `add` health more.
    std::function<float(int add)> animatedFraction;
    /// The health the chain being drawn would give.
    std::function<int()> potentialGain;
    /// The health held over the maximum, not animated.
    std::function<float()> actualFraction;
    std::function<bool()> drawing, nextAttackDeadly;
    eng::Prefs* prefs = nullptr;
    /// Tells the orb when the motion sensor's setting changes.
    eng::Ref<QualitySettingsDialog> settingsDialog;
    /// The flask's empty and full pictures ("_MainTex" and "_SecondTex").
    std::shared_ptr<eng::Texture> main, other;
    /// A round picture of `size` pixels in `color` with a soft rim.
    static std::shared_ptr<eng::Texture> Disc(int size, eng::Color color);

    float swash = 0, currentRotation = 0, currentAcceleration = 0, rotationToUse = 0;
    float maxSwash = 1.5f, gravityZThreshold = 0.9f;

    /// The next frame's swash: raised to five times the gap between the real and the shown
    /// health, else fading by a hundredth a frame, never below the shake's acceleration nor
    /// above `maxSwash`.
    static float NextSwash(float swash, float actual, float animated, float maxSwash,
                           float acceleration);
    /// The surface's target angle in radians for gravity (x, y) in the screen's plane.
    static float TargetRotation(float gravityX, float gravityY);
    /// A tenth of the shortest turn from `current` towards `target` (radians).
    static float TurnTowards(float current, float target);
    /// One frame of the tilt: 0 without a kept sensor or in the first two seconds of the
    /// scene; otherwise towards the gravity's angle, or towards the last one while the
    /// device lies flat (|gravity z| above the threshold).
    void Tilt(bool sensorOn, float secondsSinceLoad, eng::Vec3 gravity);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void GyroChanged() override { CheckGyroscope(); }

  private:
    void CheckGyroscope();
    eng::Material* Material();
    bool gyroKept_ = false;
    double loadedAt_ = 0;
};

/// A bar that follows its value at a steady rate: each frame the shown value moves towards
/// `currentValue` by `changeRatePerSecond` times the frame time, and lands on it once it is
/// closer than that; `fraction` is the share of `maxValue` shown.
class CustomBar final : public eng::Component {
  public:
    float currentValue = 0, changeRatePerSecond = 20, maxValue = 100, valueToShow = 0;
    /// The shown value after `dt` seconds.
    static float Step(float shown, float target, float rate, float dt);
    float fraction() const { return maxValue > 0 ? valueToShow / maxValue : 0.0f; }
    void Update() override;
};

/// The icons of the Grusk's living status effects on a ring around the object: each new
/// effect gets an icon, a dying one shrinks away in a second, and the icons sit 15 degrees
/// apart from -45 degrees (10 degrees with more than ten).
class StatusEffectsDisplay final : public eng::Component, public EventSink {
  public:
    const Monster* monster = nullptr;
    float radius = 196;
    eng::Vec3 wobbleAmount{2, 2, 2};
    /// Makes an effect's icon under the ring (a picture that opens the effect's details);
    /// unset, the icon is a label with the effect's title.
    std::function<eng::GameObject&(eng::GameObject& ring)> makeIcon;
    /// Shows an effect's texts and picture on its icon.
    std::function<void(eng::GameObject& icon, const StatusEffect& effect)> refreshIcon;

    /// Where the icon at `i` of `count` stands: at s * i - 45 degrees, s being 15 with at
    /// most ten icons and 10 with more, `radius` from the centre.
    static eng::Vec3 RingPosition(size_t i, size_t count, float radius);

    struct Entry {
        const StatusEffect* effect = nullptr;
        eng::ObjectRef display;
        bool wasAlive = false;
        eng::Tween tween;
        std::string title, text, quote, sprite;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    /// Draws attention to the icons of that type (unless one is still moving).
    void WobbleStatusEffect(StatusEffectType type);
    /// Hears the effects that act on their own.
    void ListenTo(EventFanOut& events);
    void Emit(const GameEvent& event) override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh(Entry& entry);
    std::vector<Entry> entries_;
    EventFanOut* events_ = nullptr;
};

/// The combat log's label: its newest lines, redrawn when a line comes while the panel is
/// shown (and when it is shown again).
class CombatLogPanel final : public eng::Component {
  public:
    CombatLog* log = nullptr;
    /// A log without lines opens with its header.
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override { shown_ = ~0ull; }

  private:
    unsigned long long shown_ = ~0ull;
};

/// Places the HUD (the numbers, bars, log and preview, laid out beside the board for a wide
/// window) for the window's shape: as laid out when the window is wide; in a tall window the
/// same columns stand above the board, scaled to the room between the board's top and the
/// window's, so every number and the log stay in view.
class HudPlacement final : public eng::Component {
  public:
    eng::Ref<eng::Camera> camera;
    /// What the HUD covers as laid out (world units) and the board's top edge.
    eng::Vec2 contentMin{}, contentMax{};
    float boardTop = 0;

    void LateUpdate() override;
};

}  // namespace grusk
