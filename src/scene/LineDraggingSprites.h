// The chain's line of sprite pieces: a marker on the first tile, and for each step a piece
// from the tile towards the next and an end marker on the new tile; the end left behind on
// a tile where the line goes on becomes a joint, straight or bent by the turn. The animated
// drawer (`LineDraggingSimple`) builds on the same pictures and lists.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "scene/LineDragging.h"

namespace eng {
class GameObject;
class Sprite;
}  // namespace eng

namespace grusk {

class LineDraggingSprites : public eng::Component, public LineDragging {
  public:
    /// The pictures of the line's pieces (the manifest's `line` section names them).
    std::shared_ptr<eng::Sprite> LinePrefab, LineStartPrefab, LineEndPrefab, LineBend45, LineBend90,
        LineBend135, LineFirstPrefab, LineFirstStartPrefab;
    /// Above the tiles, below the floating texts.
    int sortingOrder = 16;

    /// Every object of the line, oldest first, and the direction of each step.
    std::vector<eng::ObjectRef> linesToDraw;
    std::vector<int> directions;

    void StartNewLineAt(eng::Vec3 pos) override;
    void MoveBack() override;
    void ResetLine() override;
    void AddLineFromTo(const eng::Transform& from, const eng::Transform& to) override;

    /// The joint's picture for a step in direction `d` after the last one drawn.
    std::shared_ptr<eng::Sprite> GetSpriteFromTo(int d) const;

  protected:
    /// A piece of the line showing `sprite` at `at`, turned by `degrees`, under `parent`
    /// (this object when null).
    eng::GameObject& MakePiece(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec3 at,
                               float degrees, eng::GameObject* parent = nullptr);
    void DestroyAll();
};

}  // namespace grusk
