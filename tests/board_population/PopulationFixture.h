// The headless game scene of the board tests, with the tile templates and the tile pool
// the real scene has, so tiles come from and go back to the pool.
#pragma once

#include "../board/BoardFixture.h"
#include "enemies/Enemy.h"
#include "scene/PoolingManager.h"
#include "scene/PrefabManager.h"

namespace grusk::test {

class PopulationFixture : public BoardFixture {
  protected:
    PopulationFixture() {
        auto& pools = world.CreateObject("Pools");
        prefabs = &pools.AddComponent<PrefabManager>();
        pool = &pools.AddComponent<PoolingManager>();
        prefabs->MakeBareTemplates();
        sm->prefabManager = prefabs;
        sm->poolingManager = pool;
        sm->InitializeShapes();
        world.Step(0);
        GrowIn();
    }

    /// Every cell holds a live tile that covers it, and the tiles cover 36 cells in all.
    ::testing::AssertionResult BoardIsWhole() {
        int covered = 0;
        for (Shape* s : sm->shapes.GetAll()) {
            if (!s) return ::testing::AssertionFailure() << "an empty cell";
            eng::GameObject* go = sm->ObjectOf(s);
            if (!go || go->isDestroyed() || !go->activeInHierarchy())
                return ::testing::AssertionFailure() << "a cell holds a tile that left the scene";
            covered += s->Width * s->Height;
            for (int r = s->Row - s->Height + 1; r <= s->Row; ++r)
                for (int c = s->Column; c < s->Column + s->Width; ++c)
                    if (sm->shapes.At(r, c) != s)
                        return ::testing::AssertionFailure() << "a tile is not in a cell it covers";
        }
        if (covered != 36) return ::testing::AssertionFailure() << covered << " cells covered";
        return ::testing::AssertionSuccess();
    }

    Enemy* EnemyAt(int row, int column) { return dynamic_cast<Enemy*>(At(row, column)); }

    PrefabManager* prefabs = nullptr;
    PoolingManager* pool = nullptr;
};

}  // namespace grusk::test
