/*
 * Estimates the size of a text without a font: tags are dropped when rich, then the characters of
 * each line are counted and multiplied by a fixed width.
 */
#include "engine/ui/TextStyle.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Drops <tag> and </tag> runs; a lone '<' without a closing '>' stays as text.
std::string StripTags(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t CodepointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

Vec2 ApproximateTextSize(const std::string& text, const TextStyle& style, float maxWidth) {
    std::string plain = style.richText ? StripTags(text) : text;
    float charW = style.fontSize * 0.5f;
    float lineH = style.fontSize * 1.2f * style.lineSpacing;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    // The <= gives an empty text one line, and a text ending in a newline one more.
    while (start <= plain.size()) {
        size_t end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        float w = static_cast<float>(CodepointCount(plain.substr(start, end - start))) * charW;
        int wrapped = 1;
        if (style.wrap && maxWidth > 0 && w > maxWidth) {
            // At size 24, 20 characters are 240 wide; with a maxWidth of 100 that is ceil(2.4) = 3
            // lines, 86.4 high at line spacing 1.
            wrapped = static_cast<int>(std::ceil(w / maxWidth));
            w = maxWidth;
        }
        widest = std::max(widest, w);
        lines += wrapped;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineH};
}

}  // namespace eng
