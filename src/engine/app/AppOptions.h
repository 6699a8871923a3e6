// Command-line options of the executable, for development and tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct AppOptions {
    bool headless = false;           // --headless: offscreen video, null audio, fixed step
    std::optional<uint64_t> frames;  // --frames N: quit after N frames
    std::optional<uint64_t> seed;    // --seed N: gameplay random seed
    std::string scene;               // --scene NAME: first scene instead of the default
    std::string dataDir;             // --data-dir DIR: per-user write root
    std::string screenshot;          // --screenshot PATH: last frame as PNG
    int width = 1280;                // --size WxH
    int height = 720;
    bool fullscreen = false;  // --fullscreen

    /// Parses argv; on failure returns nullopt and sets `error` to a usage line.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};

}  // namespace eng
