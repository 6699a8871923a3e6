// The engine's log: plain English lines to stderr and, once a file is set, to a log file
// in the write root. Listeners see every line; the game hangs its crash-report dialog on
// logged exceptions. This is the one process-wide facility of the engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Debug lines tell why the game did not do what a player may have expected (a refused tile
/// of a chain, say); they are written only while debug lines are on (`SetDebug`, or the
/// environment variable GRUSK_DEBUG_LOG=1 at the start).
enum class LogLevel { Info, Warning, Error, Exception, Debug };

class Log final {
  public:
    using Listener = std::function<void(LogLevel, const std::string& message)>;

    static void Info(std::string_view message);
    static void Debug(std::string_view message);
    static void SetDebug(bool on);
    static bool DebugOn();
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
    /// An exception that escaped game code: message plus whatever context is known.
    static void Exception(std::string_view message, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message);

    /// Logs `message` only the first time `key` is seen in this process.
    static void Once(std::string_view key, LogLevel level, std::string_view message);

    /// Returns an id for RemoveListener. Listeners may add or remove listeners. A listener is
    /// called on the thread that logs: the background file writer logs its failed writes
    /// (errors) too.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Appends every later line to this file (truncated at start); empty path stops. A file
    /// that cannot be opened is told on standard error (the lines still go there) and false.
    static bool SetFile(const std::string& path);
    /// Turns the stderr copy on or off (tests that expect errors switch it off).
    static void SetEcho(bool echo);
};

}  // namespace eng
