// The tile pool's order and reset, the tileset preference, and the sprite and audio
// managers that outlive the game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/PoolingManager.h"
#include "scene/PrefabManager.h"
#include "scene/SpriteManager.h"
#include "scene/TileView.h"
#include "screens/Scenes.h"
#include "shell/audio/AudioManager.h"
#include "tile/Shape.h"

namespace grusk {
namespace {

// Small worlds built by hand let the pool and the tileset choice be checked without the game
// scene. In the pool tests a hand-filled Prefab is both the template and the key: Instantiate
// hands out an object for it and Destroy puts that object back as idle, to be handed out again. In
// the tileset tests a stored name goes through the preferences into the PrefabManager, which then
// decides the sprite painted on a tile. Only the test of the lasting managers loads the real
// scene, twice, and compares what the world offers before and after.
class Pool : public ::testing::Test {
  protected:
    Pool() : world(3) {
        pool = &world.CreateObject("Pool").AddComponent<PoolingManager>();
        tile.name = "Tile_Sword";
        tile.isTile = true;
        tile.sprite = std::make_shared<eng::Sprite>();
        tile.sortingOrder = 1;
        tile.localScale = {0.9f, 0.9f, 1};
        parent = &world.CreateObject("Tiles");
    }
    // Each call passes the address of the same template, so the objects of one test share one idle
    // queue, the one that IdleCount(&tile) measures.
    eng::GameObject* Make() { return pool->Instantiate(&tile, {}, parent); }

    eng::World world;
    PoolingManager* pool = nullptr;
    Prefab tile;
    eng::GameObject* parent = nullptr;
};

TEST_F(Pool, HandsOutTheOldestIdleObjectFirst) {
    eng::GameObject* a = Make();
    eng::GameObject* b = Make();
    eng::GameObject* c = Make();
    // The objects go back in the order b, a, c, which is neither the order they were made in (a,
    // b, c) nor its reverse. Reuse in creation order would give a first and last-in-first-out
    // would give c first, so getting b, a, c back proves a queue.
    pool->Destroy(b);
    pool->Destroy(a);
    pool->Destroy(c);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->IdleCount(&tile), 3u);
    EXPECT_EQ(Make(), b);
    EXPECT_EQ(Make(), a);
    EXPECT_EQ(Make(), c);
    EXPECT_NE(Make(), nullptr);  // the pool is empty again: a new one
    EXPECT_EQ(pool->IdleCount(&tile), 0u);
}

TEST_F(Pool, AReusedTileLooksLikeItsTemplateAndHasAFreshState) {
    eng::GameObject* go = Make();
    auto* r = go->GetComponent<eng::SpriteRenderer>();
    auto* v = go->GetComponent<TileView>();
    ASSERT_TRUE(r && v);
    // What a collect animation and a long life leave behind.
    r->SetSortingOrder(20);
    r->SetMaskInteraction(eng::MaskInteraction::VisibleInsideMask);
    go->transform().SetLocalScale({0, 0, 0});
    // The decoration is kept as a ref and not as a pointer, because the check at the end reads it
    // after the object is gone.
    auto ice = world.CreateObject("Ice", go).ref();
    v->FrozenEffect = ice;
    v->shape = std::make_shared<Shape>();
    pool->Destroy(go);

    auto& other = world.CreateObject("Other");
    // Position and parent differ from those Make() uses, so the checks below show that both are
    // set anew on reuse.
    eng::GameObject* again = pool->Instantiate(&tile, {3, 4, 0}, &other);
    // The renderer and the view were fetched from the first object. They say something about the
    // reused tile only if it is the same object, so the test stops here otherwise.
    ASSERT_EQ(again, go);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), &other);
    EXPECT_FLOAT_EQ(again->transform().position().x, 3);
    EXPECT_EQ(r->sortingOrder(), 1);
    EXPECT_EQ(r->maskInteraction(), eng::MaskInteraction::None);
    EXPECT_FLOAT_EQ(again->transform().localScale().x, 0.9f);
    EXPECT_EQ(v->shape, nullptr) << "it draws no old tile";
    world.Step(0);
    EXPECT_EQ(ice.get(), nullptr) << "the old decorations are gone";
}

