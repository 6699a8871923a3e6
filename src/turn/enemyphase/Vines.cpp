// Thorns spread by themselves, once every enemy phase: each thorny tile that is no enemy
// gives each tile beside it a small chance to grow thorns too. Enemies neither catch nor
// spread them, so a big enemy stops the vines as the board's edge does.
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"

namespace grusk {

namespace {
// The chance of one try.
constexpr float kVineGrowChance = 0.125f;
}  // namespace

int ShapesManager::TryToGrowVinesAt(Shape* tile) {
    if (!tile || tile->Type == TileType::Enemy || tile->HasThorns) return 0;
    if (world().random().Value() > kVineGrowChance) return 0;
    return GrowThornsAtTile(*tile) ? 1 : 0;
}

void ShapesManager::GrowVines() {
    // The sources are fixed before any try: thorns that grow in this pass spread only in the
    // next one.
    std::vector<Shape*> sources;
    for (Shape* s : shapes.GetAll())
        if (s && s->HasThorns && s->Type != TileType::Enemy) sources.push_back(s);
    int grown = 0;
    for (const Shape* source : sources) {
        const int c = source->Column, r = source->Row;
        for (const auto& side : {shapes.GetLeftOf(c, r), shapes.GetRightOf(c, r),
                                 shapes.GetAboveOf(c, r), shapes.GetBelowOf(c, r)})
            for (Shape* neighbour : side) grown += TryToGrowVinesAt(neighbour);
    }
    if (grown > 0)
        events.Emit(ev::LogLine{CombatLog::TextType::Normal, "combat_log_thorns_spread", grown,
                                CombatLog::Color::Green});
}

}  // namespace grusk
