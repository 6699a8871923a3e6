// The enemies' attack step as the game scene shows it: a flash over each enemy that
// strikes and a bounce of its tile, the arrow, star or stone a ranged enemy throws at the
// Grusk's numbers, and the step's whole damage floating to the health number. It only
// shows: every number was booked by the rules before an event reaches it. Its random looks
// come from the cosmetic stream, so the game plays the same with or without it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "player/GameEvents.h"

namespace grusk {

class ShapesManager;
struct Prefab;

class EnemyStrikeView final : public eng::Component, public EventSink {
  public:
    /// Listens to the controller's events until it goes.
    explicit EnemyStrikeView(ShapesManager& controller);
    void Emit(const GameEvent& event) override;
    void OnDestroy() override;

  private:
    void Strike(const ev::EnemyStrike& strike);
    void Throw(ev::Projectile projectile, eng::Vec3 from);

    ShapesManager& sm_;
    bool connected_ = false;
};

/// The damage of the attack step, as `floating_dmg`, flying to the health number over the
/// event's seconds: the scene's damage label when it has one, else a floating text.
void ShowEnemiesStruck(ShapesManager& sm, const ev::EnemiesStruck& struck);

}  // namespace grusk
