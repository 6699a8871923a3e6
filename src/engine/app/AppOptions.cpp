/*
 * Turns the command line into an AppOptions in one pass from left to right, starting after the
 * program name. An option with a value consumes the argument that follows, even one that begins
 * with dashes, and a repeated option overwrites its earlier value. The first bad argument ends the
 * pass with nullopt and a message, so the caller never gets half-filled options.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace eng {

namespace {
// For an unsigned type from_chars accepts no sign or leading space and stops at the first
// character that is not a digit. The end check therefore rejects "12x", while empty or overflowing
// text fails through ec.
bool ParseU64(std::string_view s, uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: grusk [--headless] [--frames N] [--seed N] [--scene NAME] [--data-dir DIR]\n"
           "             [--screenshot PATH] [--size WxH] [--fullscreen] [--help]\n"
           "  --headless         run without a window or sound (offscreen video, fixed step)\n"
           "  --frames N         quit after N frames\n"
           "  --seed N           seed of the gameplay random numbers\n"
           "  --scene NAME       start in that scene instead of the game\n"
           "  --data-dir DIR     keep settings and saves in DIR instead of the user's folder\n"
           "  --screenshot PATH  write the last frame as a PNG picture\n"
           "  --size WxH         window size in pixels (default 1280x720)\n"
           "  --fullscreen       fill the screen\n"
           "  --help, -h         print this and exit\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the loop's own index, so the value is not read again as an option. At the last
        // argument it returns false and leaves the index alone.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            uint64_t n;
            if (!value(v) || !ParseU64(v, n))
                return error = "--frames needs a number", std::nullopt;
            o.frames = n;
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(v) || !ParseU64(v, n)) return error = "--seed needs a number", std::nullopt;
            o.seed = n;
        } else if (a == "--scene") {
            if (!value(v)) return error = "--scene needs a name", std::nullopt;
            o.scene = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return error = "--data-dir needs a folder", std::nullopt;
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return error = "--screenshot needs a path", std::nullopt;
            o.screenshot = v;
        } else if (a == "--size") {
            if (!value(v)) return error = "--size needs WxH", std::nullopt;
            // "800x600" splits at index 3 into 800 and 600; "800x600x2" fails because "600x2" is
            // not wholly a number. The limits, 64 to 16384 inclusive, also keep the casts to int
            // lossless.
            auto x = v.find('x');
            uint64_t w, h;
            if (x == std::string_view::npos || !ParseU64(v.substr(0, x), w) ||
                !ParseU64(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                return error = "--size needs WxH", std::nullopt;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown option: " + std::string(a) + "\n" + Usage();
            // The usage ends in a line break; dropping it lets this message end without one, like
            // the others.
            if (error.back() == '\n') error.pop_back();
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace eng
