/*
 * Turns strike events into short-lived visuals. Emit picks the enemy strikes out of the
 * controller's event stream, Strike plays the flash and bounce at the tile, and Throw sends a
 * projectile on to the health label's position. ShowEnemiesStruck stands apart from the class and
 * shows the step's total, using the same HUD anchor. Objects made here are removed by a delayed
 * Destroy or when their flight completes, so no list of them is kept.
 */
#include "scene/EnemyStrikeView.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/EffectPrefab.h"
#include "core/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "scene/Colors.h"
#include "scene/Prefab.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "shell/i18n/i18n.h"
#include "tile/Shape.h"

namespace grusk {

namespace {

// The flashes an enemy's strike shows, one drawn per strike.
constexpr std::array<EffectPrefab, 2> kStrikeFlashes = {EffectPrefab::EnemyClaw,
                                                        EffectPrefab::EnemySlash};
constexpr float kFlashSeconds = 0.3f;
// Projectiles fly this many world units a second (at game speed 1).
constexpr float kProjectileSpeed = 10.0f;
// How far around the aim point a projectile may land.
constexpr float kAimSpread = 0.25f;

// impactSeconds is how long the impact effect stays in the world, not the flight time. A
// projectile that does not spin swells and shrinks on its way instead.
struct ProjectileLook {
    EffectPrefab flying;
    EffectPrefab impact;
    float impactSeconds;
    bool faceTheTarget;
    bool spin;
};

ProjectileLook ProjectileLookOf(ev::Projectile p) {
    switch (p) {
        case ev::Projectile::Arrow:
            return {EffectPrefab::Arrow, EffectPrefab::ChainHit, 2.0f, true, false};
        case ev::Projectile::ThrowingStar:
            // Facing and spinning combine: the star is first turned to its target and then spins
            // on from that angle.
            return {EffectPrefab::EnemyThrow, EffectPrefab::ChainHit, 2.0f, true, true};
        // These leave the switch for the shared return below, which also serves a value outside
        // the listed ones.
        case ev::Projectile::Sling:
        case ev::Projectile::None:
            break;
    }
    return {EffectPrefab::FallingRock, EffectPrefab::BigEnemyArrival, 2.5f, false, true};
}

// Writes to whichever text component the object carries, the world's or the interface's, so
// callers need not know how the label was built.
void SetLabel(eng::GameObject& go, const std::string& text) {
    if (auto* t = go.GetComponent<eng::TextRenderer>()) t->SetText(text);
    if (auto* t = go.GetComponent<eng::Text>()) t->text = text;
}

}  // namespace

EnemyStrikeView::EnemyStrikeView(ShapesManager& controller) : sm_(controller) {
    // The controller holds on to this view as a sink from here on, so OnDestroy has to take it out
    // again. The controller must still exist then, because sm_ is a plain reference.
    sm_.events.Add(*this);
    connected_ = true;
}

void EnemyStrikeView::OnDestroy() {
    // The flag makes a second call harmless to the sink list: the removal runs once.
    if (connected_) sm_.events.Remove(*this);
    connected_ = false;
}

void EnemyStrikeView::Emit(const GameEvent& event) {
    if (const auto* strike = std::get_if<ev::EnemyStrike>(&event)) Strike(*strike);
}

void EnemyStrikeView::Strike(const ev::EnemyStrike& strike) {
    // Heard as the rule reports it, while the enemy still stands in its cell.
    TileView* view = sm_.ViewOf(sm_.shapes.At(strike.row, strike.column));
    // A cell without a view shows nothing at all, not even the projectile.
    if (!view) return;
    eng::World& world = sm_.world();
    eng::Transform& tile = view->transform();
    // Taken once, so the flash and the projectile start from the same point.
    const eng::Vec3 at = tile.position();
    eng::Random& looks = world.cosmeticRandom();
    if (sm_.prefabManager) {
        const EffectPrefab flash = kStrikeFlashes[static_cast<size_t>(
            looks.Range(0, static_cast<int>(kStrikeFlashes.size())))];
        if (const Prefab* p = sm_.prefabManager->GetEffect(flash))
            world.Destroy(&p->Make(world, at, nullptr), kFlashSeconds);
    }
    auto& tweens = eng::Tweens::Of(world);
    eng::Tween bounce = tweens.Sequence();
    // The bounce lasts 0.4 seconds, 0.15 up to 1.2 and 0.25 back, and ends at a scale of exactly
    // 1.
    bounce.Append(tweens.Scale(tile, 1.2f, 0.15f).SetEase(eng::Ease::CircOut));
    bounce.Append(tweens.Scale(tile, 1.0f, 0.25f).SetEase(eng::Ease::CircIn));
    // The view is given the bounce as its tween, so the tile's animation is known to it and not
    // only to this class.
    view->SetTween(bounce);
    if (strike.projectile != ev::Projectile::None) Throw(strike.projectile, at);
}

void EnemyStrikeView::Throw(ev::Projectile projectile, eng::Vec3 from) {
    // There may be no hook, or the hook may have no position for the label; both leave target
    // empty.
    const std::optional<eng::Vec3> target =
        sm_.hudAnchor ? sm_.hudAnchor(ev::TextAnchor::HealthLabel) : std::nullopt;
    const ProjectileLook look = ProjectileLookOf(projectile);
    const Prefab* flying = sm_.prefabManager ? sm_.prefabManager->GetEffect(look.flying) : nullptr;
    // Checked before anything is made, so a scene without the label or the effect simply shows no
    // flight.
    if (!target || !flying) return;
    eng::World& world = sm_.world();
    eng::Random& looks = world.cosmeticRandom();
    // The integer ranges leave out their upper bounds: x shifts by -0.5 to 0.25 and y by 0 to 0.5,
    // in steps of 0.25. Projectiles thrown together therefore tend to land apart.
    const eng::Vec3 aim =
        *target + eng::Vec3(static_cast<float>(looks.Range(-2, 2)) * kAimSpread,
                            static_cast<float>(looks.Range(0, 3)) * kAimSpread, 0);
    // A game speed below 1 does not slow the flight. At 8 units and a factor of 2 it takes 8 / 10
    // / 2 = 0.4 seconds.
    const float speed = std::max(1.0f, sm_.timings.GameSpeedFactor);
    const float seconds = (aim - from).Length() / kProjectileSpeed / speed;
    eng::GameObject& go = flying->Make(world, from, nullptr);
    auto& tweens = eng::Tweens::Of(world);
    if (look.faceTheTarget)
        go.transform().SetRotation(Utilities::AngleBetweenVector2(from.xy(), aim.xy()));
    if (look.spin) {
        // 1440 degrees are four full turns, whatever the distance, so a short flight spins faster.
        tweens.Rotate(go.transform(), go.transform().rotation() + 1440.0f, seconds);
    } else {
        // An arrow swells as it rises and shrinks as it comes down.
        eng::Tween swell = tweens.Sequence();
        swell.Append(tweens.Scale(go.transform(), 1.2f, seconds * 0.5f));
        // The shrink ends 0.1 seconds before landing: a flight of 0.8 seconds swells for 0.4 and
        // shrinks for 0.3. Flights under 0.2 seconds would give a negative duration, hence the
        // floor of 0.
        swell.Append(tweens.Scale(go.transform(), 1.0f, std::max(0.0f, seconds * 0.5f - 0.1f)));
    }
    const Prefab* impact = sm_.prefabManager->GetEffect(look.impact);
    // An arrow or star passes its final angle on to the impact effect; the stone's tumbling angle
    // is not carried over.
    const bool keepRotation = projectile != ev::Projectile::Sling;
    // The callback runs after this method has returned, so it holds the projectile and the
    // controller by reference handles and looks them up again on landing. Its own seconds is the
    // impact effect's lifetime, hiding the flight time of the same name.
    tweens.Move(go.transform(), aim, seconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([&world, ref = go.ref(), impact, seconds = look.impactSeconds, keepRotation,
                     sm = sm_.gameObject().GetRef<ShapesManager>()] {
            eng::GameObject* o = ref.get();
            if (!o) return;
            if (ShapesManager* c = sm.get())
                c->events.Emit(ev::Sound{SoundEffects::ArmorHit, ev::SoundChannel::Combat});
            if (impact) {
                eng::GameObject& hit = impact->Make(world, o->transform().position(), nullptr);
                if (keepRotation) hit.transform().SetRotation(o->transform().rotation());
                world.Destroy(&hit, seconds);
            }
            // The spin or swell works on the same object, so those tweens are dropped before their
            // target goes.
            eng::Tweens::Of(world).KillTweensOf(ref, false);
            world.Destroy(o);
        });
}

void ShowEnemiesStruck(ShapesManager& sm, const ev::EnemiesStruck& struck) {
    // A step that did no damage shows no number.
    if (struck.damage <= 0) return;
    const std::optional<eng::Vec3> health =
        sm.hudAnchor ? sm.hudAnchor(ev::TextAnchor::HealthLabel) : std::nullopt;
    if (!health) return;
    const std::string text = i18n::Replace(i18n::GetByProperty("floating_dmg"), struck.damage);
    auto& tweens = eng::Tweens::Of(sm.world());
    if (eng::GameObject* label = sm.ReceivingDamageAmountText.get()) {
        // The scene's damage label; it is put back under the damage sign when the pause ends.
        SetLabel(*label, text);
        // The label belongs to the scene, so it is only moved, with no destroy at the end as for
        // the made text below.
        tweens.Move(label->transform(), *health, struck.seconds);
        return;
    }
    if (!sm.BonusTextPrefab) return;
    // Without a damage label the number rises from above the board's middle.
    const eng::Vec3 from =
        sm.positionOfShape(ShapesArray::Rows - 1, 0) +
        eng::Vec3(sm.ShapeSize.x * (ShapesArray::Columns - 1) * 0.5f, sm.ShapeSize.y, 0);
    // The start is half the span between the outer columns from the left one, and one tile above
    // the top row; six columns would put it 2.5 tiles along.
    eng::GameObject& go = sm.BonusTextPrefab->Make(sm.world(), from, sm.canvas.get());
    if (auto* t = go.GetComponent<eng::TextRenderer>()) t->SetColor(sm.palette().HealthColor);
    SetLabel(go, text);
    tweens.Move(go.transform(), *health, struck.seconds)
        .SetEase(eng::Ease::QuadIn)
        .OnComplete([ref = go.ref()] {
            // The text may have gone with its canvas before the flight ends, so the handle is
            // asked again.
            if (eng::GameObject* o = ref.get()) o->world().Destroy(o);
        });
}

}  // namespace grusk
