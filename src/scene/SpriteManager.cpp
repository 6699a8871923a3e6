/*
 * Resolves enemy kinds, icon numbers and string keys to sprites. LoadFromManifest fills lists of
 * resource paths, the getters turn their argument into an index into one of them, and the private
 * Get loads the sprite through `load` on first request and keeps it in the entry. Quest pictures
 * and enemy portraits bypass that store and go to `load` on each call, while tile outlines come
 * from the scene's PrefabManager. With `load` unset, nothing new can be loaded and the lookups
 * yield null.
 */
#include "scene/SpriteManager.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "scene/PrefabManager.h"

namespace grusk {

namespace {

// The position in `keys` is the index into an icon list, so the order of the keys at each call
// must match the order of that list in the manifest. "DAGGERS" is third among the weapon keys and
// gives 2; an unknown key gives -1, which Get answers with null.
int IndexOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    int i = 0;
    for (auto k : keys) {
        if (k == key) return i;
        ++i;
    }
    return -1;
}

// Keeps one entry per array element. A non-string element becomes an empty path instead of being
// dropped, because the lists are read by index: in ["a", null, "b"] the "b" must stay at 2.
std::vector<SpriteManager::Entry> Paths(const nlohmann::json& j) {
    std::vector<SpriteManager::Entry> out;
    if (!j.is_array()) return out;
    for (const auto& e : j)
        out.push_back({e.is_string() ? e.get<std::string>() : std::string(), nullptr});
    return out;
}

}  // namespace

void SpriteManager::Awake() {
    world().ProvideRef<SpriteManager>(*this);
    world().DontDestroyOnLoad(gameObject());
}

// Withdraws the service only if this instance is the registered one, so destroying a second
// manager leaves the other's registration in place.
void SpriteManager::OnDestroy() {
    if (world().TryGet<SpriteManager>() == this) world().Withdraw<SpriteManager>();
}

// Uses only the path of the entry and never stores the loaded sprite there, so this registry does
// not keep a quest picture alive.
std::shared_ptr<eng::Sprite> SpriteManager::QuestPicture(int id) const {
    if (!load || id < 0 || static_cast<size_t>(id) >= questSprites.size()) return nullptr;
    return load(questSprites[static_cast<size_t>(id)].path);
}

// Replaces every list, which also drops the sprites loaded so far. The manifest must be a JSON
// object, since `value` throws on other JSON types.
void SpriteManager::LoadFromManifest(const nlohmann::json& m) {
    // One blank entry per enemy kind, so a kind's number can index the lists directly and a kind
    // the manifest leaves out gives null.
    enemySprites.assign(kEnemyTypeCount, {});
    enemyBlinking.assign(kEnemyTypeCount, {});
    enemyOutlines.assign(kEnemyTypeCount, {});
    if (auto it = m.find("enemies"); it != m.end() && it->is_array())
        for (const auto& e : *it) {
            // The slot comes from "value", not from the position in the array, so the manifest may
            // list enemies in any order. An entry without "value" gets -1 and is skipped; of two
            // with the same value, the later one wins.
            int v = e.value("value", -1);
            if (v < 0 || v >= kEnemyTypeCount) continue;
            auto i = static_cast<size_t>(v);
            enemySprites[i].path = e.value("sprite", "");
            enemyBlinking[i].path = e.value("blink", "");
            enemyOutlines[i].path = e.value("outline", "");
        }
    // A missing "icons" section becomes an empty object, which leaves the icon lists below empty.
    const auto icons = m.value("icons", nlohmann::json::object());
    statusEffectSprites = Paths(icons.value("statusEffects", nlohmann::json::array()));
    classSprites = Paths(icons.value("classes", nlohmann::json::array()));
    weaponSprites = Paths(icons.value("weapons", nlohmann::json::array()));
    armorSprites = Paths(icons.value("armor", nlohmann::json::array()));
    offhandSprites = Paths(icons.value("offhand", nlohmann::json::array()));
    unlockableSprites = Paths(icons.value("unlockables", nlohmann::json::array()));
    lockedItemSprite = {icons.value("locked", ""), nullptr};
    // Achievements are appended one by one, so a second load without this would list them twice.
    // They are found by id, so skipping a non-string path shifts nothing.
    AchievementEntries.clear();
    if (auto it = icons.find("achievements"); it != icons.end() && it->is_object())
        for (const auto& [id, path] : it->items())
            if (path.is_string())
                AchievementEntries.push_back({id, {path.get<std::string>(), nullptr}});
    questSprites = Paths(icons.value("quests", nlohmann::json::array()));
}

// `sprite` is mutable, so a const getter can fill it. A failed load leaves it null, and the next
// request tries again.
std::shared_ptr<eng::Sprite> SpriteManager::Get(const Entry& e) const {
    if (!e.sprite && !e.path.empty() && load) e.sprite = load(e.path);
    return e.sprite;
}

// The -1 of IndexOf and StatusEffectIcon ends here as null. The sign is tested first because a
// negative index cast to size_t would be huge.
std::shared_ptr<eng::Sprite> SpriteManager::Get(const std::vector<Entry>& list, int index) const {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return Get(list[static_cast<size_t>(index)]);
}

