/*
 * Draws a tile through child objects instead of its own renderer. Awake builds a "Look" child with
 * "Outline" and "Eyes" below it, and puts the SpriteOutline and Blinking behaviours that drive
 * those two on the tile itself. LateUpdate then copies picture and sorting from the tile's
 * renderer, sets tint and size from the state of the tile and the chain, and asks for new outline
 * and eye pictures only when the tile or its kind has changed.
 */
#include "scene/TileLook.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "shell/visual/VisualBehaviours.h"
#include "tile/Shape.h"

namespace grusk {

namespace {
constexpr float kLift = 1.12f;
}

void TileLook::Awake() {
    auto& child = world().CreateObject("Look", &gameObject());
    look_ = child.AddComponent<eng::SpriteRenderer>().gameObject().GetRef<eng::SpriteRenderer>();
    // Outline and eyes hang below the look, so they take on its scale and stay aligned when it is
    // lifted.
    auto& outline = world().CreateObject("Outline", &child);
    outline_ =
        outline.AddComponent<eng::SpriteRenderer>().gameObject().GetRef<eng::SpriteRenderer>();
    outline.SetActive(false);
    auto& so = gameObject().AddComponent<SpriteOutline>();
    so.outline = outline.ref();
    outlineBehaviour_ = gameObject().GetRef<SpriteOutline>();
    auto& eyes = world().CreateObject("Eyes", &child);
    eyes_ = eyes.AddComponent<eng::SpriteRenderer>().gameObject().GetRef<eng::SpriteRenderer>();
    eyes.SetActive(false);
    auto& blink = gameObject().AddComponent<Blinking>();
    blink.blinkRenderer = eyes.ref();
    // The ref is taken once, so the TileView must be on the object before this component wakes.
    // The tile is read at each call, so the answer follows a tile swapped in later; anything but
    // an enemy counts as attacking.
    blink.willAttack = [ref = gameObject().GetRef<TileView>()] {
        const TileView* v = ref.get();
        const auto* enemy = v ? dynamic_cast<const Enemy*>(v->shape.get()) : nullptr;
        return !enemy || enemy->WillAttack();
    };
    blink.SetEnabled(false);
    blinking_ = gameObject().GetRef<Blinking>();
    LateUpdate();
    // The scene hands over its picture lookups after adding the look: draw them then.
    pictured_ = nullptr;
}

void TileLook::LateUpdate() {
    auto* view = gameObject().GetComponent<TileView>();
    const Shape* shape = view ? view->shape.get() : nullptr;
    auto* own = gameObject().GetComponent<eng::SpriteRenderer>();
    eng::SpriteRenderer* look = look_.get();
    if (!shape || !own || !look) return;
    // The tile's renderer only stores the picture from here on; left enabled, it would draw the
    // tile a second time.
    own->SetEnabled(false);
    look->SetSprite(own->sprite());
    look->SetSortingLayerName(own->sortingLayerName());
    look->SetSortingOrder(own->sortingOrder());
    look->SetMaskInteraction(own->maskInteraction());
    const bool inChain = view->InChain();
    // An enemy the chain would kill glows red (its kill mark).
    const ShapesManager* controller = view->controller.get();
    const bool killMark = controller && controller->IsKillIndicatorVisible(shape);
    // Grey comes before the kill mark: a disabled enemy stays grey even if the chain would kill
    // it.
    look->SetColor(shape->isDisabled() ? eng::Color(0.5f, 0.5f, 0.5f, 1)
                   : killMark          ? eng::Color(1, 0.45f, 0.45f, 1)
                                       : eng::Color::White());
    float s = inChain ? kLift : 1.0f;
    look->transform().SetLocalScale({s, s, 1});

    // The pictures of a tile change with its kind: the pool hands a view a new tile.
    const auto* asEnemy = dynamic_cast<const Enemy*>(shape);
    // Folds both types into one number: tile type 2 with enemy type 5 gives 2005. This stays
    // unambiguous while enemy types are below 1000.
    const int kind = static_cast<int>(shape->Type) * 1000 +
                     (asEnemy ? static_cast<int>(asEnemy->TypeOfEnemy) : 0);
    // The address alone is not enough, as a tile can change its kind in place and a new tile can
    // reuse a freed address. `pictured_` is only compared, never dereferenced.
    if (pictured_ != shape || picturedKind_ != kind) {
        pictured_ = shape;
        picturedKind_ = kind;
        if (auto* o = outline_.get()) o->SetSprite(outlineFor ? outlineFor(*shape) : nullptr);
        const bool enemy = shape->Type == TileType::Enemy;
        if (auto* e = eyes_.get()) e->SetSprite(enemy && blinkFor ? blinkFor(*shape) : nullptr);
        if (auto* b = blinking_.get()) {
            b->SetEnabled(enemy && eyes_.get() && eyes_.get()->sprite());
            if (!b->enabled()) eyes_.get()->gameObject().SetActive(false);
        }
    }
    if (auto* o = outline_.get()) {
        // Outline, picture and eyes stack in that order: with the tile at 10, the outline is at 9
        // and the eyes are at 11.
        o->SetSortingLayerName(own->sortingLayerName());
        o->SetSortingOrder(own->sortingOrder() - 1);
    }
    if (auto* e = eyes_.get()) {
        e->SetSortingLayerName(own->sortingLayerName());
        e->SetSortingOrder(own->sortingOrder() + 1);
    }
    if (auto* so = outlineBehaviour_.get()) {
        // Set before EnableOutline, since the tint depends on the family.
        so->type = shape->Type;
        const bool wanted = shape->isOutlineShown() && outline_.get() && outline_.get()->sprite();
        // Compared with the outline object's real state, so the behaviour is called only on a
        // change and not every frame.
        if (wanted != (outline_.get() && outline_.get()->gameObject().activeSelf()))
            wanted ? so->EnableOutline() : so->DisableOutline();
    }
}

}  // namespace grusk
