/*
 * Lets the player pick a tileset from a scrolling list and keeps the choice by name in the
 * preferences. BuildTileSelectionDialog makes the window and a function that builds one row; Start
 * calls it once per tileset, fills in the sample pictures and ties the row's button to
 * TilesetSelected. That stores the name, moves the checkmark and calls `onTilesetChanged`.
 * `Prefabs`, `EntryPrefab` and `Container` must be set before Start, or no rows are made.
 */
#include "screens/TileSelectionDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "scene/PrefabManager.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

/// This tileset's picture of a kind, else the first tileset's, so a picture the set lacks
/// shows the default look.
std::shared_ptr<eng::Sprite> Sample(const PrefabManager& prefabs, size_t set, TileType type) {
    // A kind has the same slot in every tileset, so one index serves both lookups. `set` must be a
    // valid index; the result is null when the first tileset has no picture either.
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
        // Captures the loop's variables by reference, which holds because it is used only within
        // this round.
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
            // The click comes long after the loop, so the listener keeps its own copy of the name
            // and a handle to the dialog that is tested before use.
            button->onClick.AddListener([w = &world(), self, name] {
                if (auto* audio = w->TryGet<AudioManager>()) audio->PlayRandomClickSound();
                if (TileSelectionDialog* dialog = self.get()) dialog->TilesetSelected(name);
            });
        }
        CreatedTilesets.push_back(entry.gameObject().GetRef<SelectableTileset>());
    }
    // Waits until every row is in `CreatedTilesets`, since only rows listed there get their mark
    // set.
    UpdateCheckmarks();
}

void TileSelectionDialog::TilesetSelected(const std::string& name) {
    selectedTilesetName = name;
    // Without preferences the choice still counts in this dialog but is not kept.
    if (eng::Prefs* prefs = world().TryGet<eng::Prefs>()) {
        prefs->SetString(TILESET_KEY, name);
        prefs->Save();
    }
    UpdateCheckmarks();
    // Called last, so a listener that reads the preference finds the new name already there.
    if (onTilesetChanged) onTilesetChanged();
}

// Goes by name, not by position: a stored name that no tileset bears leaves every row unmarked.
void TileSelectionDialog::UpdateCheckmarks() {
    for (const auto& ref : CreatedTilesets)
        if (SelectableTileset* entry = ref.get())
            if (eng::GameObject* mark = entry->Checkmark.get())
                mark->SetActive(entry->Name == selectedTilesetName);
}

eng::GameObject& BuildTileSelectionDialog(eng::GameObject& canvasObject,
                                          const PrefabManager& prefabs, const eng::UiStyle& style) {
    ClosableDialog d = CreateClosableDialog(canvasObject, "Tile selection",
                                            "main_menu_tile_selection", {1000, 860}, style);
    eng::GameObject& window = d.window;
    eng::ScrollRect& list = FillWithScrollView(window, "Tilesets", style);
    auto& dialog = window.AddComponent<TileSelectionDialog>();
    // Only the address is kept, so `prefabs` must outlive the dialog.
    dialog.Prefabs = &prefabs;
    dialog.Container = eng::ui::ContentOf(list).ref();
    // The rows are built in Start, when the caller's `style` may be gone, so the function carries
    // a copy.
    const eng::UiStyle entryStyle = style;
    dialog.EntryPrefab = [entryStyle](eng::GameObject& parent) -> SelectableTileset& {
        eng::Button& b = CreateListRow(parent, "Tileset", entryStyle, 120);
        eng::GameObject& row = b.gameObject();
        auto& entry = row.AddComponent<SelectableTileset>();
        entry.SelectButton = row.GetRef<eng::Button>();
        eng::Text& title =
            eng::ui::CreateText(row, "Title", "", entryStyle, eng::TextAnchor::MiddleLeft);
        auto* tr = eng::RectTransform::Of(title.gameObject());
        tr->SetAnchors({0, 0}, {0.45f, 1});
        // Starts 70 in from the left to leave room for the checkmark, and ends at 45 percent of
        // the width to keep clear of the samples.
        tr->SetOffsetMin({70, 0});
        tr->SetOffsetMax({0, 0});
        entry.Title = title.gameObject().GetRef<eng::Text>();
        auto& mark = eng::ui::CreatePanel(row, "Checkmark", entryStyle, entryStyle.accent);
        auto* mr = eng::RectTransform::Of(mark.gameObject());
        mr->SetAnchors({0, 0.5f}, {0, 0.5f});
        mr->SetSizeDelta({30, 30});
        mr->SetAnchoredPosition({34, 0});
        // The mark and the samples let clicks through, so a press on them still reaches the row's
        // button.
        mark.raycastTarget = false;
        entry.Checkmark = mark.gameObject().ref();
        eng::Ref<eng::UiImage>* samples[] = {&entry.Sword, &entry.Shield, &entry.Potion,
                                             &entry.Gold};
        // Samples are set from the right edge inwards, each 96 wide with a gap of 12: sword at
        // -20, shield at -128, potion at -236, gold at -344. From left to right they read gold,
        // potion, shield, sword.
        float x = -20;
        for (auto* sample : samples) {
            auto& image = eng::ui::CreatePanel(row, "Sample", eng::UiStyle{}, eng::Color::White());
            auto* ir = eng::RectTransform::Of(image.gameObject());
            ir->SetAnchors({1, 0.5f}, {1, 0.5f});
            ir->SetPivot({1, 0.5f});
            ir->SetSizeDelta({96, 96});
            ir->SetAnchoredPosition({x, 0});
            image.raycastTarget = false;
            *sample = image.gameObject().GetRef<eng::UiImage>();
            x -= 108;
        }
        return entry;
    };
    // The layer is hidden and returned, not the window within it, so the caller shows the whole
    // dialog by switching the layer on.
    d.layer.SetActive(false);
    return d.layer;
}

}  // namespace grusk
