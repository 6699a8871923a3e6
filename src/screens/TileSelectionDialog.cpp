#include "screens/TileSelectionDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "scene/PrefabManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

/// This tileset's picture of a kind, else the first tileset's, so a picture the set lacks
/// shows the default look.
std::shared_ptr<eng::Sprite> Sample(const PrefabManager& prefabs, size_t set, TileType type) {
    const auto slot = static_cast<size_t>(PrefabManager::TilesetSlot(type));
    if (auto own = prefabs.tilesets[set].tiles[slot]) return own;
    return prefabs.tilesets.front().tiles[slot];
}

}  // namespace

void TileSelectionDialog::Start() {
    const eng::Prefs* prefs = world().TryGet<eng::Prefs>();
    selectedTilesetName = prefs ? prefs->GetString(TILESET_KEY, PrefabManager::DefaultTilesetName)
                                : PrefabManager::DefaultTilesetName;
    eng::GameObject* container = Container.get();
    if (!Prefabs || !EntryPrefab || !container) return;
    for (size_t i = 0; i < Prefabs->tilesets.size(); ++i) {
        const PrefabManager::Tileset& set = Prefabs->tilesets[i];
        SelectableTileset& entry = EntryPrefab(*container);
        auto show = [&](const eng::Ref<eng::UiImage>& image, TileType type) {
            if (eng::UiImage* img = image.get()) img->sprite = Sample(*Prefabs, i, type);
        };
        show(entry.Potion, TileType::Potion);
        show(entry.Shield, TileType::Shield);
        show(entry.Sword, TileType::Sword);
        show(entry.Gold, TileType::Gold);
        if (eng::Text* title = entry.Title.get()) title->text = i18n::GetByProperty(set.i18n_Key);
        entry.Name = set.Name;
        if (eng::Button* button = entry.SelectButton.get()) {
            eng::Ref<TileSelectionDialog> self = gameObject().GetRef<TileSelectionDialog>();
            std::string name = set.Name;
            button->onClick.AddListener([w = &world(), self, name] {
                if (auto* audio = w->TryGet<AudioManager>()) audio->PlayRandomClickSound();
                if (TileSelectionDialog* dialog = self.get()) dialog->TilesetSelected(name);
            });
        }
        CreatedTilesets.push_back(entry.gameObject().GetRef<SelectableTileset>());
    }
    UpdateCheckmarks();
}

void TileSelectionDialog::TilesetSelected(const std::string& name) {
    selectedTilesetName = name;
    if (eng::Prefs* prefs = world().TryGet<eng::Prefs>()) {
        prefs->SetString(TILESET_KEY, name);
        prefs->Save();
    }
    UpdateCheckmarks();
    if (onTilesetChanged) onTilesetChanged();
}

void TileSelectionDialog::UpdateCheckmarks() {
    for (const auto& ref : CreatedTilesets)
        if (SelectableTileset* entry = ref.get())
            if (eng::GameObject* mark = entry->Checkmark.get())
                mark->SetActive(entry->Name == selectedTilesetName);
}

}  // namespace grusk
