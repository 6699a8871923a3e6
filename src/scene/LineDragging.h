// The line drawn along the chain. The turn controller calls these four operations as the
// chain grows, backs up and ends; a drawer of the presentation implements them (the sprite
// drawer with its joints, the polyline, the animated line). The rules every drawer shares,
// the compass direction of a step and the joint that turns from one step to the next, are
// plain functions here.
#pragma once

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace grusk {

class LineDragging {
  public:
    virtual ~LineDragging() = default;
    /// A new line starting at the chain's first tile.
    virtual void StartNewLineAt(eng::Vec3 pos) = 0;
    /// The last step is taken back.
    virtual void MoveBack() = 0;
    /// The line is removed.
    virtual void ResetLine() = 0;
    /// A step from one tile to the next.
    virtual void AddLineFromTo(const eng::Transform& from, const eng::Transform& to) = 0;
};

namespace LineRules {

/// The picture that stands on a tile where the line turns.
enum class Joint { Straight, Bend45, Bend90, Bend135 };

/// The compass direction of a step on world positions: 0 up, 90 right, 180 down, 270 left,
/// and 45, 135, 225, 315 between them.
int CompassDirection(eng::Vec2 from, eng::Vec2 to);
/// The joint between a step in `previous` direction and one in `next`.
Joint JointBetween(int previous, int next);
/// The z rotation, in degrees, of the joint between those two steps.
float JointRotation(int previous, int next);
/// A step of the animated line is diagonal: its angle is none of 0, 90, 180 and -90.
bool IsDiagonal(float angle);
/// The pitch step the animated line plays with that many pop-in tweens: after k steps of a
/// chain it is 3k / 2 (1, 3, 4, 6, ...).
int PitchStep(int tweens);

}  // namespace LineRules

}  // namespace grusk
