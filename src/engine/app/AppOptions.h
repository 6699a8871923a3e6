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
    bool help = false;        // --help (or -h): print the usage and start nothing

    /// Parses argv; on failure returns nullopt and sets `error` (an unknown option also
    /// gets the usage). The caller prints it to standard error and exits with 2.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);
    /// The usage, several lines, ending in a line break.
    static const char* Usage();
};

}  // namespace eng
