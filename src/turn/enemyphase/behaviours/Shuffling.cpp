// Shuffling on the board. A swap at a distance goes `distance` cells along the drawn axis,
// the other way when that leaves the board; an empty cell (a blast earlier in the pass), a
// tile that cannot move or a big tile stops it. The jester's random swaps draw a column, a
// row, a second column and a second row; the same cell twice is drawn again without
// counting, and an attempt on an empty cell or a tile that cannot move counts and does
// nothing.
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "scene/SceneBehaviourBoard.h"

namespace grusk {

using behaviourlook::Movable;

bool SceneBehaviourBoard::SwapAtDistance(Enemy& enemy, int distance, bool vertical) {
    if (!Movable(&enemy) || !StillOnBoard(enemy)) return false;
    const int size = vertical ? ShapesArray::Rows : ShapesArray::Columns;
    const int from = vertical ? enemy.Row : enemy.Column;
    int to = from + distance;
    if (to < 0 || to >= size) to = from - distance;
    if (to < 0 || to >= size) return false;
    Shape* other = vertical ? sm_.shapes.At(to, enemy.Column) : sm_.shapes.At(enemy.Row, to);
    if (!Movable(other)) return false;
    behaviourlook::SwapTiles(sm_, enemy, *other);
    return true;
}

void SceneBehaviourBoard::SwapRandomTiles(Enemy& enemy, int amount, SoundEffects sound,
                                          bool laughs) {
    if (sound != SoundEffects::None) sm_.events.Emit(ev::Sound{sound, ev::SoundChannel::Combat});
    if (laughs)
        if (eng::GameObject* go = sm_.ObjectOf(&enemy))
            behaviourlook::ShowEffect(sm_, EffectPrefab::JesterLaugh, go->transform().position(),
                                      go, 2.0f);
    eng::Random& rng = random();
    for (int attempt = 0; attempt < amount;) {
        const int c1 = rng.Range(0, ShapesArray::Columns), r1 = rng.Range(0, ShapesArray::Rows);
        const int c2 = rng.Range(0, ShapesArray::Columns), r2 = rng.Range(0, ShapesArray::Rows);
        if (c1 == c2 && r1 == r2) continue;
        ++attempt;
        Shape* a = sm_.shapes.At(r1, c1);
        Shape* b = sm_.shapes.At(r2, c2);
        if (Movable(a) && Movable(b)) behaviourlook::SwapTiles(sm_, *a, *b);
    }
}

}  // namespace grusk
