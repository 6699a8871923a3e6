#include "shell/visual/VisualBehaviours.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace grusk {

eng::Color OutlineColorFor(TileType type) {
    switch (type) {
        case TileType::Sword:
        case TileType::Enemy:
        case TileType::SwordBroken:
        case TileType::SwordMagic:
            return {0, 0, 1, 1};
        case TileType::Shield:
        case TileType::ShieldBroken:
            return {0, 1, 0, 1};
        case TileType::Potion:
        case TileType::PotionEmpty:
        case TileType::PotionPoison:
        case TileType::PotionMana:
            return {1, 0, 0, 1};
        case TileType::Gold:
        case TileType::Diamond:
        case TileType::Chest:
        case TileType::Tentacle:
            return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        case TileType::Stone:
            return {0.5f, 0.5f, 0.5f, 1};
        case TileType::Chain:
        default:
            return {1, 1, 1, 1};
    }
}

int SortingOrderForZ(float z) {
    return 10000 - static_cast<int>(std::trunc(100.0f * z));
}

namespace {
void SetActive(const eng::ObjectRef& ref, bool on) {
    if (auto* go = ref.get()) go->SetActive(on);
}
}  // namespace

void DimBackground::Start() {
    SetActive(image, false);
}
void DimBackground::Update() {
    SetActive(image, isAnyMenuOpen && isAnyMenuOpen());
}

void DimBackgroundIfEnabled::Start() {
    SetActive(image, false);
}
void DimBackgroundIfEnabled::Update() {
    bool any = false;
    for (const auto& o : objects)
        if (auto* go = o.get(); go && go->activeSelf()) any = true;
    SetActive(image, any);
}

void DisableIfActive::Update() {
    auto* check = ToCheck.get();
    const bool show = !(check && check->activeSelf());
    for (const auto& o : ToDisable) SetActive(o, show);
}

void DisableIfAllOfThePlayerPrefSet::Start() {
    bool all = true;
    for (const auto& key : PlayerPrefKeys)
        if (!prefs || prefs->GetInt(key, 0) == 0) all = false;
    for (const auto& o : ToDisable) SetActive(o, !all);
}

void DisableIfPlayerPrefSet::Start() {
    const bool set = prefs && prefs->GetInt(PlayerPrefKey, 0) > 0;
    for (const auto& o : ToDisable) SetActive(o, invert ? set : !set);
}

void DisableWhenDialogActive::Update() {
    const bool open = isAnyMenuOpen && isAnyMenuOpen();
    for (const auto& o : ToDisable) SetActive(o, !open);
}

void SpriteOutline::EnableOutline() {
    auto* go = outline.get();
    if (!go) return;
    if (auto* r = go->GetComponent<eng::SpriteRenderer>()) r->SetColor(OutlineColorFor(type));
    go->SetActive(true);
}
void SpriteOutline::DisableOutline() {
    SetActive(outline, false);
}
void SpriteOutline::SetSprite(std::shared_ptr<eng::Sprite> sprite) {
    if (auto* go = outline.get())
        if (auto* r = go->GetComponent<eng::SpriteRenderer>()) r->SetSprite(std::move(sprite));
}

void SpriteSortingToZ::Start() {
    if (auto* r = gameObject().GetComponent<eng::SpriteRenderer>())
        r->SetSortingOrder(SortingOrderForZ(gameObject().transform().position().z));
}

void Blinking::Start() {
    auto& rnd = world().cosmeticRandom();
    BlinkTime = rnd.Range(0.0f, 6.0f);
    BlinkDuration = rnd.Range(0.3f, 0.4f);
}

void Blinking::CalculateBlinking() {
    auto& rnd = world().cosmeticRandom();
    BlinkTime = rnd.Range(4.0f, 6.0f);
    BlinkDuration = rnd.Range(0.1f, 0.2f);
}

void Blinking::Show(bool shut) {
    shut_ = shut;
    SetActive(blinkRenderer, shut);
}

void Blinking::Update() {
    if (willAttack && !willAttack()) {
        // An enemy that will not attack keeps its eyes shut.
        Show(true);
        BlinkTime = BlinkDuration = 0;
        return;
    }
    const float dt = world().clock().deltaTime();
    if (BlinkTime <= 0) {
        BlinkDuration -= dt;
        if (BlinkDuration <= 0) {
            Show(false);
            CalculateBlinking();
        }
    } else {
        BlinkTime -= dt;
        if (BlinkTime <= 0) Show(true);
    }
}

}  // namespace grusk
