// A real write root in a fresh temporary folder, and the preference store in it, so that
// the lasting state is written to and read from disk the way the game does it.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/FileSystem.h"
#include "engine/core/Prefs.h"

namespace grusk::test {

class WriteRoot {
  public:
    WriteRoot() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("grusk-progression-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        files_ = std::make_unique<eng::FileSystem>(path_);
    }
    ~WriteRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WriteRoot(const WriteRoot&) = delete;
    WriteRoot& operator=(const WriteRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const eng::FileSystem& files() const { return *files_; }
    /// The store as a new start of the program reads it.
    std::unique_ptr<eng::Prefs> OpenPrefs() const { return std::make_unique<eng::Prefs>(*files_); }

  private:
    std::filesystem::path path_;
    std::unique_ptr<eng::FileSystem> files_;
};

}  // namespace grusk::test
