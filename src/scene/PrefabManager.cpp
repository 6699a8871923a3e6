/*
 * Turns the JSON resources manifest into shared templates and tilesets, then answers lookups by
 * tile kind, size or effect. LoadFromManifest ends in MakeBareTemplates, which fills whatever the
 * manifest left out and can also be called alone. Pictures arrive at different times: tile sprites
 * during the load, effect pictures through GetEffect or the warm-up in Update, outlines when
 * GetOutline first needs them. ReloadSelectedTilesetSetting moves the index that ApplyTileset and
 * GetOutline go by; a load sets it back to 0, so the preference has to be read after loading.
 */
#include "scene/PrefabManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tile/Shape.h"

namespace grusk {
namespace {

// Tileset slot order; the manifest names slot i "<name>Tile" and "<name>Outline".
constexpr std::array<std::pair<TileType, std::string_view>, PrefabManager::kTilesetKinds> kSlots = {
    {
        {TileType::Sword, "Sword"},
        {TileType::Shield, "Shield"},
        {TileType::Potion, "Potion"},
        {TileType::PotionEmpty, "PotionEmpty"},
        {TileType::PotionPoison, "PotionPoison"},
        {TileType::PotionMana, "PotionMana"},
        {TileType::SwordBroken, "SwordBroken"},
        {TileType::SwordMagic, "SwordMagic"},
        {TileType::ShieldBroken, "ShieldBroken"},
        {TileType::Chain, "Chain"},
        {TileType::Diamond, "Diamond"},
        {TileType::Chest, "Chest"},
        {TileType::Gold, "Coin"},
        {TileType::Tentacle, "Tentacle"},
        {TileType::Stone, "Stone"},
    }};

// Tiles draw above the board's background and below effects and texts.
constexpr int kTileSortingOrder = 1;
constexpr int kEffectSortingOrder = 5;
// Our blood drops, also the picture of a bleeding enemy.
constexpr const char* kBloodPicture = "Effects/bleeding";

// Only sizes above one cell show in the name: a 2 by 2 template gets the suffix "_2x2", a 1 by 1
// template none. A null sprite is allowed and gives a tile without a sprite renderer.
std::shared_ptr<Prefab> TileTemplate(TileType type, int w, int h,
                                     std::shared_ptr<eng::Sprite> sprite) {
    auto p = std::make_shared<Prefab>();
    p->name = std::string("Tile_") + std::string(TileTypeName(type));
    if (w > 1 || h > 1) p->name += "_" + std::to_string(w) + "x" + std::to_string(h);
    p->sprite = std::move(sprite);
    p->sortingOrder = kTileSortingOrder;
    p->isTile = true;
    p->tileType = type;
    p->width = w;
    p->height = h;
    return p;
}

// A missing key, a value that is not a string and a `j` that is not an object all give an empty
// string, because find returns end() on non-objects. Callers treat empty as "no picture".
std::string StringAt(const nlohmann::json& j, std::string_view key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The looks of a one-off burst of particles in world space, each fading to `fadeTo`.
struct BurstLooks {
    // The bursts below fill these fields by position, so a change of order here has to be made in
    // each of those lists too.
    const char* name;
    float duration;
    int count;
    eng::FloatRange lifetime, speed, size;
    eng::Color color, fadeTo;
    float gravity, cone, radius;
    const char* texture;
};

// Each burst gets its own child object with its own emitter, which lets one effect carry several,
// as the rock's chips and dust do. The child goes wherever its parent goes.
void AddBurst(eng::GameObject& go, const BurstLooks& l) {
    eng::GameObject& part = go.world().CreateObject(l.name, &go);
    auto& e = part.AddComponent<eng::ParticleEmitter>();
    e.looping = false;
    e.duration = l.duration;
    // With no steady rate and no looping, the single burst at time 0 supplies all the particles.
    e.rateOverTime = 0;
    e.bursts = {eng::ParticleBurst{0, l.count, 1, 0.01f}};
    e.startLifetime = l.lifetime;
    e.startSpeed = l.speed;
    e.startSize = l.size;
    e.startRotation = {0, 360};
    e.startColor = l.color;
    e.gravityModifier = l.gravity;
    e.direction = 90;
    e.coneAngle = l.cone;
    e.radius = l.radius;
    // In world space, particles already thrown do not follow the object if it moves.
    e.simulationSpace = eng::SimulationSpace::World;
    e.colorOverLifetime = eng::Gradient::Between(l.color, l.fadeTo);
    e.texture = l.texture;
    part.AddComponent<eng::ParticleRenderer>().SetSortingOrder(kEffectSortingOrder);
}

}  // namespace

// The index found here is shared by `tiles`, `outlines` and `outlinePaths`. Gold, for example, is
// slot 12, which the manifest spells "Coin", so its keys are "CoinTile" and "CoinOutline".
int PrefabManager::TilesetSlot(TileType type) {
    for (size_t i = 0; i < kSlots.size(); ++i)
        if (kSlots[i].first == type) return static_cast<int>(i);
    return -1;
}

// Fills gaps and leaves existing templates alone, so after a manifest load it adds only what the
// manifest did not provide.
void PrefabManager::MakeBareTemplates() {
    for (int t = 0; t < kTileTypeCount; ++t)
        if (!tilePrefabs[static_cast<size_t>(t)])
            tilePrefabs[static_cast<size_t>(t)] =
                TileTemplate(static_cast<TileType>(t), 1, 1, nullptr);
    if (Tile_BigEnemyPrefab.empty())
        Tile_BigEnemyPrefab.push_back({2, 2, TileTemplate(TileType::Enemy, 2, 2, nullptr)});
    if (prefabs.empty()) prefabs.resize(kEffectPrefabCount);
    if (ExplosionPrefabs.empty()) MakeExplosionTemplates(nullptr);
    // Both templates are built together, so if either one is missing both are replaced.
    if (!CollectedPrefab || !DestroyRockPrefab) MakeCollectTemplates();
    // The rules name the rock's burst like the effects of the manifest.
    auto& rock = prefabs[static_cast<size_t>(EffectPrefab::DestroyRock)];
    // A picture named in the manifest for this slot wins; otherwise the slot shares the particle
    // template, and GetEffect finds it like any other effect.
    if (!rock) rock = DestroyRockPrefab;
    // Guarantees at least one tileset, so index 0 is valid and GetOutline has a first set to fall
    // back on.
    if (tilesets.empty()) tilesets.push_back({DefaultTilesetName, "tileset_legacy", {}, {}});
}

void PrefabManager::LoadFromManifest(const nlohmann::json& m, const SpriteLoader& load,
                                     const SpriteLoader& loadEffects) {
    // The loaders are copied because outlines and effect pictures are requested long after this
    // call returns. The `sprite` lambda below holds `load` by reference and must not outlive the
    // call.
    load_ = load;
    loadEffects_ = loadEffects ? loadEffects : load;
    warmed_ = 0;
    auto sprite = [&load](const std::string& path) -> std::shared_ptr<eng::Sprite> {
        return path.empty() || !load ? nullptr : load(path);
    };
    if (auto it = m.find("tiles"); it != m.end() && it->is_array())
        for (const auto& e : *it) {
            auto type = ParseTileType(StringAt(e, "type"));
            // Unknown kinds are skipped, and if a kind is listed twice the later entry replaces
            // the earlier.
            if (!type) continue;
            tilePrefabs[static_cast<size_t>(*type)] =
                TileTemplate(*type, 1, 1, sprite(StringAt(e, "sprite")));
        }
    // Only "BigDemon" entries become big-enemy templates, always 2 by 2. With several of them
    // GetBigEnemyPrefab returns the first.
    if (auto it = m.find("enemies"); it != m.end() && it->is_array())
        for (const auto& e : *it)
            if (StringAt(e, "type") == "BigDemon")
                Tile_BigEnemyPrefab.push_back(
                    {2, 2, TileTemplate(TileType::Enemy, 2, 2, sprite(StringAt(e, "sprite")))});
    if (auto it = m.find("tilesets"); it != m.end() && it->is_array())
        for (const auto& e : *it) {
            Tileset t;
            t.Name = StringAt(e, "Name");
            t.i18n_Key = StringAt(e, "i18n_Key");
            const auto sprites = e.value("sprites", nlohmann::json::object());
            const auto outlines = e.value("outlines", nlohmann::json::object());
            // Tile pictures are loaded now, while for outlines only the path is kept. A key the
            // manifest lacks leaves an empty slot, which the lookups cover with their fallbacks.
            for (size_t i = 0; i < kSlots.size(); ++i) {
                std::string base(kSlots[i].second);
                t.tiles[i] = sprite(StringAt(sprites, base + "Tile"));
                t.outlinePaths[i] = StringAt(outlines, base + "Outline");
            }
            tilesets.push_back(std::move(t));
        }
    if (auto it = m.find("effects"); it != m.end() && it->is_array()) {
        // The position in the manifest array is the `EffectPrefab` value. Entries that are not
        // strings leave their slot null instead of shifting later ones, entries past the enum's
        // count are ignored, and a short array leaves the rest null.
        prefabs.assign(kEffectPrefabCount, nullptr);
        for (size_t i = 0; i < it->size() && i < prefabs.size(); ++i) {
            const auto& e = (*it)[i];
            if (!e.is_string()) continue;
            auto p = std::make_shared<Prefab>();
            p->name = "Effect_" + std::to_string(i);
            // No effect shows on the first frame: its picture comes when first asked for.
            p->deferredSprite = e.get<std::string>();
            p->sortingOrder = kEffectSortingOrder;
            prefabs[i] = std::move(p);
        }
    }
    if (auto it = m.find("namedEffects"); it != m.end() && it->is_object()) {
        std::string boss = StringAt(*it, "BossBackgroundPrefab");
        if (!boss.empty()) {
            BossBackgroundPrefab = std::make_shared<Prefab>();
            BossBackgroundPrefab->name = "BossBackground";
            BossBackgroundPrefab->sprite = sprite(boss);
            // One below the tiles' order of 1, so 0: the background is drawn behind them.
            BossBackgroundPrefab->sortingOrder = kTileSortingOrder - 1;
        }
    }
    if (auto it = m.find("effects"); it != m.end() && it->is_array()) {
        VanishPrefab = std::make_shared<Prefab>();
        VanishPrefab->name = "Vanish";
        VanishPrefab->sprite = sprite("Effects/transform_smoke");
        VanishPrefab->sortingOrder = kEffectSortingOrder;
    }
    // Must come before MakeBareTemplates, which would otherwise build the explosion templates
    // without the blood picture when none exist yet.
    MakeExplosionTemplates(sprite(kBloodPicture));
    MakeBareTemplates();
    selected_ = 0;
}

void PrefabManager::MakeExplosionTemplates(std::shared_ptr<eng::Sprite> blood) {
    // The burst throws drops of blood up and out; they fall back over the neighbouring
    // tiles and fade. A bigger overkill multiplies the drops (`BloodExplosion`).
    auto burst = std::make_shared<Prefab>();
    burst->name = "BloodBurst";
    // The template has no sprite of its own, so the copy's root gets no renderer and the child
    // emitter does all the drawing.
    burst->addParts = [](eng::GameObject& go) {
        AddBurst(go, {"Drops",
                      1.5f,
                      8,
                      {0.6f, 1.2f},
                      {1.5f, 3.5f},
                      {0.25f, 0.5f},
                      {0.75f, 0.05f, 0.05f, 1},
                      {0.5f, 0.02f, 0.02f, 0},
                      0.5f,
                      70,
                      0.2f,
                      kBloodPicture});
    };
    auto flash = std::make_shared<Prefab>();
    flash->name = "BloodExplosion";
    flash->sprite = std::move(blood);
    flash->sortingOrder = kEffectSortingOrder;
    flash->localScale = {1.4f, 1.4f, 1};
    // The order is fixed, since users pick by index: 0 is the burst, 1 the flash.
    ExplosionPrefabs = {std::move(burst), std::move(flash)};
}

void PrefabManager::MakeCollectTemplates() {
    // A short ring of golden sparkles that drift up and fade where a collected tile lands.
    CollectedPrefab = std::make_shared<Prefab>();
    CollectedPrefab->name = "CollectedEffect";
    // The slightly negative gravity (-0.1) makes the sparkles rise, and the cone of 180 spreads
    // them all round, unlike the narrower upward throw of the chips at 80.
    CollectedPrefab->addParts = [](eng::GameObject& go) {
        AddBurst(go, {"Sparkles",
                      1.0f,
                      10,
                      {0.4f, 0.9f},
                      {0.8f, 2.0f},
                      {0.15f, 0.35f},
                      {1.0f, 0.9f, 0.45f, 1},
                      {1.0f, 0.7f, 0.2f, 0},
                      -0.1f,
                      180,
                      0.15f,
                      "Effects/item_sparkle"});
    };
    // Chips of stone thrown up and out that fall back over the board, in a puff of grey dust.
    DestroyRockPrefab = std::make_shared<Prefab>();
    DestroyRockPrefab->name = "DestroyRock";
    DestroyRockPrefab->addParts = [](eng::GameObject& go) {
        AddBurst(go, {"Chips",
                      2.0f,
                      12,
                      {0.8f, 1.6f},
                      {2.0f, 4.0f},
                      {0.15f, 0.4f},
                      {0.55f, 0.52f, 0.48f, 1},
                      {0.4f, 0.38f, 0.35f, 0},
                      0.8f,
                      80,
                      0.25f,
                      "Effects/sling_stone"});
        AddBurst(go, {"Dust",
                      1.0f,
                      6,
                      {1.0f, 2.0f},
                      {0.3f, 0.9f},
                      {0.6f, 1.1f},
                      {0.7f, 0.66f, 0.6f, 0.7f},
                      {0.7f, 0.66f, 0.6f, 0},
                      0,
                      180,
                      0.3f,
                      "Effects/dust_impact"});
    };
}

const PrefabManager::Tileset* PrefabManager::selectedTileset() const {
    return selected_ < tilesets.size() ? &tilesets[selected_] : nullptr;
}

// Size matters only for Enemy. An Enemy of 2 by 1 gives null unless a template of exactly that
// size exists; it does not fall back to the one-cell template. Other kinds ignore width and
// height.
const Prefab* PrefabManager::GetTilePrefab(TileType type, int width, int height) const {
    if (type == TileType::Enemy && (width > 1 || height > 1))
        return GetBigEnemyPrefab(width, height);
    auto i = static_cast<size_t>(type);
    return i < tilePrefabs.size() ? tilePrefabs[i].get() : nullptr;
}

const Prefab* PrefabManager::GetBigEnemyPrefab(int width, int height) const {
    for (const auto& b : Tile_BigEnemyPrefab)
        if (b.width == width && b.height == height) return b.prefab.get();
    return nullptr;
}

const Prefab* PrefabManager::GetEffect(EffectPrefab effect) const {
    auto i = static_cast<size_t>(effect);
    Prefab* p = i < prefabs.size() ? prefabs[i].get() : nullptr;
    // The picture has to be in place before the caller makes a copy, because Prefab::Make adds a
    // sprite renderer only when the sprite is set. Reading `prefabs` directly skips this step.
    if (p) LoadDeferred(*p);
    return p;
}

// The path is used up by the first attempt, so a picture that fails to load is not tried again.
// The result tells whether there was a path, not whether a sprite came back.
bool PrefabManager::LoadDeferred(Prefab& prefab) const {
    if (prefab.deferredSprite.empty()) return false;
    std::string path = std::move(prefab.deferredSprite);
    // A moved-from string may still hold text, so it is cleared explicitly; the test for empty
    // above relies on it.
    prefab.deferredSprite.clear();
    if (loadEffects_) prefab.sprite = loadEffects_(path);
    return true;
}

void PrefabManager::Update() {
    if (warmed_ >= prefabs.size() || world().clock().unscaledTime() < 1.0) return;
    // Null entries and effects already loaded cost no frame. If entry 0 is loaded, 1 is null and 2
    // is still deferred, one call passes the first two, loads the third and leaves `warmed_` at 3.
    while (warmed_ < prefabs.size())
        if (Prefab* p = prefabs[warmed_++].get(); p && LoadDeferred(*p)) return;
}

void PrefabManager::ApplyTileset(eng::GameObject& tile, TileType type) const {
    if (type == TileType::Enemy) return;
    const Tileset* set = selectedTileset();
    int slot = TilesetSlot(type);
    if (slot < 0) return;
    std::shared_ptr<eng::Sprite> sprite = set ? set->tiles[static_cast<size_t>(slot)] : nullptr;
    // A set without a picture of this kind shows the template's, also on a tile that an
    // earlier set had painted.
    if (!sprite)
        if (const Prefab* p = GetTilePrefab(type)) sprite = p->sprite;
    // When neither the set nor the template has a picture, the tile keeps the one it shows now.
    if (!sprite) return;
    if (auto* r = tile.GetComponent<eng::SpriteRenderer>()) r->SetSprite(sprite);
}

std::shared_ptr<eng::Sprite> PrefabManager::GetOutline(TileType type) const {
    int slot = TilesetSlot(type);
    if (slot < 0 || tilesets.empty()) return nullptr;
    auto i = static_cast<size_t>(slot);
    // The result is stored in the set's mutable array, so this const lookup loads each outline
    // once. If loading gives null, the path remains and the next request tries again.
    auto outline = [this, i](const Tileset& set) {
        if (!set.outlines[i] && !set.outlinePaths[i].empty() && load_)
            set.outlines[i] = load_(set.outlinePaths[i]);
        return set.outlines[i];
    };
    if (const Tileset* set = selectedTileset())
        if (auto sprite = outline(*set)) return sprite;
    return outline(tilesets.front());
}

// Changes only the selection; tiles already on the board keep their picture until ApplyTileset is
// called for them. The requested name is stored even if no tileset bears it, so it can differ from
// the name of the set in use.
void PrefabManager::ReloadSelectedTilesetSetting(const eng::Prefs* prefs) {
    selectedTilesetName =
        prefs ? prefs->GetString(TILESET_KEY, DefaultTilesetName) : DefaultTilesetName;
    for (size_t i = 0; i < tilesets.size(); ++i)
        if (tilesets[i].Name == selectedTilesetName) {
            selected_ = i;
            return;
        }
}

}  // namespace grusk
