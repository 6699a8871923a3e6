// Helpers of the service tests: a scratch folder removed afterwards, and a capture of the
// log lines written while it lives.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Log.h"

namespace services_test {

// Owns a folder of its own under the system's temporary path, for as long as the object lives. Two
// random numbers in the name keep tests that run side by side apart.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("grusk-services-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // With an error code remove_all reports failure without throwing, which matters because an
        // exception leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

using testing_log::LogCapture;

// Creates missing parent folders and replaces old content. Binary mode and the explicit size keep
// the bytes exactly as given.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace services_test
