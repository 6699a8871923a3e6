/*
 * Wires one self-contained run together and hands out contexts that point into it. The filler, the
 * behaviours and the enemy board are given a call to `Context()`, so a changed `director` reaches
 * them with the next context, while the `RunHost` keeps the pointers it got at construction. These
 * links hold the object's own address, so it has to stay where it was built.
 */
#include "turn/PlainRun.h"

#include <utility>

#include "turn/GruskRules.h"

namespace grusk {

bool RunHost::DealDamage(int amount, bool ignoreArmor, DamageType damageType,
                         int amountOfDamageIgnoringDurability, bool printCombatLog) {
    return GruskRules::DealDamage(run_, amount, ignoreArmor, damageType,
                                  amountOfDamageIgnoringDurability, printCombatLog);
}

void RunHost::SetCauseOfDeath(std::string cause) {
    if (run_.values) run_.values->causeOfDeath = std::move(cause);
}

PlainRun::PlainRun()
    : filler_([this] { return Context(); }),
      behaviours_([this] { return Context(); }),
      enemyBoard_(std::make_shared<ContextEnemyBoard>([this] { return Context(); })),
      host_(RunContext{&grusk, &values, &events, &random, &unlockables, nullptr}, state) {
    grusk.events = &events;
    grusk.run = &host_;
}

TurnContext PlainRun::Context() {
    TurnContext c;
    c.grusk = &grusk;
    c.values = &values;
    c.events = &events;
    c.random = &random;
    c.unlockables = &unlockables;
    c.board = &board;
    c.turn = &state;
    c.settings = &settings;
    c.cosmetic = &cosmetic;
    // Passed as it stands, null included; `ownDirector` takes part only when `director` is pointed
    // at it.
    c.director = director;
    c.filler = &filler_;
    c.behaviours = &behaviours_;
    c.enemyBoard = &enemyBoard_;
    c.activeSkills = &grusk.cachedActiveSkills;
    return c;
}

// Enemies from a copied board may still report to the run they came from; this points them at this
// run's shared enemy board.
void PlainRun::AdoptEnemies() {
    for (Shape* s : board.shapes.GetAllOfType(TileType::Enemy))
        if (auto* e = dynamic_cast<Enemy*>(s)) e->board = enemyBoard_;
}

}  // namespace grusk
