#include "core/WaveBonus.h"

#include "engine/core/Json.h"

namespace grusk {

void to_json(nlohmann::ordered_json& j, const WaveBonus& w) {
    j = nlohmann::ordered_json::object();
    j["extra_damage"] = w.extra_damage;
    j["allied_spider"] = w.allied_spider;
    j["cursed"] = w.cursed;
    j["blessed"] = w.blessed;
    j["surprised"] = w.surprised;
    j["no_flight"] = w.no_flight;
    j["max_hp"] = w.max_hp;
    j["potion_potency"] = w.potion_potency;
    j["allied_dog"] = w.allied_dog;
    j["longer_wave"] = w.longer_wave;
    j["unholy_ritual"] = w.unholy_ritual;
}

void from_json(const nlohmann::ordered_json& j, WaveBonus& w) {
    namespace J = eng::json;
    J::Read(j, "extra_damage", w.extra_damage);
    J::Read(j, "allied_spider", w.allied_spider);
    J::Read(j, "cursed", w.cursed);
    J::Read(j, "blessed", w.blessed);
    J::Read(j, "surprised", w.surprised);
    J::Read(j, "no_flight", w.no_flight);
    J::Read(j, "max_hp", w.max_hp);
    J::Read(j, "potion_potency", w.potion_potency);
    J::Read(j, "allied_dog", w.allied_dog);
    J::Read(j, "longer_wave", w.longer_wave);
    J::Read(j, "unholy_ritual", w.unholy_ritual);
}

}  // namespace grusk
