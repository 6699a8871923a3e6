/*
 * Escapes text for links, tells links apart by scheme and hands accepted ones to the desktop
 * through SDL. OpenUrl checks in order of cost: IsOpenableUrl looks at the text alone,
 * HasProgramFor then asks the desktop through a child process, and SDL_OpenURL comes last.
 * OpenLocalFolder follows the same path with its own prefix test, because IsOpenableUrl turns file
 * links away.
 */
#include "engine/net/Url.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng {

std::string UrlEscape(std::string_view text) {
    // Every byte but the unreserved letters, digits and "-._~" becomes %XX, as libcurl's
    // escape does; done here so a form or a query does not need libcurl loaded.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // A lower bound only: each escaped byte takes three characters.
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // isalnum follows the C locale, so the bound at 0x80 keeps the bytes of UTF-8 letters
        // escaped whatever the locale says.
        if (std::isalnum(c) && c < 0x80) {
            out.push_back(ch);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High half first, then low: the byte 0xC3 becomes "%C3". The unsigned copy keeps both
            // indices within 0 to 15.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
    }
    return out;
}

std::string UrlScheme(std::string_view url) {
    size_t colon = url.find(':');
    // No colon, or nothing before it, means no scheme.
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A scheme starts with a letter, so "1a:x" gives an empty result. The colon test above
    // guarantees that scheme[0] exists.
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    return scheme;
}

bool IsOpenableUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        }))
        return false;
    const std::string scheme = UrlScheme(url);
    // "mailto:" is seven characters long, so at least one must follow it.
    if (scheme == "mailto") return url.size() > 7;
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
}

namespace {

// Whether the desktop names a default program for a MIME type, the freedesktop way. Callers
// pass fixed text only, never outside input.
bool DesktopHasHandlerFor(const std::string& mimeType) {
#if defined(__linux__)
    const std::string command = "xdg-mime query default " + mimeType + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[256];
    std::string answer;
    while (fgets(buffer, sizeof buffer, pipe)) answer += buffer;
    pclose(pipe);
    // The answer's text decides: xdg-mime prints the name of the default program's desktop entry,
    // and blank output counts as no handler.
    return std::any_of(answer.begin(), answer.end(),
                       [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
#else
    (void)mimeType;
    return true;
#endif
}

}  // namespace

bool HasProgramFor(std::string_view scheme) {
    // The scheme's pseudo type; the scheme is one of the three below.
    if (scheme != "mailto" && scheme != "http" && scheme != "https") return false;
    return DesktopHasHandlerFor("x-scheme-handler/" + std::string(scheme));
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("Refused to open a link that is not http, https or mailto");
        return false;
    }
    if (!HasProgramFor(UrlScheme(url))) {
        Log::Warn("No program of the desktop opens " + UrlScheme(url) + " links");
        return false;
    }
    // SDL wants a null-terminated string, which a string_view does not promise; hence the copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warn(std::string("Could not open a link: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool OpenLocalFolder(std::string_view fileUrl) {
    const bool plain =
        fileUrl.starts_with("file:///") && std::none_of(fileUrl.begin(), fileUrl.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        });
    if (!plain) {
        Log::Warn("Refused to open a folder link that is not a plain file link");
        return false;
    }
    if (!DesktopHasHandlerFor("inode/directory")) {
        Log::Warn("No program of the desktop opens folders");
        return false;
    }
    if (SDL_OpenURL(std::string(fileUrl).c_str()) != 0) {
        Log::Warn(std::string("Could not open a folder: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
