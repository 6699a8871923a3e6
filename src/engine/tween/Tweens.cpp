/*
 * Creates tweens for arbitrary values and for transforms, and drives them from the world's update
 * phase. The typed makers wrap their getter and setter so that the value travels as four floats,
 * and end in Make, which fills a slot of the pool and returns a handle to it. The transform
 * shortcuts pick an accessor pair for position, scale or angles and pass the object's own ref as
 * the target. The running state lives in the pool; this service feeds it the scaled and unscaled
 * frame times and offers bulk kills over its top-level tweens.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

using detail::TweenGetter;
using detail::TweenKind;
using detail::TweenSetter;
using detail::TweenValues;

namespace {

// Pads with a 0 that Unpack3 drops again, so (1, 2, 3) travels as {1, 2, 3, 0}.
TweenValues Pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec3 Unpack3(const TweenValues& v) {
    return {v[0], v[1], v[2]};
}

TweenGetter Get3(std::function<Vec3()> get) {
    return [get = std::move(get)] { return Pack(get()); };
}
TweenSetter Set3(std::function<void(Vec3)> set) {
    return [set = std::move(set)](const TweenValues& v) { set(Unpack3(v)); };
}

}  // namespace

Tweens::Tweens(World& world)
    : world_(world), pool_(std::make_shared<detail::TweenPool>(world.cosmeticRandom())) {
    // The pool is built in the initialiser list, so it exists before the system can run. The
    // lambda captures `this`, which is why the destructor must remove the system by the id kept
    // here; otherwise the world would call into a destroyed service.
    systemId_ = world_.AddSystem(Phase::Update, [this](World& w) {
        Update(w.clock().deltaTime(), w.clock().unscaledDeltaTime());
    });
}

Tweens::~Tweens() {
    world_.RemoveSystem(systemId_);
}

// Looks the service up before making one, so repeated calls share one pool and do not register a
// second update system.
Tweens& Tweens::Of(World& world) {
    if (Tweens* t = world.TryGet<Tweens>()) return *t;
    return world.Emplace<Tweens>(world);
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    pool_->Update(scaledDelta, unscaledDelta);
}

// Common end of the makers: takes a slot, fills in what they share and returns the handle.
// Settings particular to one kind, such as path nodes or vibrato, are written to the slot by the
// maker afterwards.
Tween Tweens::Make(TweenKind kind, ObjectRef target, int dims, TweenGetter get, TweenSetter set,
                   TweenValues given, float duration) {
    uint32_t index = pool_->Create(kind);
    detail::TweenState& s = pool_->at(index);
    s.target = target;
    // A target counts only when its ref names a world. KillTweensOf tests this flag first, so a
    // tween without a target is not matched by it.
    s.hasTarget = target.world() != nullptr;
    s.dims = dims;
    s.get = std::move(get);
    s.set = std::move(set);
    s.given = given;
    // Negative lengths become 0: -0.5 is stored as 0, while 0.5 stays as it is.
    s.duration = std::max(0.0f, duration);
    // The generation goes along with the index because slots are reused; the pair tells this tween
    // from a later one in the same slot.
    return Tween(pool_, index, s.generation);
}

Tween Tweens::Float(ObjectRef target, std::function<float()> get, std::function<void(float)> set,
                    float to, float duration) {
    return Make(
        TweenKind::Value, target, 1,
        [get = std::move(get)] {
            return TweenValues{get(), 0, 0, 0};
        },
        [set = std::move(set)](const TweenValues& v) { set(v[0]); }, {to, 0, 0, 0}, duration);
}

Tween Tweens::Vector2(ObjectRef target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                      Vec2 to, float duration) {
    return Make(
        TweenKind::Value, target, 2,
        [get = std::move(get)] {
            Vec2 v = get();
            return TweenValues{v.x, v.y, 0, 0};
        },
        [set = std::move(set)](const TweenValues& v) {
            set({v[0], v[1]});
        },
        {to.x, to.y, 0, 0}, duration);
}

Tween Tweens::Vector3(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                      Vec3 to, float duration) {
    return Make(TweenKind::Value, target, 3, Get3(std::move(get)), Set3(std::move(set)), Pack(to),
                duration);
}

Tween Tweens::Colour(ObjectRef target, std::function<Color()> get, std::function<void(Color)> set,
                     Color to, float duration) {
    return Make(
        TweenKind::Value, target, 4,
        [get = std::move(get)] {
            Color c = get();
            return TweenValues{c.r, c.g, c.b, c.a};
        },
        [set = std::move(set)](const TweenValues& v) {
            set({v[0], v[1], v[2], v[3]});
        },
        {to.r, to.g, to.b, to.a}, duration);
}

Tween Tweens::Alpha(ObjectRef target, std::function<Color()> get, std::function<void(Color)> set,
                    float to, float duration) {
    // `get` is copied, not moved, because the setter below needs it as well.
    auto getAlpha = [get] { return get().a; };
    // Reads the colour afresh on each write and replaces just its alpha, so changes made to red,
    // green or blue while the tween runs are kept.
    auto setAlpha = [get, set = std::move(set)](float a) { set(get().WithAlpha(a)); };
    return Float(target, getAlpha, setAlpha, to, duration);
}

Tween Tweens::Path(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                   std::vector<Vec3> nodes, float duration, bool closed) {
    Tween t =
        Make(TweenKind::Path, target, 3, Get3(std::move(get)), Set3(std::move(set)), {}, duration);
    // The nodes and the closed flag go into the slot before the caller receives the handle, so no
    // update sees the path without them.
    detail::TweenState& s = pool_->at(t.index_);
    s.nodes = std::move(nodes);
    s.closedPath = closed;
    return t;
}

Tween Tweens::Shake(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    float duration, Vec3 magnitude) {
    // Drops the signs so that each component is a half-width: -3 and 3 both give offsets between
    // -3 and 3.
    magnitude = {std::abs(magnitude.x), std::abs(magnitude.y), std::abs(magnitude.z)};
    return Make(TweenKind::Shake, target, 3, Get3(std::move(get)), Set3(std::move(set)),
                Pack(magnitude), duration);
}

Tween Tweens::Punch(ObjectRef target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    Vec3 punch, float duration, int vibrato) {
    Tween t = Make(TweenKind::Punch, target, 3, Get3(std::move(get)), Set3(std::move(set)),
                   Pack(punch), duration);
    // At least one half-swing is kept, so a vibrato of 0 or -4 becomes 1. The punch vector, unlike
    // a shake's magnitude, keeps its signs, since they give the direction of the first swing.
    pool_->at(t.index_).vibrato = std::max(1, vibrato);
    return t;
}

// --- transforms ---------------------------------------------------------------------------

namespace {
// Getter and setter for one property of a transform. Both hold a raw pointer to it, so a tween
// using them must have the transform's own object as its target, which ends the tween when the
// object goes.
struct TransformAccess {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
};
TransformAccess LocalPosition(Transform& t) {
    Transform* p = &t;
    return {[p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }};
}
TransformAccess WorldPosition(Transform& t) {
    Transform* p = &t;
    return {[p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }};
}
TransformAccess LocalScale(Transform& t) {
    Transform* p = &t;
    return {[p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }};
}
TransformAccess LocalEuler(Transform& t) {
    Transform* p = &t;
    return {[p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); }};
}
}  // namespace

Tween Tweens::MoveLocal(Transform& t, Vec3 to, float duration) {
    auto a = LocalPosition(t);
    return Vector3(t.gameObject().ref(), a.get, a.set, to, duration);
}

Tween Tweens::Move(Transform& t, Vec3 toWorld, float duration) {
    auto a = WorldPosition(t);
    return Vector3(t.gameObject().ref(), a.get, a.set, toWorld, duration);
}

Tween Tweens::Scale(Transform& t, Vec3 to, float duration) {
    auto a = LocalScale(t);
    return Vector3(t.gameObject().ref(), a.get, a.set, to, duration);
}

Tween Tweens::RotateLocal(Transform& t, Vec3 euler, float duration) {
    auto a = LocalEuler(t);
    return Vector3(t.gameObject().ref(), a.get, a.set, euler, duration);
}

Tween Tweens::Rotate(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    return Float(
        t.gameObject().ref(), [p] { return p->rotation(); }, [p](float v) { p->SetRotation(v); },
        degrees, duration);
}

Tween Tweens::PathLocal(Transform& t, std::vector<Vec3> nodes, float duration, bool closed) {
    auto a = LocalPosition(t);
    return Path(t.gameObject().ref(), a.get, a.set, std::move(nodes), duration, closed);
}

Tween Tweens::PathWorld(Transform& t, std::vector<Vec3> nodes, float duration, bool closed) {
    auto a = WorldPosition(t);
    return Path(t.gameObject().ref(), a.get, a.set, std::move(nodes), duration, closed);
}

Tween Tweens::ShakePosition(Transform& t, float duration, Vec3 magnitude, bool world) {
    // Chooses the space for reading and writing together; mixing a world getter with a local
    // setter would move the object under a displaced parent.
    auto a = world ? WorldPosition(t) : LocalPosition(t);
    return Shake(t.gameObject().ref(), a.get, a.set, duration, magnitude);
}

Tween Tweens::ShakeScale(Transform& t, float duration, Vec3 magnitude) {
    auto a = LocalScale(t);
    return Shake(t.gameObject().ref(), a.get, a.set, duration, magnitude);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, Vec3 magnitude) {
    auto a = LocalEuler(t);
    return Shake(t.gameObject().ref(), a.get, a.set, duration, magnitude);
}

Tween Tweens::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato) {
    auto a = LocalPosition(t);
    return Punch(t.gameObject().ref(), a.get, a.set, punch, duration, vibrato);
}

Tween Tweens::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato) {
    auto a = LocalScale(t);
    return Punch(t.gameObject().ref(), a.get, a.set, punch, duration, vibrato);
}

Tween Tweens::PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato) {
    auto a = LocalEuler(t);
    return Punch(t.gameObject().ref(), a.get, a.set, punch, duration, vibrato);
}

Tween Tweens::Sequence() {
    // A sequence has no value of its own, hence no accessors and 0 dims. It starts with length 0
    // and without a target.
    return Make(TweenKind::Sequence, ObjectRef{}, 0, nullptr, nullptr, {}, 0);
}

int Tweens::KillTweensOf(const ObjectRef& target, bool complete) {
    // Matches are gathered before any is ended, because Complete fires callbacks, and one that
    // makes a tween could grow the slot list during the walk. The pointers outlast such growth
    // since each state is allocated on its own.
    std::vector<detail::TweenState*> hits;
    pool_->ForEachTopLevel([&](detail::TweenState& s) {
        if (s.hasTarget && s.target == target) hits.push_back(&s);
    });
    for (auto* s : hits) {
        if (complete) pool_->Complete(*s);
        pool_->Kill(*s);
    }
    return static_cast<int>(hits.size());
}

void Tweens::KillAll(bool complete) {
    std::vector<detail::TweenState*> all;
    // Collects first for the same reason as KillTweensOf. Top-level tweens are enough here,
    // because killing a sequence also ends its children.
    pool_->ForEachTopLevel([&](detail::TweenState& s) { all.push_back(&s); });
    for (auto* s : all) {
        if (complete) pool_->Complete(*s);
        pool_->Kill(*s);
    }
}

size_t Tweens::activeCount() const {
    return pool_->aliveCount();
}

}  // namespace eng
