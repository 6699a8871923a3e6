// The small layer between the game and the chat app's SDK for rich presence: the core with
// its user and activity managers, and a factory that makes the core. The SDK itself is not
// part of the game; where it is installed an adapter may load it at run time. The default
// factory is the null one: it reports the library missing, and presence stays off. A factory
// fails by throwing LibraryNotFound or the SDK's ResultException; so does any SDK call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace grusk::discord {

/// The SDK's result codes that the game names; any other is passed on as its number.
enum class Result : int { Ok = 0, ServiceUnavailable = 1, InternalError = 4, NotRunning = 26 };

enum class LogLevel : int { Error = 1, Warn = 2, Info = 3, Debug = 4 };
enum class CreateFlags : std::uint64_t { Default = 0, NoRequireDiscord = 1 };

struct User {
    std::int64_t Id = 0;
    std::string Username;
};

struct ActivityAssets {
    std::string LargeImage, LargeText, SmallImage, SmallText;
};

struct Activity {
    std::string State, Details;
    ActivityAssets Assets;
    bool Instance = false;
};

/// An SDK call that failed.
class ResultException : public std::runtime_error {
  public:
    explicit ResultException(Result r)
        : std::runtime_error("Discord SDK result " + std::to_string(static_cast<int>(r))),
          result(r) {}
    Result result;
};

/// The SDK's library is not on this machine.
class LibraryNotFound : public std::runtime_error {
  public:
    LibraryNotFound() : std::runtime_error("library not found") {}
};

class UserManager {
  public:
    virtual ~UserManager() = default;
    /// The current user; throws ResultException while the SDK does not know it yet.
    virtual User GetCurrentUser() = 0;
    /// Called inside RunCallbacks whenever the SDK learns the current user.
    std::function<void()> OnCurrentUserUpdate;
};

class ActivityManager {
  public:
    virtual ~ActivityManager() = default;
    /// Sets the presence; `done` is called inside a later RunCallbacks.
    virtual void UpdateActivity(const Activity& activity, std::function<void(Result)> done) = 0;
};

class Core {
  public:
    virtual ~Core() = default;
    /// Runs the SDK's callbacks and events; throws ResultException when the SDK fails.
    virtual void RunCallbacks() = 0;
    /// None when the SDK has no user manager.
    virtual UserManager* GetUserManager() = 0;
    virtual ActivityManager* GetActivityManager() = 0;
    virtual void SetLogHook(LogLevel minLevel,
                            std::function<void(LogLevel, const std::string&)> hook) = 0;
};

using CoreFactory = std::function<std::unique_ptr<Core>(std::int64_t clientId, CreateFlags flags)>;

/// The factory without an SDK: always LibraryNotFound.
inline std::unique_ptr<Core> NullCoreFactory(std::int64_t, CreateFlags) {
    throw LibraryNotFound();
}

}  // namespace grusk::discord