TEST_F(Pool, KeepsAnInactiveTemplatesObjectInactiveAndDestroysStrangers) {
    // The template is switched off before the first object is made. Reuse must follow the
    // template's active flag and not simply activate whatever leaves the queue.
    tile.active = false;
    eng::GameObject* go = Make();
    pool->Destroy(go);
    EXPECT_EQ(Make(), go);
    EXPECT_FALSE(go->activeSelf());

    // This object did not come from Instantiate, so it belongs to no template's queue: it is
    // destroyed, and the idle count stays at 0.
    auto& stranger = world.CreateObject("Stranger");
    pool->Destroy(&stranger);
    EXPECT_TRUE(stranger.isDestroyed());
    EXPECT_EQ(pool->IdleCount(&tile), 0u);
}

TEST_F(Pool, SkipsAnIdleObjectThatWasDestroyedElsewhere) {
    eng::GameObject* a = Make();
    eng::GameObject* b = Make();
    pool->Destroy(a);
    pool->Destroy(b);
    // The oldest idle object is destroyed through the world, without the pool being told. Its turn
    // would come next, so Make() has to pass over it and return b.
    world.Destroy(a);
    world.Step(0);
    EXPECT_EQ(Make(), b);
}

class Tilesets : public ::testing::Test {
  protected:
    // The file is named after the running test, so tests run side by side do not share
    // preferences. The comma expression deletes a file left by an earlier run before the Prefs
    // object is constructed with its path.
    Tilesets()
        : prefsFile(std::filesystem::path(::testing::TempDir()) /
                    (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     "_prefs.json")),
          prefs((std::filesystem::remove(prefsFile), prefsFile)) {
        auto& go = world.CreateObject("Prefabs");
        pm = &go.AddComponent<PrefabManager>();
        for (const char* name : {"CLASSIC", "LEGACY", "RUNES"}) {
            PrefabManager::Tileset t;
            t.Name = name;
            // A set's pictures are indexed by TilesetSlot, while tilePrefabs further down is
            // indexed by the tile type itself; the two must not be mixed. Each sprite bears its
            // set's name, so a painted tile tells where its picture came from.
            const size_t sword = static_cast<size_t>(PrefabManager::TilesetSlot(TileType::Sword));
            t.tiles[sword] = std::make_shared<eng::Sprite>();
            t.tiles[sword]->name = name;
            pm->tilesets.push_back(t);
        }
        // Only the first tileset has a potion, and a potion outline.
        const size_t potion = static_cast<size_t>(PrefabManager::TilesetSlot(TileType::Potion));
        pm->tilesets[0].tiles[potion] = std::make_shared<eng::Sprite>();
        pm->tilesets[0].tiles[potion]->name = "CLASSIC";
        pm->tilesets[0].outlines[potion] = std::make_shared<eng::Sprite>();
        pm->tilesets[0].outlines[potion]->name = "potion outline";
        // The templates have to exist before the next statement, which writes through the potion's
        // template.
        pm->MakeBareTemplates();
        pm->tilePrefabs[static_cast<size_t>(TileType::Potion)]->sprite =
            std::make_shared<eng::Sprite>();
        pm->tilePrefabs[static_cast<size_t>(TileType::Potion)]->sprite->name = "template";
    }
    // Storing the name is only half of a choice: the manager is handed the preferences in the
    // reload, so both steps are needed.
    void Choose(const char* name) {
        prefs.SetString(PrefabManager::TILESET_KEY, name);
        pm->ReloadSelectedTilesetSetting(&prefs);
    }
    std::string Selected() const { return pm->selectedTileset()->Name; }
    std::pair<eng::GameObject*, TileType> Tile(TileType type) {
        auto& go = world.CreateObject("tile");
        auto& r = go.AddComponent<eng::SpriteRenderer>();
        r.SetSprite(std::make_shared<eng::Sprite>());
        r.sprite()->name = "as made";
        return {&go, type};
    }
    std::string Painted(std::pair<eng::GameObject*, TileType> tile) {
        pm->ApplyTileset(*tile.first, tile.second);
        return tile.first->GetComponent<eng::SpriteRenderer>()->sprite()->name;
    }

    eng::World world;
    std::filesystem::path prefsFile;
    // Must stay declared after prefsFile, since members are initialized in declaration order and
    // this one is built from that path.
    eng::Prefs prefs;
    PrefabManager* pm = nullptr;
};

