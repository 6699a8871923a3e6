/*
 * Ties a tile's scene object to its Shape. It holds the tile's current tween, its frozen, thorn
 * and boss effects and its number labels, and each frame tells the shape whether its object is
 * moving. Start records the position that the first Update compares with, and OnDestroy reports
 * the loss of the view to the controller.
 */
#include "board/TileView.h"

#include <algorithm>

#include "board/Prefab.h"
#include "board/ShapesManager.h"
#include "board/tile/Shape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"

namespace grusk {

// Keeps one tween in the slot: an active one is killed before the new one replaces it.
void TileView::SetTween(eng::Tween tw) {
    if (Tween.IsActive()) Tween.Kill(true);
    Tween = tw;
}

bool TileView::InChain() const {
    const ShapesManager* sm = controller.get();
    if (!sm || !shape) return false;
    const auto& chain = sm->selectedPieces;
    return std::find(chain.begin(), chain.end(), shape.get()) != chain.end();
}

// Each reference is emptied after its object is destroyed, so a second call finds nothing left to
// destroy.
void TileView::ResetLooks() {
    for (eng::ObjectRef* fx : {&FrozenEffect, &ThornEffect, &bossEffect}) {
        if (auto* o = fx->get()) world().Destroy(o);
        *fx = {};
    }
    Tween.Kill(false);
    Tween = {};
    growIn_ = {};
}

// The shake, the removal of the ice and the sound all use one second. The reference is emptied at
// once, so a ResetLooks within that second no longer reaches the old ice.
void TileView::PlayUnfreeze(const Prefab* thaw) {
    SetTween(eng::Tweens::Of(world()).ShakePosition(transform(), 1.0f, {0.1f, 0.1f, 0}, true));
    world().Destroy(FrozenEffect, 1.0f);
    FrozenEffect = {};
    if (thaw) world().Destroy(&thaw->Make(world(), transform().position(), &gameObject()), 2.5f);
    StartRoutine(PlayIceBreakingSound());
}

eng::Routine TileView::PlayIceBreakingSound() {
    // The audio manager is looked up after the wait, so one that has gone by then is skipped.
    co_await eng::WaitSeconds{1.0f};
    if (AudioManager::instance)
        AudioManager::instance->PlayRandomPlayerActionSound(SoundEffects::PotionSmashed);
}

void TileView::PlayThornsWither(const Prefab* gone) {
    if (gone) world().Destroy(&gone->Make(world(), transform().position(), nullptr), 2.5f);
    world().Destroy(ThornEffect);
    ThornEffect = {};
}

void TileView::SetUsedFont() {
    const eng::Prefs* prefs = world().TryGet<eng::Prefs>();
    // Missing preferences count as the setting being off, which picks the plain font.
    const bool big = prefs && prefs->GetInt("UseBigNumbers", 0) == 1;
    for (const eng::ObjectRef& label : {healthText, armorText, damageText}) {
        eng::GameObject* object = label.get();
        FontSelector* selector = object ? object->GetComponent<FontSelector>() : nullptr;
        if (!selector) continue;
        selector->assetType = big ? i18n::FontAssetType::Decorated : i18n::FontAssetType::Plain;
        selector->assetConfig =
            big ? i18n::FontMaterialType::ThinOutline : i18n::FontMaterialType::EnemyNumber;
        selector->UpdateFont();
    }
}

void TileView::Start() {
    oldPosition_ = transform().position();
}

void TileView::Update() {
    eng::Vec3 p = transform().position();
    eng::Vec3 d = p - oldPosition_;
    // Compares squared lengths, so no root is needed: a shift of 0.00001 or more since the last
    // frame counts as moving.
    if (shape) shape->moving = d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
    oldPosition_ = p;
}

void TileView::OnDestroy() {
    Tween.Kill(false);
    // A view that goes while its tile is still on the board takes the tile along, so the
    // board never holds a tile that nothing draws.
    if (ShapesManager* sm = controller.get()) sm->ForgetTile(shape.get(), this);
    // Released last, because ForgetTile above still needs the pointer.
    shape.reset();
}

}  // namespace grusk
