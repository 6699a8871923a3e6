// The small behaviours that give scene objects their motion: panels that grow, slide or
// bounce in, cards that fly in and shake, icons that pulse, wings that flap, layers that
// follow the device's tilt, texts that fade. Most drive the engine's tweens (`Tweens`); the
// others change their object every frame themselves. Four are driven from game code: the
// enemy panel slides its parts in (`MoveIn::MoveInNow`), the armour icon pulses when a
// chain collected armour (`WobbleScript::ActivateWobbling`), a board effect sends a
// projectile (`CurveTowards`) and enemy tiles list what `HideWhileMoving` hides.
//
// Settings are plain fields with the defaults a component starts with.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace grusk {

/// Moves its object around an ellipse.
class CircleAnimation final : public eng::Component {
  public:
    float xRadius = 1, yRadius = 0.2f, loopTime = 2, loopOffset = 0;
    float zOffsetAbove = 0, zOffsetBelow = 0;
    void Update() override;

  private:
    float time_ = 0;
    bool started_ = false;
};

/// A projectile's curved flight to `targetPosition` over `duration` (set before its first
/// frame).
class CurveTowards final : public eng::Component {
  public:
    float duration = 3;
    eng::Vec3 targetPosition{};
    void Start() override;
};

/// Drives the wobble parameters of its sprite's material, dying away over `WobbleTime`.
class SpriteWobbleEffect final : public eng::Component {
  public:
    float StartFrequencyFactor = 200, StartEffectPower = 10, WobbleTime = 1, StartX = 0.5f;
    void Start() override;
    void Update() override;

  private:
    float timeLeft_ = 0, direction_ = 1;
};

/// A face-down card of a row from which the player picks one: it flies in, waits and shakes;
/// a pick shows `eventCard` and sends the others away.
class FlyInWobbleAndShake final : public eng::Component {
  public:
    float flyInTime = 2, flyInDelay = 1;
    eng::ObjectRef topObject, PickText, eventCard;
    std::vector<eng::Ref<FlyInWobbleAndShake>> otherCards;
    void Awake() override;
    void OnEnable() override;
    void Pick();
    void FlyOut();

  private:
    eng::Routine FlyIn();
    eng::Routine FlyOutOthers();
};

/// Grows from nothing to its scale each time it is enabled.
class GrowPanelOnEnable final : public eng::Component {
  public:
    float EffectDuration = 1;
    eng::Ease EaseType = eng::Ease::BounceOut;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Tween tween_;
};

/// Settings only.
class GrowPanelToWidth final : public eng::Component {
  public:
    float EffectDuration = 1;
    eng::Ease EaseType = eng::Ease::BounceOut;
    float AspectHeight = 0, AspectWidth = 0, StartWidth = 0;
    eng::ObjectRef rectTransform;
};

/// Hides `ToHide` while its object moves.
class HideWhileMoving final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> ToHide;
    void Start() override;
    void Update() override;

  private:
    eng::Vec3 last_{};
    bool hidden_ = true;
};

/// Slides in from `StartOffset` at creation and on `MoveInNow`.
class MoveIn final : public eng::Component {
  public:
    eng::Vec3 StartOffset{-10, 0, 0};
    float EffectTime = 1;
    eng::Ease EaseType = eng::Ease::BounceOut;
    void Start() override { MoveInNow(); }
    /// Does nothing while the slide still runs.
    void MoveInNow();
    bool sliding() const { return tween_.IsActive(); }

  private:
    eng::Tween tween_;
};

/// Slides out by `TargetOffset` after `Delay`.
class MoveOut final : public eng::Component {
  public:
    eng::Vec3 TargetOffset{-10, 0, 0};
    float EffectTime = 1, Delay = 0;
    eng::Ease EaseType = eng::Ease::BounceOut;
    void Start() override;

  private:
    eng::Routine Run();
    eng::Tween tween_;
};

/// Drops in from 100 units above each time it is enabled.
class MoveUpOnEnable final : public eng::Component {
  public:
    void OnEnable() override;
};

/// Pressed and released: down by `offset`, up again, each finishing the other first.
class OffsetPosition final : public eng::Component {
  public:
    eng::Vec2 offset{};
    void Down();
    void Up();

  private:
    void Shift(eng::Vec2 by);
    eng::Tween tween_;
};

/// Follows the device's tilt where a gyroscope is; stays still otherwise.
class ParalaxLayer final : public eng::Component {
  public:
    float layerFactor = 100;
    void Start() override;
    void Update() override;
};

/// Scales and moves in from a point (or an object) each time it is enabled.
class ScaleAndMoveIn final : public eng::Component {
  public:
    float Duration = 1, ScaleInFrom = 0;
    eng::Vec3 MoveInFrom{};
    eng::ObjectRef MoveInFromObject;
    eng::Ease ScaleEaseType = eng::Ease::Linear, MoveEaseType = eng::Ease::Linear;
    void OnEnable() override { DoIt(); }
    void DoIt();
};

/// Grows from `StartScale` at creation.
class ScaleIn final : public eng::Component {
  public:
    eng::Vec3 StartScale{};
    float EffectTime = 1;
    eng::Ease EaseType = eng::Ease::BounceOut;
    void Start() override;

  private:
    eng::Tween tween_;
};

/// Zooms a panel to fill the screen and back.
class ScaleOnClick final : public eng::Component {
  public:
    eng::ObjectRef ToScale, ToEnable;
    void Start() override;
    void ScaleNow();
    bool zoomed() const { return zoomed_; }

  private:
    eng::Vec3 scale_{1, 1, 1}, position_{};
    eng::Tween scaleTween_, moveTween_;
    bool zoomed_ = false;
};

/// Keeps a text's drop shadow under its world position.
class ShadowMover final : public eng::Component {
  public:
    void Update() override;
};

/// An endless shake and bounce while enabled.
class WobbleAndShake final : public eng::Component {
  public:
    float ShakeDuration = 0.5f;
    eng::Vec3 ShakeIntensity{0, 0, 10};
    float BounceDuration = 1.2f, BounceScale = 1.2f, ShrinkDuration = 0.2f, ResetTime = 0.5f;
    void OnEnable() override;
    void OnDisable() override { stop_ = true; }
    void OnDestroy() override { stop_ = true; }

  private:
    eng::Routine Run();
    bool stop_ = false;
};

/// Flaps a list of wings.
class WingWiggler final : public eng::Component {
  public:
    float totalTime = 1, angle = 10;
    std::vector<eng::ObjectRef> wings;
    std::vector<float> factors;
    void Update() override;

  private:
    float timer_ = 0;
};

/// One pulse of the scale after a wait.
class WobbleScript final : public eng::Component {
  public:
    float ScaleTo = 2, EffectTime = 2000, WaitTime = 0;
    void Start() override;
    void Update() override;
    /// Starts (or restarts) the pulse from its wait.
    void ActivateWobbling();
    bool started() const { return started_; }

  private:
    bool started_ = false;
    float time_ = 0;
    eng::Vec3 scale_{1, 1, 1};
    bool remembered_ = false;
};

/// Fades its text out after a wait.
class FadeOutText final : public eng::Component {
  public:
    float TimetoHide = 1, WaitTime = 0;
    void Start() override;
    void Update() override;

  private:
    eng::Color start_ = eng::Color::White();
    float time_ = 0;
};

/// Spins its 2D physics body at `angularVelocity` degrees per second.
class RotateScript final : public eng::Component {
  public:
    float angularVelocity = 0;
    void Start() override;
};

}  // namespace grusk
