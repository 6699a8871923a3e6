/*
 * Shows one tile of the board and keeps its extras in step with the tile's data. Each Update
 * records whether the view moved, then polls the enemy for its numbers, boss background, fuse and
 * status effects, adding or removing child objects as needed. For reuse by the pool,
 * KeepPartsAsMade notes the children that belong to the view and ResetLooks removes the others.
 * The view holds one tween at a time, and on its own destruction it has the controller forget the
 * tile.
 */
#include "scene/TileView.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/EffectPrefab.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "scene/Prefab.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "tile/Shape.h"

namespace grusk {

// A tween still running is ended before the new one takes its place, so tweens started through
// here never overlap on one tile.
void TileView::SetTween(eng::Tween tw) {
    if (Tween.IsActive()) Tween.Kill(true);
    Tween = tw;
}

// Searches the controller's selected pieces by address. Without a controller or a tile the answer
// is false.
bool TileView::InChain() const {
    const ShapesManager* sm = controller.get();
    if (!sm || !shape) return false;
    const auto& chain = sm->selectedPieces;
    return std::find(chain.begin(), chain.end(), shape.get()) != chain.end();
}

// Brings a used view back to the parts it was made with: first the effects it has handles for,
// then the tween and the enemy display, last any other child that is not a noted part.
void TileView::ResetLooks() {
    for (eng::ObjectRef* fx : {&FrozenEffect, &ThornEffect, &bossEffect, &ExtraEffect}) {
        if (auto* o = fx->get()) world().Destroy(o);
        *fx = {};
    }
    Tween.Kill(false);
    Tween = {};
    growIn_ = {};
    DropEnemyDisplay();
    // Without an earlier KeepPartsAsMade there is no telling parts from extras, so the remaining
    // children are left alone.
    if (!parts_) return;
    // A copy: the children may change under the loop.
    const std::vector<eng::Transform*> children = transform().children();
    for (eng::Transform* child : children) {
        eng::GameObject& c = child->gameObject();
        if (std::ranges::find(*parts_, c.ref()) != parts_->end()) continue;
        // Hidden at once, so the leftover does not show even if its destruction is carried out
        // later.
        c.SetActive(false);
        world().Destroy(&c);
    }
}

// Call this while the view has only its lasting children: whatever is added afterwards counts as
// an extra and goes in ResetLooks. A view without children still gets a list, an empty one, and
// then every child is swept.
void TileView::KeepPartsAsMade() {
    parts_.emplace();
    for (eng::Transform* child : transform().children())
        parts_->push_back(child->gameObject().ref());
}

namespace {

// Where the numbers sit on an enemy tile (local units): health bottom left, armour bottom
// right, damage top right.
constexpr float kNumberOffset = 0.36f;
constexpr float kNumberPoints = 3.2f;
// Factor for the big-number setting: 3.2 * 1.4 gives a font size of 4.48.
constexpr float kBigNumbers = 1.4f;

// No value for None: such an effect has nothing to show.
std::optional<EffectPrefab> TemplateOf(EnemyEffect::Visual v) {
    switch (v) {
        case EnemyEffect::Visual::Stun:
            return EffectPrefab::EnemyStunned;
        case EnemyEffect::Visual::Bleeding:
            return EffectPrefab::EnemyBleeding;
        case EnemyEffect::Visual::Frozen:
            return EffectPrefab::Frozen;
        case EnemyEffect::Visual::Thaw:
            return EffectPrefab::Thaw;
        case EnemyEffect::Visual::Poison:
            return EffectPrefab::EnemyPoisoned;
        case EnemyEffect::Visual::None:
            break;
    }
    return std::nullopt;
}

// `old` remembers the last value written, so the text is set only on a change and not every frame.
// It starts at -1 so that a first value of 0 is written too.
void WriteNumber(const eng::ObjectRef& label, int value, int& old) {
    if (value == old) return;
    old = value;
    if (eng::GameObject* o = label.get())
        if (auto* t = o->GetComponent<eng::TextRenderer>()) t->SetText(std::to_string(value));
}

}  // namespace

void TileView::MakeEnemyNumbers() {
    auto make = [this](const char* name, eng::Vec3 at) {
        auto& o = world().CreateObject(name, &gameObject());
        o.transform().SetLocalPosition(at);
        auto& text = o.AddComponent<eng::TextRenderer>();
        text.SetFontSize(kNumberPoints);
        text.SetAlignment(eng::TextAlign::Center);
        text.SetSortingOrder(20);
        o.AddComponent<FontSelector>();
        return o.ref();
    };
    healthText = make("Health", {-kNumberOffset, -kNumberOffset, 0});
    armorText = make("Armor", {kNumberOffset, -kNumberOffset, 0});
    damageText = make("Damage", {kNumberOffset, kNumberOffset, 0});
    oldHealth_ = oldArmor_ = oldDamage_ = -1;
    // Marks the labels as this view's own, which lets DropEnemyDisplay destroy them.
    madeNumbers_ = true;
    // Comes after the three handles are set, because it walks through them to pick font and size.
    SetUsedFont();
}

void TileView::DropEnemyDisplay() {
    // Only numbers this view made itself go; ones a template gave it stay.
    if (madeNumbers_)
        for (eng::ObjectRef* label : {&healthText, &armorText, &damageText}) {
            if (eng::GameObject* o = label->get()) world().Destroy(o);
            *label = {};
        }
    madeNumbers_ = false;
    for (auto& [serial, visual] : effectVisuals_)
        if (eng::GameObject* o = visual.get()) world().Destroy(o);
    effectVisuals_.clear();
    // Forgetting the old values makes the next enemy write all its numbers, even where they equal
    // the last one's and a template's labels stayed.
    oldHealth_ = oldArmor_ = oldDamage_ = -1;
}

// Compares what is shown with the enemy's state and changes only the differences, so it can run
// every frame. For a tile that is no enemy it clears what an earlier enemy left behind.
void TileView::UpdateEnemyDisplay() {
    auto* enemy = dynamic_cast<Enemy*>(shape.get());
    if (!enemy) {
        if (madeNumbers_ || !effectVisuals_.empty()) DropEnemyDisplay();
        return;
    }
    // Labels are made only if none exists. A template that brings just one keeps it, and
    // WriteNumber passes over the empty handles.
    if (!healthText && !armorText && !damageText) MakeEnemyNumbers();
    WriteNumber(healthText, enemy->Health, oldHealth_);
    WriteNumber(armorText, enemy->Armor, oldArmor_);
    WriteNumber(damageText, enemy->GetEffectiveDamage(), oldDamage_);
    if (eng::GameObject* o = damageText.get())
        if (auto* t = o->GetComponent<eng::TextRenderer>())
            t->SetColor(enemy->HasSkill(SpecialEnemySkills::IgnoresArmor) ? eng::Color(1, 0, 0, 1)
                                                                          : eng::Color(1, 1, 1, 1));

    // Null without a controller; no boss background, fuse or effect visual is made then.
    const PrefabManager* prefabs = controller ? controller->prefabManager : nullptr;
    // The boss background follows the boss flag: a boss read from a save gets it, a boss
    // made ordinary loses it.
    if (enemy->IsBoss() && !bossEffect && prefabs && prefabs->BossBackgroundPrefab)
        bossEffect =
            prefabs->BossBackgroundPrefab->Make(world(), transform().position(), &gameObject())
                .ref();
    else if (!enemy->IsBoss() && bossEffect) {
        world().Destroy(bossEffect);
        bossEffect = {};
    }

    // The kind's extra look follows the kind and the extra-particles setting.
    const bool extra = enemy->Config &&
                       enemy->Config->GetEffectPrefab() == EnemyConfigurations::KindEffect::Fuse &&
                       controller && controller->AdditionalParticles;
    // Looked up only while the fuse is wanted. Removal below depends on `extra` and not on this
    // pointer, so a missing template does not take away a fuse already shown.
    const Prefab* fuse = extra && prefabs ? prefabs->GetEffect(EffectPrefab::GnomeSparks) : nullptr;
    if (fuse && !ExtraEffect)
        ExtraEffect = fuse->Make(world(), transform().position(), &gameObject()).ref();
    else if (!extra && ExtraEffect) {
        world().Destroy(ExtraEffect);
        ExtraEffect = {};
    }

    // One visual per effect in the list: the gone ones go, the new ones come.
    std::erase_if(effectVisuals_, [&](auto& entry) {
        // Effects are matched by serial number, so two of the same sort on one enemy each have
        // their own visual and end separately.
        const bool kept = std::any_of(enemy->statusEffects.begin(), enemy->statusEffects.end(),
                                      [&](const auto& e) { return e->serial == entry.first; });
        if (!kept)
            if (eng::GameObject* o = entry.second.get()) world().Destroy(o);
        return !kept;
    });
    for (const auto& effect : enemy->statusEffects) {
        const bool shown = std::any_of(effectVisuals_.begin(), effectVisuals_.end(),
                                       [&](const auto& v) { return v.first == effect->serial; });
        if (shown) continue;
        eng::ObjectRef visual;
        if (auto which = TemplateOf(effect->GetVisual()); which && prefabs)
            if (const Prefab* p = prefabs->GetEffect(*which))
                visual = p->Make(world(), transform().position(), &gameObject()).ref();
        // Recorded even when no visual was made, so the effect counts as handled and is not looked
        // up again every frame.
        effectVisuals_.emplace_back(effect->serial, visual);
    }
    // The exchange empties the enemy's list, so each ending plays once. Its object has no parent
    // and can outlast the tile; it goes after 3 seconds.
    for (EnemyEffect::Visual v : std::exchange(enemy->endedEffectVisuals, {}))
        if (auto which = TemplateOf(v); which && prefabs)
            if (const Prefab* p = prefabs->GetEffect(*which))
                world().Destroy(&p->Make(world(), transform().position(), nullptr), 3.0f);
}

// The ice shakes for one second and is destroyed as the shake ends, when the breaking sound is due
// as well. `thaw` may be null.
void TileView::PlayUnfreeze(const Prefab* thaw) {
    SetTween(eng::Tweens::Of(world()).ShakePosition(transform(), 1.0f, {0.1f, 0.1f, 0}, true));
    world().Destroy(FrozenEffect, 1.0f);
    // Cleared at once although the ice lives on for a second, so a new freeze in that time can
    // store its own effect here.
    FrozenEffect = {};
    if (thaw) world().Destroy(&thaw->Make(world(), transform().position(), &gameObject()), 2.5f);
    StartRoutine(PlayIceBreakingSound());
}

eng::Routine TileView::PlayIceBreakingSound() {
    co_await eng::WaitSeconds{1.0f};
    // Looked up after the wait, so the service is the one present when the sound is due; without
    // one there is no sound.
    if (auto* audio = world().TryGet<AudioManager>())
        audio->PlayRandomPlayerActionSound(SoundEffects::PotionSmashed);
}

void TileView::PlayThornsWither(const Prefab* gone) {
    // Made without a parent, so the withering plays on for its 2.5 seconds even if the tile goes
    // first.
    if (gone) world().Destroy(&gone->Make(world(), transform().position(), nullptr), 2.5f);
    world().Destroy(ThornEffect);
    ThornEffect = {};
}

// The setting is read only here, so a change shows once this is called again. Labels without a
// FontSelector keep their font and size.
void TileView::SetUsedFont() {
    const eng::Prefs* prefs = world().TryGet<eng::Prefs>();
    const bool big = prefs && prefs->GetInt("UseBigNumbers", 0) == 1;
    for (const eng::ObjectRef& label : {healthText, armorText, damageText}) {
        eng::GameObject* object = label.get();
        FontSelector* selector = object ? object->GetComponent<FontSelector>() : nullptr;
        if (!selector) continue;
        // Type and material are both set before UpdateFont, which applies them.
        selector->assetType = big ? i18n::FontAssetType::Decorated : i18n::FontAssetType::Plain;
        selector->assetConfig =
            big ? i18n::FontMaterialType::ThinOutline : i18n::FontMaterialType::EnemyNumber;
        selector->UpdateFont();
        // Big numbers are bigger too: where both fonts are the same face, the change of
        // font alone showed nothing.
        if (auto* text = object->GetComponent<eng::TextRenderer>())
            text->SetFontSize(big ? kNumberPoints * kBigNumbers : kNumberPoints);
    }
}

void TileView::Start() {
    // Without this start value the first Update would measure from an unset position and could
    // report a resting tile as moving.
    oldPosition_ = transform().position();
}

void TileView::Update() {
    eng::Vec3 p = transform().position();
    eng::Vec3 d = p - oldPosition_;
    // Compares the squared distance, so the limit is 0.00001 units per frame: a step of 0.001
    // gives 1e-6 and counts as moving, one of 0.000001 gives 1e-12 and does not.
    if (shape) shape->moving = d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
    oldPosition_ = p;
    UpdateEnemyDisplay();
}

void TileView::OnDestroy() {
    Tween.Kill(false);
    // A view that goes while its tile is still on the board takes the tile along, so the
    // board never holds a tile that nothing draws.
    if (ShapesManager* sm = controller.get()) sm->ForgetTile(shape.get(), this);
    // Released only after ForgetTile, which needs the pointer to find the tile.
    shape.reset();
}

}  // namespace grusk
