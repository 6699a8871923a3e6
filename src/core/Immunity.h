// What an enemy can be immune to.
#pragma once

namespace grusk {

enum class Immunity {
    Bleed = 0,
    Fire = 1,
    Corrode = 2,
    Spikes = 3,
    Stun = 4,
    Poison = 5,
    SneakAttack = 6,
    Traps = 7,
    MindControl = 8,
    Ice = 9,
};

}  // namespace grusk
