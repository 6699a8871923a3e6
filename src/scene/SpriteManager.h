// The lasting registry of the game's small pictures: per enemy kind a tile sprite, a blink
// frame and an outline, and the large portrait loaded only while a view shows it; icons of
// classes, status effects, equipment families, unlockables, quests and achievements. Made
// once by the start-up and kept across scenes (a service of the world while it lives:
// `world.TryGet<SpriteManager>()`). Entries are
// resource paths loaded on first use, so a scene that never shows an icon never loads it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnemyType.h"
#include "core/MonsterClass.h"
#include "core/StatusEffectType.h"
#include "core/TileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace grusk {

class PrefabManager;

class SpriteManager final : public eng::Component {
  public:
    enum class UnlockableSpriteType {
        Swords = 0,
        Axes = 1,
        Daggers = 2,
        Spears = 3,
        Wands = 4,
        MagicalClothes = 5,
        Ambidexterous = 6,
        Herbalism = 7,
        SilkRoad = 8,
        Staffs = 9,
        RatPack = 10,
    };
    /// Loads a sprite by resource path; `unload` frees one (both from the texture cache).
    using SpriteLoader = std::function<std::shared_ptr<eng::Sprite>(const std::string& path)>;
    using SpriteUnloader = std::function<void(const std::string& path)>;

    /// A picture by resource path, loaded when first asked for.
    struct Entry final {
        std::string path;
        mutable std::shared_ptr<eng::Sprite> sprite;
    };
    struct AchievementEntry final {
        std::string id;
        Entry sprite;
    };

    std::vector<Entry> enemySprites, enemyBlinking, enemyOutlines;
    std::vector<Entry> statusEffectSprites, classSprites;
    std::vector<Entry> weaponSprites, armorSprites, offhandSprites, unlockableSprites;
    Entry lockedItemSprite;
    std::vector<Entry> questSprites;
    std::vector<AchievementEntry> AchievementEntries;
    SpriteLoader load;
    SpriteUnloader unload;

    /// Fills the lists from the resources manifest.
    void LoadFromManifest(const nlohmann::json& manifest);

    /// The picture of a quest by its id, loaded anew; none for an id without one.
    std::shared_ptr<eng::Sprite> QuestPicture(int id) const;
    std::shared_ptr<eng::Sprite> GetEnemySprite(EnemyType et) const;
    std::shared_ptr<eng::Sprite> GetEnemyBlinking(EnemyType et) const;
    std::shared_ptr<eng::Sprite> GetEnemyOutline(EnemyType et) const;
    /// The large portrait, loaded anew on every call; the kind-less value gives the tile
    /// sprite instead.
    std::shared_ptr<eng::Sprite> GetEnemyDescriptionSprite(EnemyType et) const;
    /// Frees a portrait and every picture nothing uses any more; null does nothing.
    void UnloadEnemyDescriptionSprite(const std::shared_ptr<eng::Sprite>& portrait) const;
    /// The game scene's tileset outline of a non-enemy kind; none outside a game scene.
    std::shared_ptr<eng::Sprite> GetTileOutline(TileType tt) const;
    /// The loaded game scene's tile templates (set by that scene; empty outside it).
    eng::Ref<PrefabManager> scenePrefabs;
    /// Null for a type without an icon (WaveStatusEffect).
    std::shared_ptr<eng::Sprite> GetStatusEffectSprite(StatusEffectType se) const;
    std::shared_ptr<eng::Sprite> GetClassSprite(MonsterClass mc) const;
    /// By the equipment family keys ("CLUBS" ... "SWORDS", "METAL", "MAGICIAN", "SHIELD",
    /// "WEAPON"); null for any other key.
    std::shared_ptr<eng::Sprite> GetWeaponClassSprite(std::string_view key) const;
    std::shared_ptr<eng::Sprite> GetArmorClassSprite(std::string_view key) const;
    std::shared_ptr<eng::Sprite> GetOffhandClassSprite(std::string_view key) const;
    std::shared_ptr<eng::Sprite> GetUnlockableSprite(UnlockableSpriteType t) const;
    std::shared_ptr<eng::Sprite> GetAchievement(std::string_view id) const;

    /// "EnemiesBig/full_" and the kind's name in lower case, words split by "_".
    static std::string EnemyPortraitPath(EnemyType et);
    /// The index into `statusEffectSprites`, or -1.
    static int StatusEffectIcon(StatusEffectType se);

    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<eng::Sprite> Get(const std::vector<Entry>& list, int index) const;
    std::shared_ptr<eng::Sprite> Get(const Entry& e) const;
};

}  // namespace grusk
