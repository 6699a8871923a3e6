// The chain's animated line, the one the game scene draws: each step is two half pieces
// that meet between the tiles and an end marker on the new tile, each popping in with a
// bounce; a step back shrinks its three away. Every step plays the line-drawing sound a
// pitch higher, and a wind zone follows the line's end and stirs the particles near it.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "scene/LineDraggingSprites.h"

namespace grusk {

class LineDraggingSimple final : public LineDraggingSprites {
  public:
    /// The pop-in tweens of the line's pieces, oldest first.
    std::vector<eng::Tween> tweens;
    eng::Tween firstTween;
    /// Follows the line's end (an object with a wind zone); may be empty.
    eng::ObjectRef windZone;
    eng::Tween windZoneTween;
    /// The parent of every piece; this object when empty.
    eng::ObjectRef parentObject;
    float moveBackTime = 0.25f;
    /// The width of the two halves of a diagonal step, against a straight one.
    float DiagonalScaleFactor = 2.2f;
    /// Plays the line-drawing sound at that pitch step (the audio manager's).
    std::function<void(int step)> playLineSound;

    void StartNewLineAt(eng::Vec3 pos) override;
    void MoveBack() override;
    void ResetLine() override;
    void AddLineFromTo(const eng::Transform& from, const eng::Transform& to) override;

  private:
    eng::GameObject& Piece(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec3 at, float degrees);
    eng::Tween PopIn(eng::GameObject& piece);
    eng::Tween PopInMarker(eng::GameObject& marker);
    void PlaySound();
    void MoveWindTo(eng::Vec3 at, float seconds);
};

}  // namespace grusk