TEST_F(Tilesets, TheChoiceUnsetUnknownAndValid) {
    EXPECT_EQ(Selected(), "CLASSIC");  // as made
    pm->ReloadSelectedTilesetSetting(&prefs);
    EXPECT_EQ(Selected(), "LEGACY");  // unset: the default name
    prefs.SetString(PrefabManager::TILESET_KEY, "RUNES");
    pm->ReloadSelectedTilesetSetting(&prefs);
    EXPECT_EQ(Selected(), "RUNES");
    prefs.SetString(PrefabManager::TILESET_KEY, "NO SUCH SET");
    pm->ReloadSelectedTilesetSetting(&prefs);
    EXPECT_EQ(Selected(), "RUNES");  // unknown: the selection stays
    // The stored name is kept even though no set matches it, so selectedTilesetName and
    // selectedTileset()->Name can differ.
    EXPECT_EQ(pm->selectedTilesetName, "NO SUCH SET");
}

TEST_F(Tilesets, PaintTheNonEnemyTilesAndFallBackWhereASetLacksAPicture) {
    auto potion = Tile(TileType::Potion);
    auto enemy = Tile(TileType::Enemy);
    EXPECT_EQ(Painted(potion), "CLASSIC");
    Choose("RUNES");
    EXPECT_EQ(Painted(Tile(TileType::Sword)), "RUNES");
    // The same potion object was painted "CLASSIC" before, so "template" shows that the fallback
    // actively puts the template's sprite back and does not just leave the old picture.
    EXPECT_EQ(Painted(potion), "template");  // the set has no potion
    EXPECT_EQ(Painted(enemy), "as made");    // enemies never change
    ASSERT_NE(pm->GetOutline(TileType::Potion), nullptr);
    EXPECT_EQ(pm->GetOutline(TileType::Potion)->name, "potion outline");  // the first set's
    EXPECT_EQ(pm->GetOutline(TileType::Enemy), nullptr);
}

TEST(LastingManagers, SpritesAndAudioAreMadeOnceAndSurviveTheGameScenesReload) {
    eng::World world(1);
    world.clock().SetFixedStep(1.0 / 60.0);
    RegisterGameScenes(world);
    world.scenes().LoadScene("mainGame");
    world.Step(0);
    world.Step(0);
    // The scenes reach them as services of the world.
    SpriteManager* sprites = world.TryGet<SpriteManager>();
    ASSERT_NE(sprites, nullptr);
    AudioManager* audio = world.TryGet<AudioManager>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio, AudioManager::instance);
    EXPECT_EQ(sprites->enemySprites.size(), static_cast<size_t>(kEnemyTypeCount));

    // Loading the same scene again is where second copies could appear. Equal pointers show that
    // the first managers still serve the world, and one object per tag shows that no duplicate
    // stands beside them.
    world.scenes().LoadScene("mainGame");
    world.Step(0);
    world.Step(0);
    EXPECT_EQ(world.TryGet<SpriteManager>(), sprites);
    EXPECT_EQ(world.TryGet<AudioManager>(), audio);
    EXPECT_EQ(world.FindGameObjectsWithTag("SpriteManager").size(), 1u);
    EXPECT_EQ(world.FindGameObjectsWithTag("AudioManager").size(), 1u);
}

// The manifest a start parses while the window opens: one that is missing, damaged or not an
// object is an empty one (the tiles are drawn bare), never a failed start.
TEST(Manifest, AMissingOrDamagedOneIsEmptyAndAGoodOneIsRead) {
    // The entries are the top-level keys of the result. The array is valid JSON with two elements,
    // yet must give 0; the last text gives 2, as "tiles" counts although its list is empty.
    const struct {
        std::optional<std::string> text;
        size_t entries;
    } cases[] = {
        {std::nullopt, 0},
        {"", 0},
        {"{\"tiles\": [", 0},
        {"[1, 2]", 0},
        {"{\"tiles\": [], \"x\": 1}", 2},
    };
    for (const auto& c : cases) {
        const nlohmann::json m = ParseManifest(c.text);
        EXPECT_TRUE(m.is_object()) << c.text.value_or("(none)");
        EXPECT_EQ(m.size(), c.entries) << c.text.value_or("(none)");
    }
}

}  // namespace
}  // namespace grusk
