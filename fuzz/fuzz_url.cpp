// The check of links that come from outside (server replies, translations) before the
// operating system opens them: only http and https addresses with a host and mailto links
// pass, never with a control character or a space; escaping leaves only unreserved bytes.
#include <cctype>
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Bytes(data, size);
    const std::string scheme = eng::UrlScheme(text);
    for (char c : scheme) FUZZ_CHECK(!std::isupper(static_cast<unsigned char>(c)));
    if (eng::IsOpenableUrl(text)) {
        FUZZ_CHECK(scheme == "http" || scheme == "https" || scheme == "mailto");
        for (unsigned char c : text) FUZZ_CHECK(c > 0x20 && c != 0x7f);
        if (scheme != "mailto") FUZZ_CHECK(text.size() > scheme.size() + 3);
    }
    const std::string escaped = eng::UrlEscape(text);
    for (unsigned char c : escaped)
        FUZZ_CHECK(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%');
    FUZZ_CHECK(eng::IsOpenableUrl("https://example.org/?q=" + escaped));  // safe to append
    return 0;
}
