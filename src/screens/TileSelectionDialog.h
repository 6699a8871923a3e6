// The settings dialog in which the player picks a tileset: one entry per tileset of the game
// scene's templates, each with its title, four sample tiles and a checkmark on the chosen
// one. A choice is stored under "TILESET" at once and repaints the board of a running game
// scene; without one it only waits for the next game scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
class GameObject;
struct UiStyle;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class PrefabManager;

class SelectableTileset final : public eng::Component {
  public:
    eng::Ref<eng::Text> Title;
    std::string Name;
    eng::ObjectRef Checkmark;
    eng::Ref<eng::Button> SelectButton;
    eng::Ref<eng::UiImage> Shield, Sword, Potion, Gold;
};

class TileSelectionDialog final : public eng::Component {
  public:
    static constexpr const char* TILESET_KEY = "TILESET";

    /// Makes one entry under the given parent (the scene's entry template).
    std::function<SelectableTileset&(eng::GameObject& parent)> EntryPrefab;
    /// Called after a new choice is stored (the game scene repaints its board).
    std::function<void()> onTilesetChanged;
    /// The templates whose tilesets are listed.
    const PrefabManager* Prefabs = nullptr;
    eng::ObjectRef Container;
    std::vector<eng::Ref<SelectableTileset>> CreatedTilesets;
    std::string selectedTilesetName;

    /// Reads the choice and builds the entries.
    void Start() override;
    /// Stores the choice, moves the checkmark and repaints the running game's board.
    void TilesetSelected(const std::string& name);

  private:
    void UpdateCheckmarks();
};

/// Builds the dialog, hidden, under `canvasObject` (a modal layer with a window and one entry
/// per tileset of `prefabs`, four sample tiles each); returns its layer.
eng::GameObject& BuildTileSelectionDialog(eng::GameObject& canvasObject,
                                          const PrefabManager& prefabs, const eng::UiStyle& style);

}  // namespace grusk
