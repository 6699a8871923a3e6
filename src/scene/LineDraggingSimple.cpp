/*
 * Animates the chain's line with tweens as steps are added and taken back. AddLineFromTo appends
 * three entries to linesToDraw and to tweens in the same order, so MoveBack can take a step off
 * both ends together. The start marker stands outside this pairing, with its tween in firstTween.
 * The length of tweens also sets the pitch of the sound.
 */
#include "scene/LineDraggingSimple.h"

#include "core/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace grusk {

eng::GameObject& LineDraggingSimple::Piece(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec3 at,
                                           float degrees) {
    return MakePiece(sprite, at, degrees, parentObject.get());
}

eng::Tween LineDraggingSimple::PopIn(eng::GameObject& piece) {
    eng::Transform& t = piece.transform();
    // Only x survives from the scale set earlier, so a diagonal piece must be widened before this
    // call; y grows from 0.4 to 1.
    const float x = t.localScale().x;
    t.SetLocalScale({x, 0.4f, 1});
    return eng::Tweens::Of(world()).Scale(t, {x, 1, 1}, 1.0f).SetEase(eng::Ease::BounceOut);
}

eng::Tween LineDraggingSimple::PopInMarker(eng::GameObject& marker) {
    eng::Transform& t = marker.transform();
    t.SetLocalScale({0.4f, 0.4f, 0.4f});
    return eng::Tweens::Of(world()).Scale(t, 1.0f, 1.0f).SetEase(eng::Ease::BounceOut);
}

void LineDraggingSimple::PlaySound() {
    if (playLineSound) playLineSound(LineRules::PitchStep(static_cast<int>(tweens.size())));
}

void LineDraggingSimple::MoveWindTo(eng::Vec3 at, float seconds) {
    // Ends the move still running, so that two tweens don't pull the wind to different places.
    if (windZoneTween.IsActive()) windZoneTween.Kill();
    windZoneTween = {};
    if (eng::GameObject* wind = windZone.get())
        windZoneTween = eng::Tweens::Of(world()).Move(wind->transform(), at, seconds);
}

void LineDraggingSimple::StartNewLineAt(eng::Vec3 pos) {
    ResetLine();
    eng::GameObject& marker = Piece(LineFirstStartPrefab, pos, 0);
    linesToDraw.push_back(marker.ref());
    firstTween = PopInMarker(marker);
    if (playLineSound) playLineSound(0);
    // The wind jumps here at once; ResetLine has already ended its tween, which would otherwise
    // drag it on towards the old line's end.
    if (eng::GameObject* wind = windZone.get()) wind->transform().SetPosition(pos);
}

void LineDraggingSimple::AddLineFromTo(const eng::Transform& from, const eng::Transform& to) {
    const eng::Vec3 a3 = from.position(), b3 = to.position();
    const float a = Utilities::AngleBetweenVector2(a3.xy(), b3.xy());
    // With fewer than two entries there is at most the start marker, so this is the line's first
    // step, also after backing up to the first tile.
    const bool early = linesToDraw.size() < 2;
    eng::GameObject& first =
        Piece(early ? LineFirstPrefab : LinePrefab, early ? a3 - eng::Vec3{0, 0, 0.01f} : a3, a);
    // Turned half round against the first half, so the two face each other from their own tiles.
    eng::GameObject& second = Piece(LinePrefab, b3, a + 180);
    eng::GameObject& marker = Piece(LineStartPrefab, b3, 0);
    if (LineRules::IsDiagonal(a)) {
        first.transform().SetLocalScale({DiagonalScaleFactor, 1, 0});
        second.transform().SetLocalScale({DiagonalScaleFactor, 1, 0});
    }
    linesToDraw.push_back(first.ref());
    tweens.push_back(PopIn(first));
    tweens.push_back(PopIn(second));
    linesToDraw.push_back(second.ref());
    linesToDraw.push_back(marker.ref());
    tweens.push_back(PopInMarker(marker));
    PlaySound();
    MoveWindTo(b3, 1.0f);
}

void LineDraggingSimple::MoveBack() {
    auto& all = eng::Tweens::Of(world());
    // Goes through marker, second half and first half, the reverse of the order they were added
    // in. The marker shrinks to nothing, while the halves keep their width and flatten in y.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* go = nullptr;
        if (!linesToDraw.empty()) {
            go = linesToDraw.back().get();
            linesToDraw.pop_back();
        }
        if (!tweens.empty()) {
            // An unfinished pop-in would compete with the shrinking for the same scale.
            tweens.back().Kill();
            tweens.pop_back();
        }
        if (!go) continue;
        eng::Transform& t = go->transform();
        const eng::Vec3 to = i == 0 ? eng::Vec3{0, 0, 0} : eng::Vec3{t.localScale().x, 0, 1};
        // The callback holds a ref and looks the piece up again, since it may be gone before the
        // tween completes.
        all.Scale(t, to, moveBackTime).OnComplete([&w = world(), ref = go->ref()] {
            if (eng::GameObject* o = ref.get()) w.Destroy(o);
        });
    }
    // Runs after the tweens are removed, so the pitch falls: going back from three steps to two
    // leaves 6 of 9 tweens, and the pitch step drops from 4 to 3.
    PlaySound();
    if (windZoneTween.IsActive()) windZoneTween.Kill();
    windZoneTween = {};
    if (!linesToDraw.empty())
        if (eng::GameObject* last = linesToDraw.back().get())
            MoveWindTo(last->transform().position(), moveBackTime);
}

void LineDraggingSimple::ResetLine() {
    // The tweens stop before DestroyAll removes the objects they scale. Pieces that MoveBack is
    // shrinking have left both lists, so they finish and destroy themselves.
    if (firstTween.IsActive()) firstTween.Kill();
    firstTween = {};
    for (eng::Tween& t : tweens)
        if (t.IsActive()) t.Kill();
    tweens.clear();
    DestroyAll();
    if (windZoneTween.IsActive()) windZoneTween.Kill();
    windZoneTween = {};
}

}  // namespace grusk
