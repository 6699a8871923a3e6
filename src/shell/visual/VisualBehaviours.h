// Small behaviours that scenes attach to objects: they show, hide or dim parts of a screen
// by other objects, open dialogs or preferences; tint tile outlines by family; sort sprites
// by depth; and close an enemy's eyes now and then (for good while it will not attack).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/particles/Curve.h"
#include "engine/particles/Gradient.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class Collider2D;
class PostProcessVolume;
class Prefs;
class Sprite;
}  // namespace eng

namespace grusk {

/// The outline colour of a tile family.
eng::Color OutlineColorFor(TileType type);
/// The sorting order that puts a sprite at depth z in front of the ones behind it.
int SortingOrderForZ(float z);

/// The blood curtain's effect amount at `effect` seconds: rises from 0 to 0.25 and falls back
/// every half second.
float CurtainAmount(float effect);
/// The particle nearest `point` (squared distance in x and y below `minDistance`), or -1.
int NearestParticleIndex(const std::vector<eng::Vec2>& particles, eng::Vec2 point,
                         float minDistance);
/// Seconds the drifting follower takes for `distance`: min(distance / speed, 1).
float FollowDuration(float distance, float speed);

/// Shows `image` exactly while a menu of the scene is open.
class DimBackground final : public eng::Component {
  public:
    eng::ObjectRef image;
    std::function<bool()> isAnyMenuOpen;
    void Start() override;
    void Update() override;
};

/// Shows `image` exactly while one of `objects` is active itself.
class DimBackgroundIfEnabled final : public eng::Component {
  public:
    eng::ObjectRef image;
    std::vector<eng::ObjectRef> objects;
    void Start() override;
    void Update() override;
};

/// `ToDisable` are active exactly while `ToCheck` is not.
class DisableIfActive final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> ToDisable;
    eng::ObjectRef ToCheck;
    void Update() override;
};

/// At start hides `ToDisable` when every key is set to a non-zero number (an empty list
/// counts as all set), else shows them.
class DisableIfAllOfThePlayerPrefSet final : public eng::Component {
  public:
    std::vector<std::string> PlayerPrefKeys;
    std::vector<eng::ObjectRef> ToDisable;
    eng::Prefs* prefs = nullptr;
    void Start() override;
};

/// At start hides `ToDisable` when the key is above 0 (shows them with `invert`).
class DisableIfPlayerPrefSet final : public eng::Component {
  public:
    std::string PlayerPrefKey;
    std::vector<eng::ObjectRef> ToDisable;
    bool invert = false;
    eng::Prefs* prefs = nullptr;
    void Start() override;
};

/// `ToDisable` are active exactly while no menu is open.
class DisableWhenDialogActive final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> ToDisable;
    std::function<bool()> isAnyMenuOpen;
    void Update() override;
};

/// The outline of a tile, tinted by the tile's family.
class SpriteOutline final : public eng::Component {
  public:
    TileType type = TileType::Sword;
    /// The outline's sprite renderer object.
    eng::ObjectRef outline;
    void EnableOutline();
    void DisableOutline();
    void SetSprite(std::shared_ptr<eng::Sprite> sprite);
};

/// Sorts its sprite by depth once, at start.
class SpriteSortingToZ final : public eng::Component {
  public:
    bool inverse = true;
    void Start() override;
};

/// The closed eyes drawn over an enemy: shut for a moment every 4 to 6 seconds, and shut
/// for good while the enemy will not attack.
class Blinking final : public eng::Component {
  public:
    float BlinkTime = 0, BlinkDuration = 0;
    /// The closed-eyes picture (a sprite renderer's object).
    eng::ObjectRef blinkRenderer;
    /// Whether the enemy will attack; unset for a picture without an enemy.
    std::function<bool()> willAttack;
    void Start() override;
    void Update() override;
    void CalculateBlinking();
    bool eyesShut() const { return shut_; }

  private:
    void Show(bool shut);
    bool shut_ = false;
};

/// The canvas group on its object is interactable exactly while none of `ToCheck` is active.
class CanvasGroupTogggler final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> ToCheck;
    void Update() override;
};

/// Writes "Level " and the Grusk's level into the text on its object (not translated).
class LevelText final : public eng::Component {
  public:
    std::function<int()> level;
    void Update() override;
};

/// Kept for scenes that carry it: it names the camera's post-processing volume but does
/// not animate its vignette.
class VignetteControl final : public eng::Component {
  public:
    eng::Ref<eng::PostProcessVolume> profile;
    float TimeDivisor = 10;
};

/// Kept for scenes that carry it; it has no behaviour of its own.
class TimeScaleControl final : public eng::Component {};

