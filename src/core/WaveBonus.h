// The modifiers that event cards set for the current wave; cleared when the wave-break
// dialog opens. Saved inside the run values.
#pragma once

#include <nlohmann/json.hpp>

namespace grusk {

struct WaveBonus final {
    int extra_damage = 0;
    bool allied_spider = false;
    bool cursed = false;
    bool blessed = false;
    bool surprised = false;
    bool no_flight = false;
    int max_hp = 0;
    int potion_potency = 0;
    bool allied_dog = false;
    int longer_wave = 0;
    bool unholy_ritual = false;

    /// Every modifier back to zero.
    void Reset() { *this = WaveBonus{}; }
};

/// The saved keys, in declaration order.
void to_json(nlohmann::ordered_json& j, const WaveBonus& w);
/// Overwrites only the keys present; wrong-typed values are ignored.
void from_json(const nlohmann::ordered_json& j, WaveBonus& w);

}  // namespace grusk