std::shared_ptr<eng::Sprite> SpriteManager::GetEnemySprite(EnemyType et) const {
    return Get(enemySprites, static_cast<int>(et));
}
std::shared_ptr<eng::Sprite> SpriteManager::GetEnemyBlinking(EnemyType et) const {
    return Get(enemyBlinking, static_cast<int>(et));
}
std::shared_ptr<eng::Sprite> SpriteManager::GetEnemyOutline(EnemyType et) const {
    return Get(enemyOutlines, static_cast<int>(et));
}

// Looks through the renamed kinds first, then builds the file name from the kind's name.
// "DarkKnight" is in the table and gives "full_black_knight"; a name like "AbCd" is not and would
// give "full_ab_cd".
std::string SpriteManager::EnemyPortraitPath(EnemyType et) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> renamed = {{
        {"HobbitRanger", "halfling_ranger"},
        {"WarriorFemale", "warrior"},
        {"DarkKnight", "black_knight"},
        {"GnomeHunter", "gnome"},
        {"Fisherman", "whaler"},
        {"AsianGeneral", "chinese_general"},
        {"AsianSoldier", "chinese_warrior"},
    }};
    std::string_view name = EnemyTypeName(et);
    for (auto [kind, file] : renamed)
        if (kind == name) return "EnemiesBig/full_" + std::string(file);
    std::string out = "EnemiesBig/full_";
    for (size_t i = 0; i < name.size(); ++i) {
        // Unsigned, because std::isupper and std::tolower are undefined for negative char values.
        auto ch = static_cast<unsigned char>(name[i]);
        // The first letter gets no underscore, which would otherwise double the one ending
        // "full_".
        if (i > 0 && std::isupper(ch)) out += '_';
        out += static_cast<char>(std::tolower(ch));
    }
    return out;
}

std::shared_ptr<eng::Sprite> SpriteManager::GetEnemyDescriptionSprite(EnemyType et) const {
    if (!HasKind(et)) return GetEnemySprite(et);
    return load ? load(EnemyPortraitPath(et)) : nullptr;
}

// `unload` takes a resource path and gets the sprite's `name`, so that name has to be the path the
// portrait was loaded by.
void SpriteManager::UnloadEnemyDescriptionSprite(
    const std::shared_ptr<eng::Sprite>& portrait) const {
    if (portrait && unload) unload(portrait->name);
}

std::shared_ptr<eng::Sprite> SpriteManager::GetTileOutline(TileType tt) const {
    const PrefabManager* prefabs = scenePrefabs.get();
    return prefabs ? prefabs->GetOutline(tt) : nullptr;
}

// These numbers are positions in the manifest's "statusEffects" array, spelled out so that they do
// not depend on the order of the enum. Burn gives 5, the sixth path there.
int SpriteManager::StatusEffectIcon(StatusEffectType se) {
    switch (se) {
        case StatusEffectType::Bleed:
            return 0;
        case StatusEffectType::Fear:
            return 1;
        case StatusEffectType::Webbed:
            return 2;
        case StatusEffectType::TreasureHunt:
            return 3;
        case StatusEffectType::Disarmed:
            return 4;
        case StatusEffectType::Burn:
            return 5;
        case StatusEffectType::SkillsFrozen:
            return 6;
        case StatusEffectType::DeathWalker:
            return 7;
        case StatusEffectType::HighRisk:
            return 8;
        case StatusEffectType::WisdomPotions:
            return 9;
        case StatusEffectType::CarryingGnome:
            return 10;
        case StatusEffectType::Possessed:
            return 11;
        case StatusEffectType::ShatteredArmor:
            return 12;
        default:
            return -1;
    }
}

std::shared_ptr<eng::Sprite> SpriteManager::GetStatusEffectSprite(StatusEffectType se) const {
    return Get(statusEffectSprites, StatusEffectIcon(se));
}
std::shared_ptr<eng::Sprite> SpriteManager::GetClassSprite(MonsterClass mc) const {
    return Get(classSprites, static_cast<int>(mc));
}
std::shared_ptr<eng::Sprite> SpriteManager::GetWeaponClassSprite(std::string_view key) const {
    return Get(weaponSprites,
               IndexOf(key, {"CLUBS", "AXES", "DAGGERS", "SPEARS", "STAFFS", "SWORDS"}));
}
std::shared_ptr<eng::Sprite> SpriteManager::GetArmorClassSprite(std::string_view key) const {
    return Get(armorSprites, IndexOf(key, {"METAL", "MAGICIAN"}));
}
std::shared_ptr<eng::Sprite> SpriteManager::GetOffhandClassSprite(std::string_view key) const {
    return Get(offhandSprites, IndexOf(key, {"SHIELD", "WEAPON"}));
}
std::shared_ptr<eng::Sprite> SpriteManager::GetUnlockableSprite(UnlockableSpriteType t) const {
    return Get(unlockableSprites, static_cast<int>(t));
}
// Ids are keys of a JSON object and therefore unique, so the first match is the only one.
std::shared_ptr<eng::Sprite> SpriteManager::GetAchievement(std::string_view id) const {
    for (const auto& a : AchievementEntries)
        if (a.id == id) return Get(a.sprite);
    return nullptr;
}

}  // namespace grusk
