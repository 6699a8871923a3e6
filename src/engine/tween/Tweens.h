// The tween service of a world: makes tweens and runs them every frame in the update phase
// on the engine clock (scaled time unless a tween asks for unscaled). Any property can be
// tweened through a getter and a setter, so sprites, UI images, texts and rect transforms
// (their anchored position) all work; the Transform shortcuts cover position, scale and
// rotation. A tween with a target dies silently with its object, so setters may capture
// raw pointers into the target.
//   auto& tweens = eng::Tweens::Of(world);
//   tweens.Move(tile.transform(), target, 0.5f).SetEase(eng::Ease::QuadOut).OnComplete(done);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;
class World;

class Tweens final {
  public:
    explicit Tweens(World& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The world's tween service, made (and its system registered) on first use.
    static Tweens& Of(World& world);

    // --- any property ---------------------------------------------------------------------
    Tween Float(ObjectRef target, std::function<float()> get, std::function<void(float)> set,
                float to, float duration);
    Tween Vector2(ObjectRef target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                  Vec2 to, float duration);
    Tween Vector3(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  Vec3 to, float duration);
    Tween Colour(ObjectRef target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration);
    /// The alpha of a colour property, leaving red, green and blue alone.
    Tween Alpha(ObjectRef target, std::function<Color()> get, std::function<void(Color)> set,
                float to, float duration);
    /// A Vec3 property along a Catmull-Rom spline through `nodes` (relative: offsets from
    /// the value at the start).
    Tween Path(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
               std::vector<Vec3> nodes, float duration, bool closed = false);
    /// Every frame the value is its start plus, per axis, a random offset in [-m, m] times
    /// (1 - eased progress); it ends exactly on the start value.
    Tween Shake(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                float duration, Vec3 magnitude);
    /// Swings out by `punch` and back, `vibrato` half-swings dying away; ends on the start.
    Tween Punch(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                Vec3 punch, float duration, int vibrato = 10);

    // --- transforms -------------------------------------------------------------------------
    Tween MoveLocal(Transform& t, Vec3 to, float duration);
    Tween Move(Transform& t, Vec3 toWorld, float duration);
    Tween Scale(Transform& t, Vec3 to, float duration);
    Tween Scale(Transform& t, float to, float duration) {
        return Scale(t, Vec3{to, to, to}, duration);
    }
    /// Local Euler angles in degrees.
    Tween RotateLocal(Transform& t, Vec3 euler, float duration);
    /// World rotation about z in degrees.
    Tween Rotate(Transform& t, float degrees, float duration);
    Tween PathLocal(Transform& t, std::vector<Vec3> nodes, float duration, bool closed = false);
    Tween PathWorld(Transform& t, std::vector<Vec3> nodes, float duration, bool closed = false);
    Tween ShakePosition(Transform& t, float duration, Vec3 magnitude, bool world = false);
    Tween ShakeScale(Transform& t, float duration, Vec3 magnitude);
    Tween ShakeRotation(Transform& t, float duration, Vec3 magnitude);
    Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10);
    Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10);
    Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10);

    /// An empty sequence; fill it with Append/Join/Insert and callbacks.
    Tween Sequence();

    /// Kills (or completes) every tween whose target is this object. Returns how many.
    int KillTweensOf(const ObjectRef& target, bool complete = false);
    void KillAll(bool complete = false);
    /// Tweens running, children of sequences included.
    size_t activeCount() const;

    /// Advances every tween; the world's update system calls this once a frame.
    void Update(float scaledDelta, float unscaledDelta);

  private:
    Tween Make(detail::TweenKind kind, ObjectRef target, int dims, detail::TweenGetter get,
               detail::TweenSetter set, detail::TweenValues given, float duration);

    World& world_;
    std::shared_ptr<detail::TweenPool> pool_;
    int systemId_ = 0;
};

}  // namespace eng
