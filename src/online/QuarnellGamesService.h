// The client of the maker's game service: the logged-in player and the sign-in. This holds
// what the game scene asks of it (is a player logged in, start a sign-in); the requests
// themselves come with the online services. One per world, made on first use.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace grusk {

class QuarnellGamesService final {
  public:
    /// The world's one client, made on first use.
    static QuarnellGamesService& GetInstance(eng::World& world);

    /// A player is logged in.
    bool Authenticated() const { return authenticated_; }
    /// Starts a sign-in with the account's e-mail address and password. The game scene
    /// relies only on the attempt; the secrets are neither kept nor logged here.
    void LogIn(const std::string& email, const std::string& password);
    /// Sign-ins started since the client was made.
    int loginAttempts() const { return loginAttempts_; }

  private:
    bool authenticated_ = false;
    int loginAttempts_ = 0;
};

}  // namespace grusk
