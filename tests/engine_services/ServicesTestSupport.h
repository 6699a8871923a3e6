// Helpers of the service tests: a scratch folder removed afterwards, and a capture of the
// log lines written while it lives.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace services_test {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("grusk-services-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

class LogCapture {
  public:
    LogCapture() {
        eng::Log::SetEcho(false);
        id_ = eng::Log::AddListener(
            [this](eng::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() {
        eng::Log::RemoveListener(id_);
        eng::Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace services_test
