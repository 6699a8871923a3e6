// The board's floating texts: short coloured words and numbers that drift from where
// something happened (a fear that takes hold, a trap, a regeneration) and then go.
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "scene/Colors.h"
#include "scene/Prefab.h"
#include "scene/ShapesManager.h"

namespace grusk {

namespace {

// Above tiles and effects.
constexpr int kFloatingTextSortingOrder = 10;

// Builds a template whose parts are added when an object is made from it. The words and colour are
// left out here because Float sets them for each text.
std::shared_ptr<Prefab> FloatingTextTemplate(std::string name, float points) {
    auto p = std::make_shared<Prefab>();
    p->name = std::move(name);
    // The size is captured by value, since this function has returned by the time the template is
    // used.
    p->addParts = [points](eng::GameObject& go) {
        auto& text = go.AddComponent<eng::TextRenderer>();
        text.SetFontSize(points);
        text.SetRichText(true);
        text.SetAlignment(eng::TextAlign::Center);
        text.SetSortingOrder(kFloatingTextSortingOrder);
    };
    return p;
}

// Sets the words and colour, and lets the text drift by `direction` for 2 +- 0.8 seconds
// before it goes.
void Float(eng::GameObject& go, eng::Vec3 direction, eng::Color color, const std::string& message,
           bool local) {
    // An object without a text renderer still drifts and is still destroyed; only the words are
    // skipped.
    if (auto* text = go.GetComponent<eng::TextRenderer>()) {
        text->SetText(message);
        text->SetColor(color);
    }
    eng::World& world = go.world();
    // The spread gives 1.2 to 2.8 seconds, so texts that start together do not vanish together.
    const float duration = 2.0f + world.cosmeticRandom().Range(-0.8f, 0.8f);
    auto& tweens = eng::Tweens::Of(world);
    // A text under a moving parent drifts in the parent's space and so keeps following it; the
    // others drift in world space.
    eng::Tween move = local ? tweens.MoveLocal(go.transform(), direction, duration)
                            : tweens.Move(go.transform(), direction, duration);
    // Relative makes the direction a distance from the starting point instead of a destination.
    // The callback holds a handle, not a pointer, because the object may be destroyed, with its
    // parent for instance, before the drift ends.
    move.SetRelative().OnComplete([ref = go.ref()] {
        if (eng::GameObject* o = ref.get()) o->world().Destroy(o);
    });
}

}  // namespace

// Must run before the first text is shown: ShowBonusText makes nothing while its template is
// missing.
void ShapesManager::MakeBonusTextTemplates() {
    BonusTextPrefab = FloatingTextTemplate("BonusText", 5.0f);
    BonusText3DPrefab = FloatingTextTemplate("BonusText3D", 4.0f);
}

const Colors& ShapesManager::palette() const {
    // The static lives until the program ends, so the reference returned stays valid when no
    // colours are set.
    static const Colors defaults;
    return colors ? *colors : defaults;
}

eng::Vec3 ShapesManager::GetStandardBonusTextVector(float factor) {
    // The length varies by a tenth either way and the sign of the factor gives the direction: 1
    // rises by 0.9 to 1.1, while -1 sinks by as much.
    return {0, world().cosmeticRandom().Range(0.9f, 1.1f) * factor, 0};
}

void ShapesManager::ShowBonusText(eng::Vec3 position, eng::Vec3 direction, eng::Color color,
                                  const std::string& message) {
    if (!BonusTextPrefab) return;
    eng::GameObject& go = BonusTextPrefab->Make(world(), position, canvas.get());
    Float(go, direction, color, message, false);
}

void ShapesManager::ShowBonusText(eng::Vec3 position, eng::Vec3 offset, eng::Vec3 direction,
                                  eng::Color color, const std::string& message) {
    ShowBonusText(position + offset, direction, color, message);
}

eng::GameObject* ShapesManager::ShowBonusText(eng::Transform& parent, eng::Vec3 offset,
                                              eng::Vec3 direction, eng::Color color,
                                              const std::string& message) {
    if (!BonusText3DPrefab) return nullptr;
    eng::GameObject& go = BonusText3DPrefab->Make(world(), {}, &parent.gameObject());
    // The offset is set after the object has its parent, so it counts from the parent and not from
    // the world's origin.
    go.transform().SetLocalPosition(offset);
    Float(go, direction, color, message, true);
    return &go;
}

// The handle and the string are taken by value because the coroutine's frame must own them across
// the wait; a reference could outlive what the caller passed.
eng::Routine ShapesManager::ShowBonusTextAfterSeconds(float seconds, eng::ObjectRef parent,
                                                      eng::Vec3 offset, eng::Vec3 direction,
                                                      eng::Color color, std::string text) {
    co_await eng::WaitSeconds{seconds};
    // The parent is looked up only after the wait, so one destroyed in the meantime simply gets no
    // text.
    if (eng::GameObject* p = parent.get())
        ShowBonusText(p->transform(), offset, direction, color, text);
}

eng::Color Colors::Of(ev::PaletteColor color) const {
    const Colors& p = *this;
    // There is no default label, so a compiler that checks enum switches can point out a new
    // palette entry without a case. A value that matches no case falls through to the health
    // colour below.
    switch (color) {
        case ev::PaletteColor::PotionBonus:
            return p.PotionBonusColor;
        case ev::PaletteColor::Health:
            return p.HealthColor;
        case ev::PaletteColor::GoldBonus:
            return p.GoldBonusColor;
        case ev::PaletteColor::ArmorBonus:
            return p.ArmorBonusColor;
        case ev::PaletteColor::LootBonus:
            return p.LootBonusColor;
        case ev::PaletteColor::XP:
            return p.XPColor;
        case ev::PaletteColor::Poison:
            return p.PoisonColor;
        case ev::PaletteColor::Bleeding:
            return p.BleedingColor;
        case ev::PaletteColor::Tentacle:
            return p.TentacleColor;
        case ev::PaletteColor::SneakAttack:
            return p.SneakAttackColor;
        case ev::PaletteColor::SplashDamage:
            return p.SplashDamageColor;
        case ev::PaletteColor::CriticalHit:
            return p.CriticalHitColor;
        case ev::PaletteColor::Stunned:
            return p.StunnedColor;
        case ev::PaletteColor::Cripple:
            return p.CrippleColor;
        case ev::PaletteColor::Eaten:
            return p.EatenColor;
        case ev::PaletteColor::Buff:
            return p.BuffColor;
        case ev::PaletteColor::Spikes:
            return p.SpikesColor;
        case ev::PaletteColor::BanishUndead:
            return p.BanishUndeadColor;
        case ev::PaletteColor::Leader:
            return p.LeaderColor;
        case ev::PaletteColor::Web:
            return p.WebColor;
        case ev::PaletteColor::Disarm:
            return p.DisarmColor;
        case ev::PaletteColor::Fear:
            return p.FearColor;
    }
    return p.HealthColor;
}

}  // namespace grusk
