/*
 * Works out directions and joints for the chain's line and draws it from sprite pieces. After
 * StartNewLineAt, linesToDraw holds the start marker followed by a line piece and an end piece for
 * each step, and directions holds one entry for each step. A new step turns the previous end piece
 * into a joint, chosen from the last direction and the new one. MoveBack shortens both lists so
 * that they keep matching.
 */
#include "scene/LineDraggingSprites.h"

#include <cmath>

#include "core/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace grusk {

// --- the shared rules -----------------------------------------------------------------------

int LineRules::CompassDirection(eng::Vec2 from, eng::Vec2 to) {
    // The comparisons are exact, so tiles of one column must share the very same x, and those of a
    // row the same y, or the step counts as diagonal. Two equal positions give 0. From (1, 1) to
    // (2, 0) the step goes right and down, which gives 135.
    if (from.x == to.x) return from.y > to.y ? 180 : 0;
    if (from.y == to.y) return from.x > to.x ? 270 : 90;
    const bool right = to.x > from.x, up = to.y > from.y;
    if (right) return up ? 45 : 135;
    return up ? 315 : 225;
}

LineRules::Joint LineRules::JointBetween(int previous, int next) {
    if (previous == next) return Joint::Straight;
    // Adding 360 before the remainder keeps the difference from going negative, and a turn to
    // either side picks the same joint: 0 to 45 gives 315, 45 to 0 gives 45, both Bend45. A full
    // reversal, 180, falls to Straight.
    switch (std::abs((previous - next + 360) % 360)) {
        case 45:
        case 315:
            return Joint::Bend45;
        case 90:
        case 270:
            return Joint::Bend90;
        case 135:
        case 225:
            return Joint::Bend135;
        default:
            return Joint::Straight;
    }
}

float LineRules::JointRotation(int previous, int next) {
    // Only right-angle turns between the four straight directions are looked up, such as up then
    // right, which gives 90. Steps that leave a diagonal, and pairs not listed, get 0.
    switch (previous) {
        case 0:
            return next == 90 ? 90.0f : 0.0f;
        case 90:
            return next == 0 ? 270.0f : 0.0f;
        case 180:
            return next == 90 ? 180.0f : next == 270 ? 270.0f : 0.0f;
        case 270:
            return next == 0 ? 180.0f : next == 180 ? 90.0f : 0.0f;
        default:
            return 0.0f;
    }
}

bool LineRules::IsDiagonal(float angle) {
    // Compares exact values, so the angle must come in the form the list uses: 270 would count as
    // diagonal although it points the same way as -90.
    return angle != 0 && angle != 90 && angle != 180 && angle != -90;
}

int LineRules::PitchStep(int tweens) {
    // Whole division drops the half: three tweens a step give 3, 6, 9 and 12, hence 1, 3, 4 and 6.
    return tweens / 2;
}

// --- the sprite drawer ----------------------------------------------------------------------

eng::GameObject& LineDraggingSprites::MakePiece(const std::shared_ptr<eng::Sprite>& sprite,
                                                eng::Vec3 at, float degrees,
                                                eng::GameObject* parent) {
    auto& go = world().CreateObject("Line piece", parent ? parent : &gameObject());
    go.transform().SetPosition(at);
    go.transform().SetRotation(degrees);
    auto& r = go.AddComponent<eng::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(sortingOrder);
    return go;
}

void LineDraggingSprites::DestroyAll() {
    // A ref may outlive its object, so each is looked up before it is destroyed. The directions go
    // too, or the next line's first step would be joined to the old line.
    for (const eng::ObjectRef& ref : linesToDraw)
        if (eng::GameObject* go = ref.get()) world().Destroy(go);
    linesToDraw.clear();
    directions.clear();
}

void LineDraggingSprites::StartNewLineAt(eng::Vec3 pos) {
    ResetLine();
    linesToDraw.push_back(MakePiece(LineFirstStartPrefab, pos, 0).ref());
}

std::shared_ptr<eng::Sprite> LineDraggingSprites::GetSpriteFromTo(int d) const {
    // No earlier step means there is nothing to bend from.
    if (directions.empty()) return LinePrefab;
    switch (LineRules::JointBetween(directions.back(), d)) {
        case LineRules::Joint::Bend45:
            return LineBend45;
        case LineRules::Joint::Bend90:
            return LineBend90;
        case LineRules::Joint::Bend135:
            return LineBend135;
        case LineRules::Joint::Straight:
            break;
    }
    return LinePrefab;
}

void LineDraggingSprites::AddLineFromTo(const eng::Transform& from, const eng::Transform& to) {
    const eng::Vec3 a3 = from.position(), b3 = to.position();
    const float angle = Utilities::AngleBetweenVector2(a3.xy(), b3.xy());
    const int d = LineRules::CompassDirection(a3.xy(), b3.xy());
    eng::GameObject& piece =
        MakePiece(linesToDraw.empty() ? LineFirstPrefab : LinePrefab, a3, angle);
    eng::GameObject& end = MakePiece(LineStartPrefab, b3, angle);
    // With more than the start marker in the list, the last entry is the previous step's end
    // piece. It has to be found before this step's pieces are appended.
    if (linesToDraw.size() > 1)
        if (eng::GameObject* joint = linesToDraw.back().get()) {
            if (auto* r = joint->GetComponent<eng::SpriteRenderer>())
                r->SetSprite(GetSpriteFromTo(d));
            const int previous = directions.empty() ? d : directions.back();
            joint->transform().SetRotation(LineRules::JointRotation(previous, d));
        }
    linesToDraw.push_back(piece.ref());
    linesToDraw.push_back(end.ref());
    // Stored last, because the joint above reads the back of the list as the previous direction.
    directions.push_back(d);
}

void LineDraggingSprites::MoveBack() {
    auto pop = [this] {
        if (eng::GameObject* go = linesToDraw.back().get()) world().Destroy(go);
        linesToDraw.pop_back();
    };
    if (!linesToDraw.empty()) {
        pop();
        // A step owns two pieces, but the start marker stands alone, so the second removal needs
        // its own check.
        if (!linesToDraw.empty()) pop();
        if (linesToDraw.size() > 1)
            if (eng::GameObject* last = linesToDraw.back().get()) {
                if (auto* r = last->GetComponent<eng::SpriteRenderer>())
                    r->SetSprite(LineEndPrefab);
                last->transform().SetRotation(last->transform().rotation() + 180);
            }
    }
    // Taking back the start marker alone finds no direction to remove.
    if (!directions.empty()) directions.pop_back();
}

void LineDraggingSprites::ResetLine() {
    DestroyAll();
}

}  // namespace grusk
