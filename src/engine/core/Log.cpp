/*
 * Writes each message to stderr and an optional file, then hands it to the listeners. All calls
 * share one LogState guarded by its mutex, and the per-level methods and Once end in Write. Write
 * copies the listeners under the lock and calls them after releasing it, so a listener can log or
 * change the listener list without deadlock.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace eng {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    std::FILE* file = nullptr;
    bool echo = true;
    std::set<std::string, std::less<>> onceKeys;
    int depth = 0;  // guards listeners that log themselves
};
LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}
// The prefix goes into the written line only; listeners get the level and the bare message.
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "Warning: ";
        case LogLevel::Error:
            return "Error: ";
        case LogLevel::Exception:
            return "Exception: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string line = std::string(Prefix(level)) + std::string(message);
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s\n", line.c_str());
            // Flushed per line so that a crash right after does not lose it.
            std::fflush(s.file);
        }
        // Writes nested at depth 0, 1 and 2 reach the listeners; one that finds depth 3 is still
        // written but stops here, which ends the recursion.
        if (s.depth > 2) return;
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
        ++s.depth;
    }
    std::string msg(message);
    for (auto& l : listeners) l(level, msg);
    std::lock_guard lock(s.mutex);
    --s.depth;
}

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warn(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}
void Log::Exception(std::string_view m, std::string_view context) {
    if (context.empty()) {
        Write(LogLevel::Exception, m);
    } else {
        Write(LogLevel::Exception, std::string(m) + "\n" + std::string(context));
    }
}

void Log::Once(std::string_view key, LogLevel level, std::string_view message) {
    {
        LogState& s = State();
        // The lock must end with this block, because Write takes the same non-recursive mutex.
        std::lock_guard lock(s.mutex);
        if (!s.onceKeys.emplace(key).second) return;
    }
    Write(level, message);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

// An unknown id is ignored. A Write that has already copied the list may still call the removed
// listener.
void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    if (path.empty() || s.file) return true;
    // Saved at once, since the next library call may change errno.
    const int err = errno;
    std::fprintf(stderr,
                 "The log file %s cannot be written (%s); the log goes to standard error only\n",
                 path.c_str(), std::strerror(err));
    return false;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace eng
