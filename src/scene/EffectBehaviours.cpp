/*
 * Each behaviour sets itself up in Start and, apart from the lightning, leaves the rest to the
 * text renderer, the physics body or the tweens. The lightning alone redraws on every Update.
 * Random choices come from the world's cosmetic stream.
 */
#include "scene/EffectBehaviours.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

namespace grusk {

void AttackEffect::Start() {
    eng::TextRenderer* text = textParticle.get();
    if (!text || texts.empty()) return;
    eng::Random& rng = world().cosmeticRandom();
    // Range leaves out its upper bound for integers, so passing the size still gives a valid
    // index.
    text->SetText(texts[static_cast<size_t>(rng.Range(0, static_cast<int>(texts.size())))]);
}

void Lightning::Start() {
    if (eng::GameObject* p = Particles.get()) {
        // Only the height is taken from the bolt's start; the particles keep their own x and z.
        eng::Vec3 at = p->transform().position();
        at.y = StartPosition.y;
        p->transform().SetPosition(at);
    }
    Flicker();
}

void Lightning::Update() {
    Flicker();
}

void Lightning::Flicker() {
    // A negative count would turn into a huge size in the cast below, so it is raised to 0, which
    // gives the lines no points.
    const int n = std::max(0, NumberOfPositions);
    eng::Random& rng = world().cosmeticRandom();
    for (int pair = 0; pair < 2; ++pair) {
        std::vector<eng::Vec3> points(static_cast<size_t>(n));
        if (n > 0) points.front() = StartPosition;
        if (n > 1) points.back() = EndPosition;
        // The divisor is the number of points, so the last inner point stops short of the end.
        for (int i = 1; i < n - 1; ++i) {
            // With 20 points, the last inner one has i = 18 and k = 0.9, so the final segment
            // spans a tenth of the bolt, twice the length of the others before the jitter.
            float k = static_cast<float>(i) / static_cast<float>(n);
            eng::Vec3 p = StartPosition + (EndPosition - StartPosition) * k;
            p.y += rng.Range(-Variance, Variance);
            points[static_cast<size_t>(i)] = p;
        }
        // Both lines of a pair get the same points, while the other pair gets its own jitter.
        for (int r : {pair, pair + 2})
            if (eng::LineRenderer* line = renderers[static_cast<size_t>(r)].get())
                line->SetPositions(points);
    }
}

void FireballScript::Start() {
    if (auto* body = gameObject().GetComponent<eng::Rigidbody2D>()) body->velocity = {1, 0};
}

void SpikeTrap::Start() {
    // From flat, (1, 0, 1), up to the spike's own scale.
    auto& tweens = eng::Tweens::Of(world());
    for (const eng::ObjectRef& ref : spikes)
        if (eng::GameObject* spike = ref.get())
            tweens.Scale(spike->transform(), eng::Vec3{1, 0, 1}, effectTime)
                .From(false)
                .SetEase(easeType);
}

}  // namespace grusk
