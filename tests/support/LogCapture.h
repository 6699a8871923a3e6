// Collects what the engine's log says while the capture lives, with the echo to stderr off,
// so a test can assert on the lines a failure is meant to leave.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_log {

class LogCapture final {
  public:
    /// Captures the lines of `only` that level, or every line when no level is given.
    explicit LogCapture(std::optional<eng::LogLevel> only = std::nullopt) {
        eng::Log::SetEcho(false);
        id_ = eng::Log::AddListener([this, only](eng::LogLevel level, const std::string& line) {
            if (!only || level == *only) lines_.push_back(line);
        });
    }
    ~LogCapture() {
        eng::Log::RemoveListener(id_);
        eng::Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    /// How many captured lines contain `part`.
    size_t Count(const std::string& part) const {
        return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    bool Contains(const std::string& part) const { return Count(part) > 0; }
    /// True when a captured line is exactly `line`.
    bool Saw(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

  private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace testing_log
