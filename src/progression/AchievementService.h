// What the achievements need of the maker's game service, and nothing more: whether a
// player is signed in, a progress report per code, and the list of achievements with their
// completion. The online client offers these through an adapter made where both are known
// (the client's layer lies below this one); until a player signs in, unlocks wait in the
// achievements' report queue, which `Achievements::LoggedIn` drains.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace grusk {

class AchievementService {
  public:
    /// One achievement as the service lists it.
    struct Record {
        std::string identifier;
        std::string name;
        int id = 0;
        bool completed = false;
    };
    using ReportDone = std::function<void(const std::string& code, bool success)>;
    using ListDone = std::function<void(std::optional<std::vector<Record>> list)>;

    virtual ~AchievementService() = default;
    /// A player is signed in.
    virtual bool Authenticated() const = 0;
    /// Reports `steps` of progress for the code; `done` is called once, now or later, with
    /// whether the service accepted it.
    virtual void ReportProgress(const std::string& code, int steps, ReportDone done) = 0;
    /// Asks for the list; `done` gets it, or none on an error.
    virtual void QueryAchievements(ListDone done) = 0;
};

}  // namespace grusk
