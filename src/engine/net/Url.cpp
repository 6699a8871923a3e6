#include "engine/net/Url.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

std::string UrlEscape(std::string_view text) {
    if (text.empty()) return {};
    // libcurl ignores the handle argument of curl_easy_escape.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::string UrlScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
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
    if (scheme == "mailto") return url.size() > 7;
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("Refused to open a link that is not http, https or mailto");
        return false;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warn(std::string("Could not open a link: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