/// Turns the emission of its particle effect off unless extra particles are wanted.
class ParticleDisabler final : public eng::Component {
  public:
    eng::Prefs* prefs = nullptr;
    void Start() override;
};

/// A press removes the particle nearest the pointer.
class ParticleKillOnTouch final : public eng::Component {
  public:
    eng::ObjectRef particleSystem;
    float minDistance = 5;
    void Update() override;
};

/// Starts with emission off; `Toggle` flips it (a screen binds it to a button).
class ToggleParticleEffect final : public eng::Component {
  public:
    eng::ObjectRef particleSystemToToggle;
    void Awake() override;
    void Toggle();
};

/// The blood curtain's pulse, written to "_EffectAmount" of its sprite's material.
class BloodCurtainScript final : public eng::Component {
  public:
    float effect = 0;
    void Update() override;
};

/// A bump sound when something enters its trigger (the menu's bouncing buttons).
class ButtonCollisionSound final : public eng::Component, public eng::PhysicsListener2D {
  public:
    std::function<void()> bumpSound;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

/// Device tilt moves physics objects: gravity follows the gyroscope while it is wanted.
class PhysicsGravityAdjuster final : public eng::Component {
  public:
    eng::Prefs* prefs = nullptr;
    void Start() override;
    void OnDestroy() override;

  private:
    int hook_ = 0;
};

/// Drifts towards the selected element, or the pointer while it is held.
class FollowMouseSlowly final : public eng::Component {
  public:
    float speed = 1;
    void Update() override;
    void Abort();
    float GetDuration(float distance) const { return FollowDuration(distance, speed); }

  private:
    eng::ObjectRef lastSelected_;
    eng::Tween tween_;
};

/// Plays an idle animation after a while without input, then waits for input again.
class IdleManagement final : public eng::Component {
  public:
    struct Idle {
        std::function<eng::GameObject&(eng::World&)> make;
        float lifeTime = 2;
        bool global = false;
    };
    std::vector<Idle> IdleAnimations;
    float DefaultWaitTimeAfterAction = 60;
    float TimeTillNextAnimation = 60;
    void Update() override;
};

/// A floating text: it scales, turns and changes colour along its curves over its time.
class TextParticle final : public eng::Component {
  public:
    std::string text = "DEFAULT";
    float effectTimeMin = 1, effectTimeMax = 1, effectTime = 1, age = 0;
    bool scalingEnabled = false, rotationEnabled = false, colorChangeEnabled = false,
         randomStartRotationEnabled = false;
    eng::Curve scaling = eng::Curve::Linear(0, 1);
    eng::Vec3 rotateTo{0, 0, 90};
    eng::Ease rotateEaseType = eng::Ease::Linear;
    eng::Gradient color;
    float randomStartRotationMin = 0, randomStartRotationMax = 0;
    void Start() override;
    void Update() override;
};

/// Follows the pointer on its canvas, held inside the canvas's edges; in gamepad play or
/// when chains are drawn by clicking it rests on `positionForControllerSupport` instead.
class FollowMouse final : public eng::Component {
  public:
    eng::ObjectRef positionForControllerSupport;
    eng::Vec2 Offset{0, 150};
    bool Restrict = true;
    eng::Prefs* prefs = nullptr;
    /// Gamepad play is on.
    std::function<bool()> gamepadEnabled;
    void Start() override;
    void Update() override;
    /// The local position for a pointer at `local` on a canvas of `size` units.
    eng::Vec2 Place(eng::Vec2 local, eng::Vec2 size) const;

  private:
    bool selectMode_ = false;
};

/// A panel that tilts towards the side it is pressed on and back.
class TouchToDrag final : public eng::Component {
  public:
    eng::Ease easeIn = eng::Ease::QuartIn, easeOut = eng::Ease::QuartOut;
    void Update() override;

  private:
    eng::Tween tween_;
};

/// Shows `Panel` and grows `Mask` to `TargetScale`, then hides the panel (a reveal).
class BlendScript final : public eng::Component {
  public:
    eng::ObjectRef Panel, Mask;
    float TimeToComplete = 1, TargetScale = 10, RotateBy = 0;
    eng::Ease EaseType = eng::Ease::QuadIn;
    bool Rotate = false;
    void Start() override;

  private:
    eng::Tween tween_;
};

/// Covers a scene change: a picture of the screen laid over everything that fades out over
/// `FullTime` seconds, surviving the change, then removes itself.
class ScreenTransform final : public eng::Component {
  public:
    float FullTime = 2, TimePast = 0;
    bool done = false;
    /// The picture to show (the screen as it was).
    std::function<std::shared_ptr<eng::Sprite>()> capture;
    void Start() override;
    void Update() override;
    float progress() const;

  private:
    void Finish();
    eng::ObjectRef image_, canvas_;
};

}  // namespace grusk
