#include "board/TileView.h"

#include <array>

#include "board/Shape.h"
#include "board/ShapesManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace grusk {

namespace {
constexpr std::array<const char*, kTileTypeCount> kTileFiles = {
    "sword",         "shield",        "potion",       "coin",    "enemy", "potion_empty",
    "potion_poison", "shield_broken", "sword_broken", "diamond", "chain", "chest",
    "potion_mana",   "sword_magic",   "tentacle",     "stone"};
// Pixels of the rasterised picture and the world size it is drawn at (a cell is 1.28).
constexpr int kPixels = 128;
constexpr float kWorldSize = 1.15f;
}  // namespace

std::string TileView::SpritePath(TileType type, const std::string& enemyKey) {
    if (type == TileType::Enemy) return enemyKey.empty() ? "Tiles/enemy" : "Enemies/" + enemyKey;
    return std::string("Tiles/Legacy/") + kTileFiles[static_cast<size_t>(type)];
}

void TileView::Start() {
    auto& child = world().CreateObject("Look", &gameObject());
    auto& r = child.AddComponent<eng::SpriteRenderer>();
    r.SetSortingLayerName("Default");
    r.SetSortingOrder(10);
    renderer_ = child.GetRef<eng::SpriteRenderer>();
}

void TileView::LateUpdate() {
    auto* shape = gameObject().GetComponent<Shape>();
    eng::SpriteRenderer* r = renderer_.get();
    if (!shape || !r) return;
    std::string key;
    if (auto* enemy = dynamic_cast<Enemy*>(shape))
        if (auto cfg = EnemyConfigurations::CreateConfigFor(enemy->TypeOfEnemy))
            key = cfg->GetTextKey();
    std::string path = SpritePath(shape->Type, key);
    if (path != shown_) {
        if (auto* cache = world().TryGet<eng::TextureCache>()) {
            auto tex = cache->LoadSvg(path, kPixels, kPixels);
            r->SetSprite(
                eng::Sprite::FromTexture(tex, static_cast<float>(tex->width()) / kWorldSize));
        }
        shown_ = path;
    }
    ShapesManager* sm = ShapesManager::instance;
    bool inChain = sm && std::find(sm->selectedPieces.begin(), sm->selectedPieces.end(), shape) !=
                             sm->selectedPieces.end();
    r->SetColor(shape->isDisabled() ? eng::Color(0.5f, 0.5f, 0.5f, 1) : eng::Color::White());
    float s = inChain ? 1.12f : 1.0f;
    r->transform().SetLocalScale({s, s, 1});
}

}  // namespace grusk
