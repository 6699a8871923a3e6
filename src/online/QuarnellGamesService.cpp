#include "online/QuarnellGamesService.h"

#include "engine/core/World.h"

namespace grusk {

QuarnellGamesService& QuarnellGamesService::GetInstance(eng::World& world) {
    if (auto* s = world.TryGet<QuarnellGamesService>()) return *s;
    return world.Emplace<QuarnellGamesService>();
}

void QuarnellGamesService::LogIn(const std::string& email, const std::string& password) {
    if (email.empty() || password.empty()) return;
    ++loginAttempts_;
}

}  // namespace grusk
