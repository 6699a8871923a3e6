#include "player/StatusEffect.h"

#include "core/SavedFields.h"
#include "engine/core/Json.h"

namespace grusk {

namespace {
struct Saved {
    bool alive;
    int age;
    int turns;
};
constexpr auto kFields = [](auto& s, auto&& field) {
    field("alive", s.alive);
    field("age", s.age, [](int a) { return a >= 0; });
    field("turns", s.turns, [](int t) { return t >= -1; });
};
}  // namespace

std::string StatusEffect::ToSaveString() const {
    Saved s{alive_, age_, turns_};
    return eng::json::Dump(saved::WriteFields(s, kFields));
}

bool StatusEffect::FromSaveString(const std::string& text) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!j || !j->is_object()) return false;
    Saved s{alive_, age_, turns_};
    saved::ReadFields(*j, s, kFields);
    alive_ = s.alive;
    age_ = s.age;
    turns_ = s.turns;
    return true;
}

}  // namespace grusk
