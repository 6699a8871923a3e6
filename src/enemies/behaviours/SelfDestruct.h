// Blowing up. A suicide gnome's fuse burns down from 10, one count per phase in which it is
// awake, the count shown over it. When one count is left its own damage rises by the blast,
// so its last strike warns of what is coming; at 0 it blows up, taking every tile within
// half its blast size off the board (bosses only take the damage) and hurting the Grusk
// through any armour.
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class NukeHimself final : public BehaviourRecord<NukeHimself, CountdownBehaviour> {
  public:
    static constexpr int kFuse = 10;
    NukeHimself(int blast, int w, int h) : width(w), height(h), damage(blast) { Countdown = kFuse; }
    int width = 0;
    int height = 0;
    int damage = 0;
    float Fire(BehaviourBoard& board) override;
    void CountdownReduced(BehaviourBoard& board) override;
    std::string GetDescription() const override;
    int GetDamageThatNextTurnMightBeDealt() const override { return Countdown == 1 ? damage : 0; }

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Countdown", s.Countdown);
        // A blast wider than the board clears it all; a size below 0 is no blast size.
        const auto size = [](int v) { return v >= 0 && v <= 64; };
        field("width", s.width, size);
        field("height", s.height, size);
        field("damage", s.damage);
    }
};

}  // namespace grusk
