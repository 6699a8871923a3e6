// The tileset dialog: an entry per tileset with default looks where a set lacks a picture,
// the checkmark on the stored choice, and a choice that is stored at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "scene/PrefabManager.h"
#include "screens/TileSelectionDialog.h"

namespace grusk {
namespace {

// A dialog put together by hand turns the tilesets of a PrefabManager into entries and passes a
// choice on to the preferences. It is given the manager, a container and a factory for entries,
// while the preferences are only placed in the world. These are all in place before the first
// step, after which the entries are looked up. Selecting a name then moves the checkmark and
// writes the preference.
TEST(TileSelectionDialog, ListsTheTilesetsAndStoresTheChoice) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "tileset_dialog_prefs.json";
    // This test ends with "RUNES" stored, so a file left from an earlier run would put the first
    // checkmark on the wrong entry.
    std::filesystem::remove(file);
    eng::World world(5);
    auto& prefs = world.Emplace<eng::Prefs>(file);
    auto& prefabs = world.CreateObject("Prefabs").AddComponent<PrefabManager>();
    auto picture = [](const char* name) {
        auto s = std::make_shared<eng::Sprite>();
        s->name = name;
        return s;
    };
    for (const char* name : {"LEGACY", "RUNES"}) {
        PrefabManager::Tileset t;
        t.Name = name;
        for (TileType k : {TileType::Sword, TileType::Shield, TileType::Gold})
            t.tiles[static_cast<size_t>(PrefabManager::TilesetSlot(k))] = picture(name);
        prefabs.tilesets.push_back(t);
    }
    // Only the default set has a potion.
    prefabs.tilesets[0].tiles[static_cast<size_t>(PrefabManager::TilesetSlot(TileType::Potion))] =
        picture("default potion");

    auto& dialog = world.CreateObject("Dialog").AddComponent<TileSelectionDialog>();
    dialog.Prefabs = &prefabs;
    dialog.Container = world.CreateObject("Entries").ref();
    // The factory captures the world by reference, which holds because the world outlives the
    // calls. It has to fill the checkmark and all four image refs, since the checks read through
    // them.
    dialog.EntryPrefab = [&world](eng::GameObject& parent) -> SelectableTileset& {
        auto& go = world.CreateObject("Entry", &parent);
        auto& entry = go.AddComponent<SelectableTileset>();
        entry.Checkmark = world.CreateObject("Checkmark", &go).ref();
        // The loop runs over the addresses of the entry's own fields, so each field gets a
        // separate sample image.
        for (auto* image : {&entry.Shield, &entry.Sword, &entry.Potion, &entry.Gold}) {
            auto& img = world.CreateObject("Sample", &go).AddComponent<eng::UiImage>();
            *image = img.gameObject().GetRef<eng::UiImage>();
        }
        return entry;
    };
    world.Step(0);

    ASSERT_EQ(dialog.CreatedTilesets.size(), 2u);
    SelectableTileset* legacy = dialog.CreatedTilesets[0].get();
    SelectableTileset* runes = dialog.CreatedTilesets[1].get();
    EXPECT_EQ(runes->Name, "RUNES");
    EXPECT_EQ(runes->Sword.get()->sprite->name, "RUNES");
    EXPECT_EQ(runes->Potion.get()->sprite->name, "default potion");
    EXPECT_TRUE(legacy->Checkmark.get()->activeSelf());  // nothing stored: "LEGACY"
    EXPECT_FALSE(runes->Checkmark.get()->activeSelf());

    dialog.TilesetSelected("RUNES");
    EXPECT_FALSE(legacy->Checkmark.get()->activeSelf());
    EXPECT_TRUE(runes->Checkmark.get()->activeSelf());
    EXPECT_EQ(prefs.GetString(TileSelectionDialog::TILESET_KEY), "RUNES");
    // A second Prefs object opened on the same file can know the choice only from disk, not from
    // the first object's memory.
    EXPECT_EQ(eng::Prefs(file).GetString(TileSelectionDialog::TILESET_KEY), "RUNES");  // flushed
}

}  // namespace
}  // namespace grusk
