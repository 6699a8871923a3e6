// Small behaviours that scenes attach to objects: they show, hide or dim parts of a screen
// by other objects, open dialogs or preferences; tint tile outlines by family; sort sprites
// by depth; and close an enemy's eyes now and then (for good while it will not attack).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Prefs;
class Sprite;
}  // namespace eng

namespace grusk {

/// The outline colour of a tile family.
eng::Color OutlineColorFor(TileType type);
/// The sorting order that puts a sprite at depth z in front of the ones behind it.
int SortingOrderForZ(float z);

/// Shows `image` exactly while a menu of the scene is open.
class DimBackground final : public eng::Component {
  public:
    eng::ObjectRef image;
    std::function<bool()> isAnyMenuOpen;
    void Start() override;
    void Update() override;
};

/// Shows `image` exactly while one of `objects` is active itself.
class DimBackgroundIfEnabled final : public eng::Component {
  public:
    eng::ObjectRef image;
    std::vector<eng::ObjectRef> objects;
    void Start() override;
    void Update() override;
};

/// `ToDisable` are active exactly while `ToCheck` is not.
class DisableIfActive final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> ToDisable;
    eng::ObjectRef ToCheck;
    void Update() override;
};

/// At start hides `ToDisable` when every key is set to a non-zero number (an empty list
/// counts as all set), else shows them.
class DisableIfAllOfThePlayerPrefSet final : public eng::Component {
  public:
    std::vector<std::string> PlayerPrefKeys;
    std::vector<eng::ObjectRef> ToDisable;
    eng::Prefs* prefs = nullptr;
    void Start() override;
};

/// At start hides `ToDisable` when the key is above 0 (shows them with `invert`).
class DisableIfPlayerPrefSet final : public eng::Component {
  public:
    std::string PlayerPrefKey;
    std::vector<eng::ObjectRef> ToDisable;
    bool invert = false;
    eng::Prefs* prefs = nullptr;
    void Start() override;
};

/// `ToDisable` are active exactly while no menu is open.
class DisableWhenDialogActive final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> ToDisable;
    std::function<bool()> isAnyMenuOpen;
    void Update() override;
};

/// The outline of a tile, tinted by the tile's family.
class SpriteOutline final : public eng::Component {
  public:
    TileType type = TileType::Sword;
    /// The outline's sprite renderer object.
    eng::ObjectRef outline;
    void EnableOutline();
    void DisableOutline();
    void SetSprite(std::shared_ptr<eng::Sprite> sprite);
};

/// Sorts its sprite by depth once, at start.
class SpriteSortingToZ final : public eng::Component {
  public:
    bool inverse = true;
    void Start() override;
};

/// The closed eyes drawn over an enemy: shut for a moment every 4 to 6 seconds, and shut
/// for good while the enemy will not attack.
class Blinking final : public eng::Component {
  public:
    float BlinkTime = 0, BlinkDuration = 0;
    /// The closed-eyes picture (a sprite renderer's object).
    eng::ObjectRef blinkRenderer;
    /// Whether the enemy will attack; unset for a picture without an enemy.
    std::function<bool()> willAttack;
    void Start() override;
    void Update() override;
    void CalculateBlinking();
    bool eyesShut() const { return shut_; }

  private:
    void Show(bool shut);
    bool shut_ = false;
};

}  // namespace grusk
