#include "core/WaveBonus.h"

#include "core/SavedFields.h"
#include "engine/core/Json.h"

namespace grusk {

namespace {
// The wave bonus as saved; the writer and the reader both walk this list.
constexpr auto kWaveBonusFields = [](auto& w, auto&& field) {
    field("extra_damage", w.extra_damage);
    field("allied_spider", w.allied_spider);
    field("cursed", w.cursed);
    field("blessed", w.blessed);
    field("surprised", w.surprised);
    field("no_flight", w.no_flight);
    field("max_hp", w.max_hp);
    field("potion_potency", w.potion_potency);
    field("allied_dog", w.allied_dog);
    field("longer_wave", w.longer_wave);
    field("unholy_ritual", w.unholy_ritual);
};
}  // namespace

void to_json(nlohmann::ordered_json& j, const WaveBonus& w) {
    j = saved::WriteFields(w, kWaveBonusFields);
}

void from_json(const nlohmann::ordered_json& j, WaveBonus& w) {
    saved::ReadFields(j, w, kWaveBonusFields);
}

}  // namespace grusk
