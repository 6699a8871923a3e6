// The game scene's read-only panels over the board and the HUD: the tile details (also the
// information window of the HUD's slots), the stat pop-up and the enemy introduction, on a
// canvas of their own. The board's details request opens them; while one is shown the chain
// being drawn waits.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace eng {
class GameObject;
class Sprite;
class World;
}  // namespace eng

namespace grusk {

class EnemyIntroduction;
class HudSlotCursor;
class Shape;
class Sheet;
class ShapesManager;
class TileDetails;

struct HudPanels {
    eng::Ref<TileDetails> tileDetails, statDetails;
    eng::Ref<EnemyIntroduction> enemyIntroduction;
    eng::Ref<Sheet> sheet;

    void ShowSheet() const;

    /// The information window: the tile details panel with these texts.
    void ShowInfoWindow(std::shared_ptr<eng::Sprite> sprite, const std::string& name,
                        const std::string& description, const std::string& quote) const;
    /// A tile's details: an enemy's introduction with its figures, any other tile's panel.
    void ShowTile(eng::World& world, const ShapesManager& sm, Shape& tile) const;
};

/// Builds the panels and the tooltip box, and hands the board its details handler.
HudPanels BuildHudPanels(eng::World& world, ShapesManager& sm);

/// The HUD's slots on a world-space canvas inside the HUD panel (so they follow its place
/// and scale): the four active-skill slots two by two, the two consumables, the six
/// equipment slots, and the ring of status-effect icons, each icon opening its details. The
/// returned cursor walks the slots with the pad.
HudSlotCursor& BuildHudSlots(eng::World& world, ShapesManager& sm, eng::GameObject& hudPanel,
                             const HudPanels& panels);

}  // namespace grusk
