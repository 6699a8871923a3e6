// The game scene's templates: one tile template per tile kind (enemies also by size), the
// effect templates by `EffectPrefab`, the boss background, and the tilesets, alternative
// looks of the 15 non-enemy tile kinds of which the player picks one (preference
// "TILESET"). Lookups that find nothing give null; an empty tileset sprite leaves the
// template's, an empty outline falls back to the first tileset's.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/EffectPrefab.h"
#include "core/TileType.h"
#include "engine/core/Component.h"
#include "scene/Prefab.h"

namespace eng {
class Prefs;
}

namespace grusk {

class Shape;

class PrefabManager final : public eng::Component {
  public:
    static constexpr const char* TILESET_KEY = "TILESET";
    static constexpr const char* DefaultTilesetName = "LEGACY";
    /// The 15 non-enemy kinds a tileset paints.
    static constexpr int kTilesetKinds = 15;

    struct Tileset final {
        std::string Name;
        std::string i18n_Key;
        /// By `TilesetSlot`: SwordTile, ShieldTile, PotionTile, PotionEmptyTile,
        /// PotionPoisonTile, PotionManaTile, SwordBrokenTile, SwordMagicTile,
        /// ShieldBrokenTile, ChainTile, DiamondTile, ChestTile, CoinTile, TentacleTile,
        /// StoneTile. Any may be empty.
        std::array<std::shared_ptr<eng::Sprite>, kTilesetKinds> tiles{};
        /// Outlines show only with a tile's details, so they are loaded on first use from
        /// their paths.
        mutable std::array<std::shared_ptr<eng::Sprite>, kTilesetKinds> outlines{};
        std::array<std::string, kTilesetKinds> outlinePaths{};
    };
    struct BigEnemyPrefab final {
        int width = 2;
        int height = 2;
        std::shared_ptr<Prefab> prefab;
    };
    /// Loads a sprite by resource path (the scene passes the texture cache's).
    using SpriteLoader = std::function<std::shared_ptr<eng::Sprite>(const std::string& path)>;

    std::vector<Tileset> tilesets;
    /// Effect templates by `EffectPrefab`; an entry may be null.
    std::vector<std::shared_ptr<Prefab>> prefabs;
    std::shared_ptr<Prefab> BossBackgroundPrefab;
    /// The kill effects: 0 the blood burst, drops that splash onto the tiles around a killed
    /// enemy; 1 the short blood explosion on the enemy itself.
    std::vector<std::shared_ptr<Prefab>> ExplosionPrefabs;
    /// The short effect where a tile vanishes or is replaced.
    std::shared_ptr<Prefab> VanishPrefab;
    /// Sparkles where a collected tile lands (with the extra particles on), and the burst of
    /// grit and chips where a chain breaks a stone.
    std::shared_ptr<Prefab> CollectedPrefab, DestroyRockPrefab;
    std::string selectedTilesetName;
    /// One template per `TileType` (Enemy: one cell).
    std::array<std::shared_ptr<Prefab>, kTileTypeCount> tilePrefabs{};
    std::vector<BigEnemyPrefab> Tile_BigEnemyPrefab;

    /// The slot of a kind in a tileset, or -1 (Enemy, unknown).
    static int TilesetSlot(TileType type);
    /// Builds every template from the resources manifest; sprites come from `load`, the
    /// effects' pictures (asked for when an effect first shows) from `loadEffects` when given.
    void LoadFromManifest(const nlohmann::json& manifest, const SpriteLoader& load,
                          const SpriteLoader& loadEffects = {});
    /// Plain templates without sprites (tests, and a scene without its resources).
    void MakeBareTemplates();

    const Tileset* selectedTileset() const;
    /// The template of a tile kind; for Enemy the one of that size.
    const Prefab* GetTilePrefab(TileType type, int width = 1, int height = 1) const;
    /// The first big-enemy template of exactly that size, or null.
    const Prefab* GetBigEnemyPrefab(int width, int height) const;
    /// Effect template by name, or null. Its picture is loaded the first time it is asked
    /// for, unless the warm-up has loaded it already.
    const Prefab* GetEffect(EffectPrefab effect) const;
    /// After the first second, one not yet loaded effect picture a frame, so the first
    /// frame loads only what it shows and the first use of an effect does not stall.
    void Update() override;
    /// Paints a non-enemy tile with the selected tileset's sprite for its kind.
    void ApplyTileset(eng::GameObject& tile, TileType type) const;
    /// The selected tileset's outline for a kind, else the first tileset's; none for Enemy.
    std::shared_ptr<eng::Sprite> GetOutline(TileType type) const;
    /// Reads "TILESET" (default "LEGACY"); a name no tileset bears keeps the selection.
    void ReloadSelectedTilesetSetting(const eng::Prefs* prefs);

  private:
    void MakeExplosionTemplates(std::shared_ptr<eng::Sprite> blood);
    void MakeCollectTemplates();
    /// Loads a deferred picture of the template; false when it had none to load.
    bool LoadDeferred(Prefab& prefab) const;

    size_t selected_ = 0;
    SpriteLoader load_, loadEffects_;
    size_t warmed_ = 0;
};

}  // namespace grusk
